// The shortest text that reads back as the same float or double, written as std::to_chars writes
// it (plain or with an exponent, whichever is shorter; plain on a tie), and reading such text back.
// The saved records hold their numbers in this text, so a world saved by one build of the game
// reads the same in another. Where the standard library has no floating-point to_chars (the one
// of the browser build's compiler), the same text is made from printf's correctly rounded digits.
#pragma once

#include <charconv>

namespace engine {

std::to_chars_result WriteShortest(char* first, char* last, float value);
std::to_chars_result WriteShortest(char* first, char* last, double value);
// The whole of [first, last) as one number, rounded to the nearest float.
std::from_chars_result ReadFloat(const char* first, const char* last, float& value);

namespace float_text_detail {

// The printf way, on every build, so that the tests hold it to std::to_chars where both exist.
std::to_chars_result WriteShortestByDigits(char* first, char* last, float value);
std::to_chars_result WriteShortestByDigits(char* first, char* last, double value);
std::from_chars_result ReadFloatByStrtof(const char* first, const char* last, float& value);

}  // namespace float_text_detail

}  // namespace engine

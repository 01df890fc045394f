#include "engine/json/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace float_text_detail {

namespace {

// A decimal significand of `digits` (no leading zero) times 10 to the power `exponent`, taken as
// d.ddd: 1.5e3 is {"15", 3}.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <typename F>
F Parse(const char* text) {
    if constexpr (sizeof(F) == sizeof(float)) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

std::string ScientificText(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

// Without an exponent. Where the shortest digits end before the point the value is a whole number,
// and its own digits are as short as those padded with zeros but exact, as to_chars prefers.
std::string PlainText(const Decimal& d, double value) {
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

// The p-digit decimal printf rounds `value` to, and the ones a last digit above and below it.
Decimal Rounded(double value, int p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", p - 1, value);
    Decimal d;
    const char* e = std::strchr(text, 'e');
    for (const char* c = text; c < e; ++c)
        if (*c >= '0' && *c <= '9') d.digits += *c;
    d.exponent = std::atoi(e + 1);
    return d;
}

Decimal Step(Decimal d, int by) {
    // d.digits is p digits; add `by` (+1 or -1) to its last place, keeping p digits.
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    if (by > 0) {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[static_cast<std::size_t>(i)];
        }
    } else {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '0') s[static_cast<std::size_t>(i--)] = '9';
        if (i >= 0) --s[static_cast<std::size_t>(i)];
        if (s[0] == '0') {   // 1000 - 1 = 0999: one digit fewer of the same size
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

template <typename F>
bool ReadsBackAs(const Decimal& d, F value) {
    return Parse<F>(ScientificText(d).c_str()) == value;
}

long double Distance(const Decimal& d, long double value) {
    return std::fabs(std::strtold(ScientificText(d).c_str(), nullptr) - value);
}

// The fewest significant digits that read back as `value`; of several such, the nearest.
template <typename F>
Decimal Shortest(F value) {
    constexpr int kMostDigits = sizeof(F) == sizeof(float) ? 9 : 17;
    for (int p = 1; p < kMostDigits; ++p) {
        const Decimal nearest = Rounded(static_cast<double>(value), p);
        if (ReadsBackAs(nearest, value)) return nearest;
        // Just above a power of two the gap below is half the gap above, so a decimal farther off
        // on the wide side may read back when the nearest one does not.
        const Decimal above = Step(nearest, 1), below = Step(nearest, -1);
        const bool aboveReads = ReadsBackAs(above, value), belowReads = ReadsBackAs(below, value);
        if (aboveReads && belowReads)
            return Distance(above, value) <= Distance(below, value) ? above : below;
        if (aboveReads) return above;
        if (belowReads) return below;
    }
    return Rounded(static_cast<double>(value), kMostDigits);
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

template <typename F>
std::to_chars_result Write(char* first, char* last, F value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    const Decimal d = Shortest(std::fabs(value));
    const std::string plain = PlainText(d, std::fabs(static_cast<double>(value))), scientific = ScientificText(d);
    return Put(first, last, sign + (plain.size() <= scientific.size() ? plain : scientific));
}

}  // namespace

std::to_chars_result WriteShortestByDigits(char* first, char* last, float value) { return Write(first, last, value); }
std::to_chars_result WriteShortestByDigits(char* first, char* last, double value) { return Write(first, last, value); }

std::from_chars_result ReadFloatByStrtof(const char* first, const char* last, float& value) {
    const std::string text(first, last);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && std::isinf(read)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc{}};
}

}  // namespace float_text_detail

// libstdc++ has had floating-point to_chars since GCC 11; the browser build's libc++ has not.
#if defined(__cpp_lib_to_chars)
std::to_chars_result WriteShortest(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result WriteShortest(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result WriteShortest(char* first, char* last, float value) {
    return float_text_detail::WriteShortestByDigits(first, last, value);
}
std::to_chars_result WriteShortest(char* first, char* last, double value) {
    return float_text_detail::WriteShortestByDigits(first, last, value);
}
std::from_chars_result ReadFloat(const char* first, const char* last, float& value) {
    return float_text_detail::ReadFloatByStrtof(first, last, value);
}
#endif

}  // namespace engine

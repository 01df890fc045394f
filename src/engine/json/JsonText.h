// JSON text as the engine writes it: compact, members in their stored order, and every 32-bit float
// in the shortest form that reads back to the same float, always with a decimal point or an
// exponent (3 as 3.0, 0.1f as 0.1, never 0.10000000149011612).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

std::string DumpJson(const OrderedJson& value);

// A number as written: numbers that are exactly a 32-bit float get the float's shortest form,
// others the double's. Infinities and NaN have no JSON form and are written as null.
std::string FormatJsonNumber(double value);

}  // namespace engine

namespace engine::json_detail {

// The float a JSON number stands for, rounded from its decimal text (not through the double, which
// could round a second time); false when the value is not a number or beyond the float range.
bool JsonNumberToFloat(const OrderedJson& value, float& out);

std::string_view KindName(const OrderedJson& value);   // "a string", "an array", ...
void WarnUnreadable(std::string_view what, std::string_view problem);

}  // namespace engine::json_detail

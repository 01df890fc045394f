/*
 * Turns a JSON tree into compact text and reads parsed numbers back as floats. DumpJson walks the
 * tree through DumpTo, which calls itself for nested values and appends every piece to one shared
 * string. FormatJsonNumber goes through the same AppendNumber, so a number formatted alone matches
 * the same number inside a dump. The json_detail functions serve the reading side: they convert a
 * number and word the warnings about values that do not fit.
 */
#include "engine/json/JsonText.h"

#include "engine/core/Debug.h"
#include "engine/json/FloatText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool LooksLikeInteger(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

// The cast makes the bytes of multi-byte UTF-8 compare as 128 and above whether or not plain char
// is signed. Those bytes need the slow path because it is the one that checks the encoding.
bool NeedsEscaping(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return true;
    }
    return false;
}

void AppendString(std::string_view text, std::string& out) {
    // The short path copies the text unchanged and adds its own quotes; on the other path dump()
    // supplies the quotes and the escapes.
    if (!NeedsEscaping(text)) {   // names and most values: plain ASCII
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Invalid UTF-8 is replaced rather than thrown about: a save must not fail.
    out += OrderedJson(text).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void AppendNumber(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    std::to_chars_result result;
    auto asFloat = static_cast<float>(value);
    // A value that survives the trip through float unchanged came from a float or equals one, so
    // the float's few digits are enough. 0.3f held as a double is written 0.3, while the double
    // sum 0.1 + 0.2 fails the test and keeps its double digits.
    if (static_cast<double>(asFloat) == value)
        result = WriteShortest(buffer, buffer + sizeof buffer, asFloat);
    else
        result = WriteShortest(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // Without the suffix 3.0 would be written as 3 and parsed back as an integer. Text such as
    // 1e+20 already has an exponent and stays as it is.
    if (LooksLikeInteger(text)) out += ".0";
}

template <typename Integer>
void AppendInteger(Integer value, std::string& out) {
    // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20
    // characters, so the conversion cannot run out of room. It writes no terminator, hence the
    // append up to result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void DumpTo(const OrderedJson& value, std::string& out) {
    switch (value.type()) {
        case OrderedJson::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [name, member] : value.get_ref<const OrderedJson::object_t&>()) {
                // The comma goes before each member except the first, so an empty object comes out
                // as {} and no comma trails.
                if (!first) out += ',';
                first = false;
                AppendString(name, out);
                out += ':';
                DumpTo(member, out);
            }
            out += '}';
            break;
        }
        case OrderedJson::value_t::array: {
            out += '[';
            bool first = true;
            for (const OrderedJson& element : value.get_ref<const OrderedJson::array_t&>()) {
                if (!first) out += ',';
                first = false;
                DumpTo(element, out);
            }
            out += ']';
            break;
        }
        case OrderedJson::value_t::number_float:
            AppendNumber(value.get<double>(), out);
            break;
        case OrderedJson::value_t::string:
            AppendString(value.get_ref<const std::string&>(), out);
            break;
        case OrderedJson::value_t::number_integer:
            AppendInteger(value.get<std::int64_t>(), out);
            break;
        // Kept apart from the signed case because values above 9223372036854775807 do not fit
        // std::int64_t.
        case OrderedJson::value_t::number_unsigned:
            AppendInteger(value.get<std::uint64_t>(), out);
            break;
        case OrderedJson::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        default:
            out += "null";   // null, and nothing else is left that JSON text can hold
            break;
    }
}

}  // namespace

std::string DumpJson(const OrderedJson& value) {
    std::string out;
    out.reserve(256);
    DumpTo(value, out);
    return out;
}

std::string FormatJsonNumber(double value) {
    std::string text;
    AppendNumber(value, text);
    return text;
}

}  // namespace engine

namespace engine::json_detail {

bool JsonNumberToFloat(const OrderedJson& value, float& out) {
    // True for signed and unsigned integers alike, so the unsigned kind is picked out inside. The
    // integer is rounded to float once, directly: 16777217 becomes 16777216. The 64-bit range lies
    // well within float's, so no range check is needed.
    if (value.is_number_integer()) {
        out = value.is_number_unsigned() ? static_cast<float>(value.get<std::uint64_t>())
                                         : static_cast<float>(value.get<std::int64_t>());
        return true;
    }
    if (!value.is_number_float()) return false;
    // The shortest text of the parsed double is the text that was read (for anything of up to 15
    // digits), so rounding that text to float gives the float the writer meant.
    char buffer[64];
    auto written = WriteShortest(buffer, buffer + sizeof buffer, value.get<double>());
    auto read = ReadFloat(buffer, written.ptr, out);
    // The reader writes straight into out, so callers should use out only when this returns true.
    return read.ec == std::errc{} && std::isfinite(out);
}

// The phrases carry their article so they can be dropped into a sentence. They are literals, so
// the returned view stays valid.
std::string_view KindName(const OrderedJson& value) {
    switch (value.type()) {
        case OrderedJson::value_t::null: return "null";
        case OrderedJson::value_t::object: return "an object";
        case OrderedJson::value_t::array: return "an array";
        case OrderedJson::value_t::string: return "a string";
        case OrderedJson::value_t::boolean: return "a boolean";
        case OrderedJson::value_t::number_integer:
        case OrderedJson::value_t::number_unsigned: return "an integer";
        case OrderedJson::value_t::number_float: return "a decimal number";
        default: return "something else";
    }
}

void WarnUnreadable(std::string_view what, std::string_view problem) {
    Debug::LogWarning("JSON: could not read ", what, ": ", problem);
}

}  // namespace engine::json_detail

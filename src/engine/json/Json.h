// Records to JSON text and back, the way the game saves its worlds and its collection.
//
// Writing: members in declaration order (see JsonRecord.h), vectors as {"x":..,"y":..,"z":..} and
// {"x":..,"y":..}, floats in their shortest exact form (JsonText.h).
//
// Reading follows the engine's serializer: a member missing from the text keeps the value the
// record starts with, and members the record does not have are ignored. Text that is not JSON, or a
// member of the wrong kind (a string where a number belongs, a fraction for an int, a number beyond
// the range of its type), gives no record and one warning on the debug log. Nothing is thrown.
// Text beyond the limits below is no record either, found before it is parsed and in one pass, so a
// hostile store costs its reading time and no more.
#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonText.h"
#include "engine/math/MathTypes.h"

#include <climits>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Far beyond any record the game writes (a chunk's edits, the trees, the collection), far below
// what would stall a start: a record of the game has at most 4 members and 4 levels.
inline constexpr std::size_t kMaxJsonBytes = 32u << 20;
inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonMembers = 256;

namespace json_detail {

template <typename T> struct IsVector : std::false_type {};
template <typename T> struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
inline constexpr bool kSupported =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    IsVector<T>::value || JsonRecordType<T>;

template <typename T> OrderedJson ToValue(const T& value);

OrderedJson Components(std::initializer_list<const char*> names, std::initializer_list<float> values);

template <typename Record>
OrderedJson RecordToValue(const Record& record) {
    OrderedJson object = OrderedJson::object();
    auto& members = object.get_ref<OrderedJson::object_t&>();
    members.reserve(Record::kJsonFieldNames.size());
    std::apply(
        [&](const auto&... fields) {
            std::size_t i = 0;   // field names are unique, so members are appended unsearched
            (members.emplace_back(Record::kJsonFieldNames[i++], ToValue(fields)), ...);
        },
        record.JsonFields());
    return object;
}

template <typename T>
OrderedJson ToValue(const T& value) {
    static_assert(kSupported<T>, "this field type has no JSON form; see JsonRecord.h");
    if constexpr (std::is_same_v<T, float>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Components({"x", "y", "z"}, {value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Components({"x", "y"}, {value.x, value.y});
    } else if constexpr (IsVector<T>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : value) array.push_back(ToValue(element));
        return array;
    } else if constexpr (JsonRecordType<T>) {
        return RecordToValue(value);
    } else {
        return value;   // int, bool, std::string
    }
}

// Reading: false with `problem` set on the first member of the wrong kind; `path` tells where.
struct ReadFailure {
    std::string path;
    std::string problem;
};

inline bool Fail(ReadFailure& failure, const OrderedJson& value, std::string_view expected) {
    failure.problem = std::string(KindName(value)) + " where " + std::string(expected) +
                      " belongs";
    return false;
}

template <typename T> bool FromValue(const OrderedJson& value, T& out, ReadFailure& failure);

// A member that is absent keeps its value; one that is present must read.
template <typename T>
bool ReadMember(const OrderedJson& object, std::string_view name, T& out, ReadFailure& failure) {
    auto member = object.find(name);
    if (member == object.end()) return true;
    if (FromValue(*member, out, failure)) return true;
    failure.path = "." + std::string(name) + failure.path;
    return false;
}

template <typename Record>
bool RecordFromValue(const OrderedJson& value, Record& record, ReadFailure& failure) {
    if (!value.is_object()) return Fail(failure, value, "an object");
    return std::apply(
        [&](auto&... fields) {
            std::size_t i = 0;
            return (ReadMember(value, Record::kJsonFieldNames[i++], fields, failure) && ...);
        },
        record.JsonFields());
}

template <typename Element>
bool VectorFromValue(const OrderedJson& value, std::vector<Element>& out, ReadFailure& failure) {
    if (!value.is_array()) return Fail(failure, value, "an array");
    std::vector<Element> elements;
    elements.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        Element element{};
        if (!FromValue(value[i], element, failure)) {
            failure.path = "[" + std::to_string(i) + "]" + failure.path;
            return false;
        }
        elements.push_back(std::move(element));
    }
    out = std::move(elements);
    return true;
}

inline bool IntFromValue(const OrderedJson& value, int& out, ReadFailure& failure) {
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT_MAX)) return Fail(failure, value, "an int");
        out = static_cast<int>(n);
        return true;
    }
    if (!value.is_number_integer()) return Fail(failure, value, "an integer");
    auto n = value.get<std::int64_t>();
    if (n < INT_MIN || n > INT_MAX) {
        failure.problem = "an integer beyond the range of an int";
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

template <typename T>
bool FromValue(const OrderedJson& value, T& out, ReadFailure& failure) {
    static_assert(kSupported<T>, "this field type has no JSON form; see JsonRecord.h");
    if constexpr (std::is_same_v<T, int>) {
        return IntFromValue(value, out, failure);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return Fail(failure, value, "true or false");
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (JsonNumberToFloat(value, out)) return true;
        if (value.is_number()) {
            failure.problem = "a number beyond the range of a float";
            return false;
        }
        return Fail(failure, value, "a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return Fail(failure, value, "a string");
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!value.is_object()) return Fail(failure, value, "an object with x, y, z");
        return ReadMember(value, "x", out.x, failure) && ReadMember(value, "y", out.y, failure) &&
               ReadMember(value, "z", out.z, failure);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!value.is_object()) return Fail(failure, value, "an object with x, y");
        return ReadMember(value, "x", out.x, failure) && ReadMember(value, "y", out.y, failure);
    } else if constexpr (IsVector<T>::value) {
        return VectorFromValue(value, out, failure);
    } else {
        return RecordFromValue(value, out, failure);
    }
}

template <typename T>
std::string_view TypeName() {
    if constexpr (JsonRecordType<T>) return T::kJsonRecordName;
    else return "a value";
}

std::optional<OrderedJson> ParseOrWarn(std::string_view text, std::string_view what);

}  // namespace json_detail

template <typename T>
OrderedJson ToJsonValue(const T& value) {
    return json_detail::ToValue(value);
}

template <typename T>
std::string ToJson(const T& value) {
    return DumpJson(ToJsonValue(value));
}

// The value read from a JSON tree, or nothing (with one warning) when the tree has the wrong shape.
template <typename T>
std::optional<T> FromJsonValue(const OrderedJson& value) {
    static_assert(std::is_default_constructible_v<T>, "a record read from JSON starts as T{}");
    T result{};
    json_detail::ReadFailure failure;
    if (json_detail::FromValue(value, result, failure)) return result;
    std::string where = failure.path.empty() ? "" : " at " + failure.path.substr(
                                                              failure.path[0] == '.' ? 1 : 0);
    json_detail::WarnUnreadable(json_detail::TypeName<T>(), failure.problem + where);
    return std::nullopt;
}

// The tree of a text, or nothing (with one warning naming `what`) when it is no JSON or beyond the
// limits above.
std::optional<OrderedJson> ParseJson(std::string_view text, std::string_view what);

template <typename T>
std::optional<T> FromJson(std::string_view text) {
    try {
        auto tree = json_detail::ParseOrWarn(text, json_detail::TypeName<T>());
        if (!tree) return std::nullopt;
        return FromJsonValue<T>(*tree);
    } catch (const std::exception& error) {   // out of memory on absurd text: survive it
        json_detail::WarnUnreadable(json_detail::TypeName<T>(), error.what());
        return std::nullopt;
    }
}

}  // namespace engine

// How a plain record tells the JSON serializer its fields: one line in the public part of the
// record that lists them once, in declaration order, which is also the order of the members in the
// JSON text. The JSON member names are the field names.
//
//     struct BlocksInfo {
//         std::string name_block;
//         engine::Vector3 block_pos{};
//         bool set_destroy = false;
//         int direction = 0;
//         JSON_RECORD(BlocksInfo, name_block, block_pos, set_destroy, direction)
//     };
//
// Field types: int, bool, float, std::string, engine::Vector2, engine::Vector3, std::vector of any
// of these, and other records.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine::json_detail {

consteval std::size_t CountFieldNames(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) count += c == ',';
    return count;
}

constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <std::size_t N>
consteval std::array<std::string_view, N> SplitFieldNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t comma = list.find(',');
        names[i] = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return names;
}

template <typename T>
concept JsonRecordType = requires(T& record, const T& constRecord) {
    T::kJsonFieldNames;
    record.JsonFields();
    constRecord.JsonFields();
};

}  // namespace engine::json_detail

#define JSON_RECORD(Type, ...)                                                                    \
    static constexpr std::string_view kJsonRecordName = #Type;                                    \
    static constexpr auto kJsonFieldNames =                                                       \
        ::engine::json_detail::SplitFieldNames<::engine::json_detail::CountFieldNames(            \
            #__VA_ARGS__)>(#__VA_ARGS__);                                                         \
    auto JsonFields() {                                                                           \
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, Type>,                 \
                      "JSON_RECORD names another type than the record it stands in");             \
        return std::tie(__VA_ARGS__);                                                             \
    }                                                                                             \
    auto JsonFields() const { return std::tie(__VA_ARGS__); }

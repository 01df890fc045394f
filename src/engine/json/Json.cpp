/*
 * Builds small objects of named numbers, and parses text into a tree, turning a syntax error into
 * a warning and an empty result.
 */
#include "engine/json/Json.h"

namespace engine::json_detail {

OrderedJson Components(std::initializer_list<const char*> names, std::initializer_list<float> values) {
    OrderedJson object = OrderedJson::object();
    auto& members = object.get_ref<OrderedJson::object_t&>();
    members.reserve(names.size());
    const float* value = values.begin();
    // `values` must hold at least as many entries as `names`, as only the names bound the loop.
    for (const char* name : names) members.emplace_back(name, static_cast<double>(*value++));
    return object;
}

std::optional<OrderedJson> ParseOrWarn(std::string_view text, std::string_view what) {
    OrderedJson tree = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    if (!tree.is_discarded()) return tree;
    constexpr std::size_t kShown = 40;
    std::string excerpt(text.substr(0, kShown));
    // Line breaks and tabs become spaces, keeping the excerpt on one line. The unsigned cast keeps
    // bytes from 0x80 up from comparing as negative and being blanked.
    for (char& c : excerpt)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    WarnUnreadable(what, "the text is not JSON (" + std::to_string(text.size()) +
                             " bytes, starting \"" + excerpt +
                             (text.size() > kShown ? "...\")" : "\")"));
    return std::nullopt;
}

}  // namespace engine::json_detail

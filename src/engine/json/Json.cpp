#include "engine/json/Json.h"

#include <vector>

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

namespace {

// Why a text is no saved record before it is parsed, found in one pass over it: the parser keeps an
// object's members in a list it searches at each insert, so a member count without bound costs
// quadratic time, and a nesting without bound costs the stack when the tree goes.
std::optional<std::string> BeyondLimits(std::string_view text) {
    if (text.size() > kMaxJsonBytes)
        return "the text is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxJsonBytes) + " a saved record may have";
    struct Level { bool object; std::size_t members; };
    std::vector<Level> levels;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
            case '[':
                if (levels.size() == kMaxJsonDepth)
                    return "its values are nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                levels.push_back({c == '{', 0});
                break;
            case '}':
            case ']':
                if (!levels.empty()) levels.pop_back();
                break;
            case ':':   // one per member of the object it stands in
                if (!levels.empty() && levels.back().object && ++levels.back().members > kMaxJsonMembers)
                    return "an object in it has more than " + std::to_string(kMaxJsonMembers) + " members";
                break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<OrderedJson> ParseOrWarn(std::string_view text, std::string_view what) {
    if (const std::optional<std::string> beyond = BeyondLimits(text)) {
        WarnUnreadable(what, *beyond + "; it is left unread");
        return std::nullopt;
    }
    OrderedJson tree = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    if (!tree.is_discarded()) return tree;
    constexpr std::size_t kShown = 40;
    std::string excerpt(text.substr(0, kShown));
    for (char& c : excerpt)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    WarnUnreadable(what, "the text is not JSON (" + std::to_string(text.size()) +
                             " bytes, starting \"" + excerpt +
                             (text.size() > kShown ? "...\")" : "\")"));
    return std::nullopt;
}

}  // namespace engine::json_detail

namespace engine {

std::optional<OrderedJson> ParseJson(std::string_view text, std::string_view what) {
    try {
        return json_detail::ParseOrWarn(text, what);
    } catch (const std::exception& error) {   // out of memory on absurd text: survive it
        json_detail::WarnUnreadable(what, error.what());
        return std::nullopt;
    }
}

}  // namespace engine

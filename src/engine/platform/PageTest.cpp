/*
 * Keeps two program-wide lists of named callables, one of actions and one of facts. Registration
 * goes through Put, so a name occurs once per list; Run calls the one action asked for, while
 * FactsJson calls the facts in turn and joins their numbers into an object.
 */
#include "engine/platform/PageTest.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

template <class F>
struct Named {
    std::string name;
    F call;
};

// Made on the first call, so registering works even while other statics are still being
// initialised.
std::vector<Named<std::function<void()>>>& Actions() {
    static std::vector<Named<std::function<void()>>> actions;
    return actions;
}

std::vector<Named<std::function<int()>>>& Facts() {
    static std::vector<Named<std::function<int()>>> facts;
    return facts;
}

// Replacing in place keeps the entry's position, and so the order of the facts in the JSON.
template <class F>
void Put(std::vector<Named<F>>& list, std::string name, F call) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Named<F>& n) { return n.name == name; });
    if (found != list.end()) found->call = std::move(call);
    else list.push_back({std::move(name), std::move(call)});
}

}  // namespace

void PageTest::AddAction(std::string name, std::function<void()> action) { Put(Actions(), std::move(name), std::move(action)); }

void PageTest::AddFact(std::string name, std::function<int()> fact) { Put(Facts(), std::move(name), std::move(fact)); }

bool PageTest::Run(std::string_view name) {
    for (const auto& action : Actions()) {
        if (action.name != name) continue;
        // An empty function would throw if called; its name still counts as known.
        if (action.call) action.call();
        return true;
    }
    return false;
}

// The names are the game's own, plain words: they need no escaping.
std::string PageTest::FactsJson() {
    std::string out = "{";
    for (const auto& fact : Facts()) {
        if (out.size() > 1) out += ',';
        out += '"' + fact.name + "\":" + std::to_string(fact.call ? fact.call() : 0);
    }
    return out + '}';
}

void PageTest::Clear() {
    Actions().clear();
    Facts().clear();
}

}  // namespace engine

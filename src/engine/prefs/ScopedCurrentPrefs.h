// For tests: makes a fresh in-memory store (or the one given) the current store for one scope,
// and puts the previous one back afterwards.
#pragma once

#include "engine/prefs/Prefs.h"

#include <memory>

namespace engine {

class ScopedCurrentPrefs {
public:
    ScopedCurrentPrefs() : ScopedCurrentPrefs(Prefs::OpenInMemory()) {}
    explicit ScopedCurrentPrefs(std::unique_ptr<Prefs> store)
        : previous(Prefs::SetCurrent(std::move(store))) {}
    ~ScopedCurrentPrefs() { Prefs::SetCurrent(std::move(previous)); }
    ScopedCurrentPrefs(const ScopedCurrentPrefs&) = delete;
    ScopedCurrentPrefs& operator=(const ScopedCurrentPrefs&) = delete;

    Prefs& operator*() const { return Prefs::Current(); }
    Prefs* operator->() const { return &Prefs::Current(); }

private:
    std::unique_ptr<Prefs> previous;
};

}  // namespace engine

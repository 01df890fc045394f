// The collection store: which species the player has caught, in the order of catching, kept only
// in the preferences store ("Quibbets", "Count"). Every query reads the store again, so callers
// make a Serial whenever they need one; the one thing cached is the count, shared by all.
//
// A store that does not hold a sound collection (text that does not parse, not 72 entries, empty
// entries between names, a name twice, a "Count" that disagrees with the names) is reported once
// and repaired from the names that could be read: the names are what the player caught, so a
// catch never overwrites one. Text that does not parse is first kept as "Quibbets.unreadable".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/MyQuibbets.h"
#include "state/SceneState.h"

class Serial {
public:
    static constexpr int kEntries = 72;

    std::string json_quibbet;   // the text last written
    MyQuibbets quibbet1;        // the collection last read
    static inline int& inv_count = SceneState::current.inv_count;

    // At the start of a game: reads the collection, or writes an empty one on the first run.
    void StartGame();
    // Adds a species the player has just caught: false (and nothing changes) when it is already
    // there or no entry is free. "Count" and "Quibbets" are written in one transaction.
    bool Is_zindle_exist(std::string_view name_zindle);
    void SaveInv(const std::vector<ArrayEntry>& entries);
    bool CatchThisGlimbo(std::string_view name_zindle);   // true when not owned yet
    int GetInvCount();
    int GetCount_Catched();
    std::string GetNameQuibbet(int inv);                   // empty for an unfilled entry or beyond
    // The given names without the caught ones, in the given order.
    std::vector<std::string> CompareMassivs(std::span<const std::string> all_quibbet);
    std::vector<std::string> CompareMassivs(std::span<const std::string_view> all_quibbet);
    bool is_FirstTime() const { return inv_count == 0; }

private:
    struct Stored {
        MyQuibbets collection;   // always 72 entries
        int count = 0;           // always 0..72
    };
    Stored Read();
};

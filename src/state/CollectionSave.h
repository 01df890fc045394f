// The saved side of the creatures: the collection ("Quibbets" and "Count") and the number of wild
// creatures that were in the world when the game was last left ("CountInWorld").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/MyQuibbets.h"

class CollectionSave {
public:
    static constexpr std::string_view kQuibbets = "Quibbets";
    static constexpr std::string_view kCount = "Count";
    static constexpr std::string_view kCountInWorld = "CountInWorld";
    static constexpr int kEntries = 72;

    static std::string QuibbetsText();   // empty when absent (or not a text)
    // "Quibbets" holds something that is no text (raw bytes): it is kept under a backup key, as
    // unreadable text is, before anything replaces it.
    static void KeepAsideIfNotText();
    static int Count();                  // 0 when absent
    static std::optional<MyQuibbets> Parse(std::string_view text);   // unreadable text: nothing
    static std::string ToText(const MyQuibbets& collection);

    // Both keys land together or neither does; the text written is handed back.
    static bool Write(const MyQuibbets& collection, int count, std::string* written = nullptr);
    static void WriteText(std::string_view text);
    // A repaired collection in place of a stored one; `unreadable`, the stored text when it could
    // not be read, is first kept under a backup key (WorldSave::KeepAside). One transaction.
    static bool Repair(const MyQuibbets& collection, int count, std::optional<std::string_view> unreadable,
                       std::string* written = nullptr);

    static int CountInWorld();   // 0 when never written
    static void SetCountInWorld(int count);
};

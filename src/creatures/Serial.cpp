/*
 * Answers questions about the caught species by rereading the stored text and count, and writes
 * both back when a species is added. Read is the gate for these operations: it tests the parsed
 * text against the count with Fault and returns either the sound collection or a repaired one, so
 * its callers index the 72 entries without checking their number. Names stay packed at the front,
 * which makes the count double as the index of the next free entry.
 */
#include "creatures/Serial.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "state/CollectionSave.h"

namespace {

MyQuibbets EmptyCollection() {
    MyQuibbets empty;
    empty.quibbets.resize(Serial::kEntries);
    return empty;
}

bool Contains(const MyQuibbets& collection, std::string_view name) {
    return std::any_of(collection.quibbets.begin(), collection.quibbets.end(),
                       [&](const ArrayEntry& entry) { return entry.name == name; });
}

// What is wrong with a stored collection, or nothing when it is sound: 72 entries, the caught
// names first, each once, and "Count" saying how many there are. The names are what the player
// caught; a count that disagrees with them is the one that is wrong, and trusting it would write
// the next catch over a caught name.
const char* Fault(const std::optional<MyQuibbets>& parsed, int count) {
    // The order of the tests matters: the later ones dereference the optional and index the
    // entries, relying on the earlier ones.
    if (!parsed) return "its text does not parse";
    if (parsed->quibbets.size() != static_cast<std::size_t>(Serial::kEntries)) return "it does not have 72 entries";
    int names = 0;
    for (const ArrayEntry& entry : parsed->quibbets) {
        if (entry.name.empty()) continue;
        // The entry's position must equal the number of names seen before it. With names at 0, 1
        // and 3, the third stands at 3 while names is 2, so the gap is found.
        if (&entry - parsed->quibbets.data() != names) return "it has empty entries between its names";
        ++names;
    }
    if (count != names) return "its count disagrees with the names it holds";
    // Only the filled front is compared, because the empty entries behind it all equal each other.
    for (int i = 1; i < names; ++i)
        for (int j = 0; j < i; ++j)
            if (parsed->quibbets[static_cast<std::size_t>(i)].name == parsed->quibbets[static_cast<std::size_t>(j)].name)
                return "it holds a name twice";
    return nullptr;
}

}  // namespace

Serial::Stored Serial::Read() {
    const std::string text = CollectionSave::QuibbetsText();
    const int count = CollectionSave::Count();
    if (text.empty() && count == 0) return {EmptyCollection(), 0};   // nothing saved yet

    // Empty text gets this far only with a nonzero count; treated as unparsed, it comes out as an
    // empty collection with count 0.
    const std::optional<MyQuibbets> parsed = text.empty() ? std::nullopt : CollectionSave::Parse(text);
    const char* fault = Fault(parsed, count);
    if (!fault) return {*parsed, count};

    // Keep every name that could be read, once each, in its order; the count follows them.
    Stored repaired{EmptyCollection(), 0};
    if (parsed) {
        for (const ArrayEntry& entry : parsed->quibbets) {
            // Entries A, empty, B, A become A, B with a count of 2.
            if (entry.name.empty() || Contains(repaired.collection, entry.name)) continue;
            if (repaired.count == kEntries) break;
            repaired.collection.quibbets[static_cast<std::size_t>(repaired.count++)] = entry;
        }
    }
    engine::Debug::LogWarning("The saved collection was repaired (", fault, "); ", repaired.count,
                              " caught species kept");
    CollectionSave::Repair(repaired.collection, repaired.count,
                           parsed ? std::nullopt : std::optional<std::string_view>(text), &json_quibbet);
    return repaired;
}

void Serial::StartGame() {
    CollectionSave::KeepAsideIfNotText();
    // Empty text with a leftover count does not go through Read: the write below replaces it with
    // 0 and no repair is reported.
    if (!CollectionSave::QuibbetsText().empty()) {
        Stored stored = Read();
        quibbet1 = std::move(stored.collection);
        inv_count = stored.count;
        return;
    }
    quibbet1 = EmptyCollection();
    inv_count = 0;
    CollectionSave::Write(quibbet1, 0, &json_quibbet);
}

// The answer is true when the name was added, not when it was already there.
bool Serial::Is_zindle_exist(std::string_view name_zindle) {
    Stored stored = Read();
    quibbet1 = stored.collection;
    inv_count = stored.count;
    if (Contains(quibbet1, name_zindle)) return false;
    if (inv_count >= kEntries) {
        engine::Debug::LogWarning("The collection is full; ", name_zindle, " was not added");
        return false;
    }
    // With 5 caught, entries 0 to 4 are filled and the new name goes into entry 5.
    quibbet1.quibbets[static_cast<std::size_t>(inv_count)].name = std::string(name_zindle);
    ++inv_count;
    CollectionSave::Write(quibbet1, inv_count, &json_quibbet);
    return true;
}

// Neither checks the entries nor changes inv_count; the next Read tests the list against the
// stored count.
void Serial::SaveInv(const std::vector<ArrayEntry>& entries) {
    MyQuibbets record;
    record.quibbets = entries;
    json_quibbet = CollectionSave::ToText(record);
    CollectionSave::WriteText(json_quibbet);
}

// Only asks: nothing is added, and the shared inv_count is not refreshed.
bool Serial::CatchThisGlimbo(std::string_view name_zindle) {
    quibbet1 = Read().collection;
    return !Contains(quibbet1, name_zindle);
}

int Serial::GetInvCount() {
    inv_count = Read().count;
    return inv_count;
}

int Serial::GetCount_Catched() { return GetInvCount(); }

std::string Serial::GetNameQuibbet(int inv) {
    quibbet1 = Read().collection;
    if (inv < 0 || inv >= kEntries) return {};
    return quibbet1.quibbets[static_cast<std::size_t>(inv)].name;
}

std::vector<std::string> Serial::CompareMassivs(std::span<const std::string> all_quibbet) {
    quibbet1 = Read().collection;
    std::vector<std::string> left(all_quibbet.begin(), all_quibbet.end());
    // Each entry removes at most one match, so a name given twice and caught once is left once.
    // Unfilled entries take part too, and would remove an empty string from the given list.
    for (const ArrayEntry& entry : quibbet1.quibbets) {
        const auto found = std::find(left.begin(), left.end(), entry.name);
        if (found != left.end()) left.erase(found);
    }
    return left;
}

std::vector<std::string> Serial::CompareMassivs(std::span<const std::string_view> all_quibbet) {
    const std::vector<std::string> names(all_quibbet.begin(), all_quibbet.end());
    return CompareMassivs(std::span<const std::string>(names));
}

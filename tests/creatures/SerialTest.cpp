#include "creatures/Serial.h"
#include "creatures/Species.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/prefs/PrefsTestAccess.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/CollectionSave.h"

namespace {

class SerialTest : public ::testing::Test {
protected:
    // SceneState is shared by the whole process, so it is cleared on both sides of a test to keep
    // one collection from reaching the next.
    void SetUp() override { SceneState::Reset(); }
    void TearDown() override { SceneState::Reset(); }

    // A collection of `entries` entries whose first names are given.
    static std::string Collection(const std::vector<std::string>& names, std::size_t entries = 72) {
        MyQuibbets record;
        record.quibbets.resize(entries);
        // Names beyond `entries` are dropped, and entries beyond the names keep their default:
        // three names with 10 entries give 3 named and 7 unnamed ones.
        for (std::size_t i = 0; i < names.size() && i < entries; ++i) record.quibbets[i].name = names[i];
        return engine::ToJson(record);
    }
    // Text and count are written independently of each other, which is what lets a test store a
    // pair that disagrees.
    void Store(const std::string& text, int count) {
        prefs->SetString("Quibbets", text);
        prefs->SetInt("Count", count);
    }
    // The parse result is dereferenced unchecked, so call this only once a Serial has left
    // readable text in the store.
    MyQuibbets Stored() const { return *CollectionSave::Parse(prefs->GetString("Quibbets")); }

    engine::ScopedCurrentPrefs prefs;
};

}  // namespace

TEST_F(SerialTest, AFirstStartWrites72EmptyNamesAndACountOfZero) {
    Serial serial;
    serial.StartGame();
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(prefs->GetInt("Count", -1), 0);
    const MyQuibbets stored = Stored();
    ASSERT_EQ(stored.quibbets.size(), 72u);
    for (const ArrayEntry& entry : stored.quibbets) EXPECT_EQ(entry.name, "");
    EXPECT_TRUE(serial.is_FirstTime());
    // Pins the stored layout itself, with its key names and no spaces. The expected text is
    // exactly 35 characters long.
    EXPECT_EQ(prefs->GetString("Quibbets").substr(0, 35), R"({"quibbets":[{"name":""},{"name":"")");
}

TEST_F(SerialTest, ASpeciesIsAddedOnceInCatchingOrder) {
    Serial serial;
    serial.StartGame();
    // True means the name was new and has now been stored. A repeat gives false and leaves both
    // count and text as they were.
    EXPECT_TRUE(serial.Is_zindle_exist("Charm"));
    EXPECT_EQ(prefs->GetInt("Count"), 1);
    const std::string afterFirst = prefs->GetString("Quibbets");
    EXPECT_FALSE(serial.Is_zindle_exist("Charm"));
    EXPECT_EQ(prefs->GetInt("Count"), 1);
    EXPECT_EQ(prefs->GetString("Quibbets"), afterFirst);
    EXPECT_TRUE(Serial().Is_zindle_exist("Bat"));
    EXPECT_EQ(Serial().GetNameQuibbet(0), "Charm");
    EXPECT_EQ(Serial().GetNameQuibbet(1), "Bat");
    EXPECT_EQ(Serial().GetNameQuibbet(2), "");   // the count's own entry is the next free one
    EXPECT_EQ(Serial().GetCount_Catched(), 2);
    EXPECT_FALSE(serial.is_FirstTime());
    // Here true means not yet caught. Case matters, so "charm" counts as uncaught although "Charm"
    // is held.
    EXPECT_FALSE(Serial().CatchThisGlimbo("Charm"));
    EXPECT_TRUE(Serial().CatchThisGlimbo("Bee"));
    EXPECT_TRUE(Serial().CatchThisGlimbo("charm"));
}

TEST_F(SerialTest, CompareMassivsLeavesTheUncaughtInSpeciesOrder) {
    Serial serial;
    serial.StartGame();
    // Caught against the species order on purpose: the result has to follow the list passed in,
    // not the order of catching.
    serial.Is_zindle_exist("Bee");
    serial.Is_zindle_exist("Charm");
    // The span type is spelled out because CompareMassivs is also called with a span of
    // std::string, and the element type picks the form.
    const std::vector<std::string> left = serial.CompareMassivs(std::span<const std::string_view>(Species::Names()));
    ASSERT_EQ(left.size(), 70u);
    std::vector<std::string> expected;
    for (std::string_view name : Species::Names())
        if (name != "Bee" && name != "Charm") expected.emplace_back(name);
    EXPECT_EQ(left, expected);
}

// The names are what the player caught: a count that disagrees with them (a store edited by hand,
// a count of the wrong type read as 0) is the one that is wrong, and a catch goes after the names.
TEST_F(SerialTest, TheNamesAreTrustedOverACountThatDisagrees) {
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        Store(Collection({"Charm", "Bulb", "Bee"}), count);
        Serial serial;
        serial.StartGame();
        EXPECT_EQ(Serial::inv_count, 3);
        EXPECT_TRUE(serial.Is_zindle_exist("Rat"));
        EXPECT_EQ(serial.GetNameQuibbet(0), "Charm");
        EXPECT_EQ(serial.GetNameQuibbet(1), "Bulb");
        EXPECT_EQ(serial.GetNameQuibbet(2), "Bee");
        EXPECT_EQ(serial.GetNameQuibbet(3), "Rat");
        EXPECT_EQ(prefs->GetInt("Count"), 4);
    }
}

// Five species caught, then "Count" saved as a text: it reads as its number, and no catch
// overwrites a caught name.
TEST_F(SerialTest, ACountSavedAsATextReadsAsItsNumber) {
    Store(Collection({"Charm", "Bulb", "Bee", "Rat", "Bat"}), 0);
    prefs->SetString("Count", "5");
    Serial serial;
    serial.StartGame();
    EXPECT_EQ(Serial::inv_count, 5);
    EXPECT_TRUE(serial.Is_zindle_exist("Lisa"));
    EXPECT_EQ(serial.GetNameQuibbet(4), "Bat");
    EXPECT_EQ(serial.GetNameQuibbet(5), "Lisa");
}

// Raw bytes where the collection's text belongs read as no collection: they are kept aside before
// the empty one replaces them.
TEST_F(SerialTest, ACollectionStoredAsRawBytesIsKeptAsideBeforeItIsReplaced) {
    sqlite3* db = engine::PrefsTestAccess::Connection(*prefs);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('Quibbets', x'7B22717569626265747322'), ('Count', 'five')",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Debug::Capture log;
    Serial serial;
    serial.StartGame();
    EXPECT_EQ(prefs->GetStoredBytes("Quibbets.unreadable"), std::optional<std::string>("{\"quibbets\""));
    EXPECT_EQ(Stored().quibbets.size(), 72u);
    EXPECT_EQ(Serial::inv_count, 0);
}

// Text that cannot be read is kept aside before the repaired collection replaces it.
TEST_F(SerialTest, AnUnreadableCollectionIsKeptAsideBeforeItIsReplaced) {
    for (const std::string& text : {std::string("{\"quibbets\":[{\"name\":\"Charm\"},{\"name\":\"Be"),
                                   std::string("{\"quibbets\":[{\"name\":\"Charm\"},{\"name\":\"B\xc3\x28" "e\"}]}")}) {
        Store(text, 2);
        prefs->DeleteKey("Quibbets.unreadable");
        engine::Debug::Capture log;
        Serial serial;
        serial.StartGame();
        EXPECT_EQ(prefs->GetString("Quibbets.unreadable"), text);
        EXPECT_EQ(Stored().quibbets.size(), 72u);
        EXPECT_TRUE(log.Contains("Quibbets.unreadable"));
    }
}

// Stores no play could have written: each is reported once, repaired from the names that read,
// and never read or written outside the 72 entries.
TEST_F(SerialTest, AFaultyStoreIsRepairedFromTheNamesThatRead) {
    std::vector<std::string> all(Species::Names().begin(), Species::Names().end());
    struct Case { const char* what; std::string text; int count; int repairedCount; };
    const Case cases[] = {
        {"negative count", Collection({"Charm", "Bee"}), -1, 2},
        {"count beyond 72", Collection({"Charm", "Bee"}), 80, 2},
        {"count of 72 over 2 names", Collection({"Charm", "Bee"}), 72, 2},
        {"count of 0 beside 5 names", Collection({"Charm", "Bee", "Rat", "Bat", "Bulb"}), 0, 5},
        {"text that does not parse", "{\"quibbets\":[{\"name\":", 3, 0},
        {"not JSON at all", "garbage", 0, 0},
        {"too few entries", Collection({"Charm", "Bee", "Rat"}, 10), 3, 3},
        {"too many entries", Collection({"Charm", "Bee"}, 100), 2, 2},
        {"empty names below the count", Collection({"Charm", "", "Bee"}), 3, 2},
        {"the same name twice below a bad count", Collection({"Charm", "Charm", "", "Bee"}), 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.text, c.count);
        engine::Debug::Capture log;
        Serial serial;
        serial.StartGame();
        EXPECT_EQ(Serial::inv_count, c.repairedCount);
        EXPECT_EQ(serial.GetInvCount(), c.repairedCount);
        EXPECT_EQ(serial.GetNameQuibbet(c.repairedCount), "");
        EXPECT_EQ(serial.GetNameQuibbet(-1), "");
        EXPECT_EQ(serial.GetNameQuibbet(72), "");
        EXPECT_EQ(serial.CompareMassivs(std::span<const std::string>(all)).size(), 72u - c.repairedCount);
        // The JSON reader says where text did not parse; the collection reports its repair once.
        const std::vector<std::string> warnings = log.warnings();
        const auto repairs = std::count_if(warnings.begin(), warnings.end(),
                                           [](const std::string& w) { return w.find("collection") != std::string::npos; });
        EXPECT_EQ(repairs, 1) << "reported once, then the store is sound";
        EXPECT_EQ(Stored().quibbets.size(), 72u);
        EXPECT_EQ(prefs->GetInt("Count"), c.repairedCount);
        EXPECT_TRUE(serial.Is_zindle_exist("Lisa"));
        EXPECT_EQ(serial.GetNameQuibbet(c.repairedCount), "Lisa");
    }
}

TEST_F(SerialTest, AFullCollectionTakesNoMoreAndStaysWhole) {
    std::vector<std::string> all(Species::Names().begin(), Species::Names().end());
    // Index 71 belongs to PinSuperEvolve, so that species is really missing. Refusing it below can
    // then only come from the collection being full, not from a duplicate.
    all[71] = "SomethingElse";   // the last entry holds a name that is no species
    Store(Collection(all), 72);
    engine::Debug::Capture log;
    Serial serial;
    serial.StartGame();
    EXPECT_EQ(Serial::inv_count, 72);
    EXPECT_FALSE(serial.Is_zindle_exist("PinSuperEvolve"));
    EXPECT_EQ(prefs->GetInt("Count"), 72);
    EXPECT_EQ(Stored().quibbets.size(), 72u);
    EXPECT_EQ(serial.GetNameQuibbet(71), "SomethingElse");
}

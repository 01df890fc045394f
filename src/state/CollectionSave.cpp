/*
 * Stores the collection as JSON text beside its count, both written in one transaction so that
 * they land together; a repair widens it to take in the unreadable text set aside.
 */
#include "state/CollectionSave.h"

#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "state/WorldSave.h"

namespace {

engine::Prefs& Store() { return engine::Prefs::Current(); }

}  // namespace

std::string CollectionSave::QuibbetsText() { return Store().GetString(kQuibbets); }

// A key that is present but reads as empty text may hold another kind of value, so its raw bytes
// are set aside if there are any.
void CollectionSave::KeepAsideIfNotText() {
    if (!Store().HasKey(kQuibbets) || !QuibbetsText().empty()) return;
    const std::optional<std::string> bytes = Store().GetStoredBytes(kQuibbets);
    if (bytes && !bytes->empty()) WorldSave::KeepAside(kQuibbets, *bytes);
}

int CollectionSave::Count() { return Store().GetInt(kCount, 0); }

std::optional<MyQuibbets> CollectionSave::Parse(std::string_view text) {
    return engine::FromJson<MyQuibbets>(std::string(text));
}

std::string CollectionSave::ToText(const MyQuibbets& collection) { return engine::ToJson(collection); }

bool CollectionSave::Write(const MyQuibbets& collection, int count, std::string* written) {
    std::string text = ToText(collection);
    engine::PrefsTransaction save(Store());
    Store().SetInt(kCount, count);
    Store().SetString(kQuibbets, text);
    const bool landed = save.Commit();
    // The text comes back through written even when the commit fails; only the result tells
    // whether it landed.
    if (written) *written = std::move(text);
    return landed;
}

bool CollectionSave::Repair(const MyQuibbets& collection, int count, std::optional<std::string_view> unreadable,
                            std::string* written) {
    engine::PrefsTransaction repair(Store());
    if (unreadable) WorldSave::KeepAside(kQuibbets, *unreadable);   // for whoever can mend it
    // The commit nested in here is not the final word: the outer one below decides, so this result
    // is dropped.
    Write(collection, count, written);
    return repair.Commit();
}

void CollectionSave::WriteText(std::string_view text) { Store().SetString(kQuibbets, text); }

int CollectionSave::CountInWorld() { return Store().GetInt(kCountInWorld, 0); }

void CollectionSave::SetCountInWorld(int count) { Store().SetInt(kCountInWorld, count); }

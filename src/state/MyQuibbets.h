// The saved collection of caught species: exactly 72 entries, the caught names first in the order
// they were caught, then empty names. Stored as JSON under "Quibbets", beside the count "Count".
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

struct ArrayEntry {
    std::string name;
    JSON_RECORD(ArrayEntry, name)
    bool operator==(const ArrayEntry&) const = default;
};

struct MyQuibbets {
    std::vector<ArrayEntry> quibbets;
    JSON_RECORD(MyQuibbets, quibbets)
    bool operator==(const MyQuibbets&) const = default;
};

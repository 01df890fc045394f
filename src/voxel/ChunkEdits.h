// The player's edits of one chunk and where their saved list stands. Kept with the chunk, not with
// its renderer: a renderer that removes itself for want of faces, or one made again later, must
// not lose edits, replay the saved list twice, or miss its release.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "state/BlocksInfo.h"

struct ChunkEdits {
    // Oldest first; none until the first edit or a loaded list. Only grows.
    std::unique_ptr<std::vector<BlocksInfo>> blocks;
    bool released = false;   // the chunk's column is built: its saved list may be replayed
    bool loaded = false;     // the saved list has been replayed (or there was none)

    // The saved list as this run first read it, kept until the replay: a save before the replay
    // writes it ahead of the newer edits, and the replay still starts from it.
    enum class Saved { NotRead, None, Unreadable, List };
    Saved saved = Saved::NotRead;
    std::vector<BlocksInfo> savedList;

    std::vector<BlocksInfo>& List() {
        if (!blocks) blocks = std::make_unique<std::vector<BlocksInfo>>();
        return *blocks;
    }
};

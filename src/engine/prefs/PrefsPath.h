// Where the preferences file of this run lives, first match wins:
//   1. the file given on the command line (--prefs FILE or --prefs=FILE, read by the game's one
//      option parser, engine/platform/AppOptions, which hands it over here: empty when not given),
//   2. the environment variable BLOCKWORLD_PREFS,
//   3. $XDG_DATA_HOME/blockworld/prefs.sqlite (an absolute XDG_DATA_HOME only, as XDG asks),
//   4. ~/.local/share/blockworld/prefs.sqlite.
// Nothing when no home folder can be found. Prefs::OpenFile creates the folder.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

std::optional<std::filesystem::path> ChoosePrefsPath(const std::filesystem::path& fromCommandLine);

}  // namespace engine

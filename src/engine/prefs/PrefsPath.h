// Where the preferences file of this run lives, first match wins:
//   1. the command-line option --prefs FILE (or --prefs=FILE),
//   2. the environment variable BLOCKWORLD_PREFS,
//   3. $XDG_DATA_HOME/blockworld/prefs.sqlite (an absolute XDG_DATA_HOME only, as XDG asks),
//   4. ~/.local/share/blockworld/prefs.sqlite.
// Nothing when no home folder can be found. Prefs::OpenFile creates the folder.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

std::optional<std::filesystem::path> ChoosePrefsPath(int argc, const char* const* argv);

}  // namespace engine

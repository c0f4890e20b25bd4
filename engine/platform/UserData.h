#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files on this machine: $MINING_TYCOON_DATA_DIR when set, else the
// platform's user-data folder ($XDG_DATA_HOME/mining-tycoon or ~/.local/share/mining-tycoon).
// The folder is created when missing.
std::filesystem::path UserDataFolder();

}  // namespace engine

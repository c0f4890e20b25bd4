#pragma once

// The game's own names for its data folder; the engine knows no game.
namespace apps {
inline constexpr const char* kDataDirVariable = "MINING_TYCOON_DATA_DIR";
inline constexpr const char* kDataFolderName = "mining-tycoon";
}  // namespace apps

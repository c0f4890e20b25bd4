#include "engine/platform/UserData.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path UserDataFolder() {
    namespace fs = std::filesystem;
    fs::path folder;
    if (const char* custom = std::getenv("MINING_TYCOON_DATA_DIR"); custom && *custom) {
        folder = custom;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "mining-tycoon";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "mining-tycoon";
    } else {
        folder = fs::current_path() / "mining-tycoon-data";
    }
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

}  // namespace engine

/*
 * Picks a program's data folder from the environment, and tests a folder by really writing into
 * it. UserDataFolder only builds a path; PrepareWritableFolder touches the disk and reports
 * failure through its returned text rather than by throwing for file system errors.
 */
#include "engine/platform/UserData.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path UserDataFolder(std::string_view environmentVariable, std::string_view applicationFolder) {
    const std::string variable(environmentVariable);
    // This folder is taken as it stands; applicationFolder is added only to the shared locations
    // below.
    if (const char* custom = std::getenv(variable.c_str()); custom && *custom) return custom;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / applicationFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / applicationFolder;
    return fs::current_path() / (std::string(applicationFolder) + "-data");
}

std::string PrepareWritableFolder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) return "is a file, not a folder";
    if (!fs::exists(status)) {
        fs::create_directories(folder, error);
        if (error) return "cannot be created: " + error.message();
    }
    // Asking the file system is the only sure test: permission bits say nothing of a
    // read-only mount, and nothing at all to root.
    const fs::path probe = folder / ".write-check";
    errno = 0;
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    // Saved before the write and the close, which could change errno. Zero means the open set no
    // error, so a later failure gets the plain message.
    const int openError = errno;
    out << 'x' << std::flush;
    const bool written = static_cast<bool>(out);
    out.close();
    fs::remove(probe, error);
    if (written) return {};
    if (openError == 0) return "cannot be written";
    return "cannot be written: " + std::error_code(openError, std::generic_category()).message();
}

}  // namespace engine

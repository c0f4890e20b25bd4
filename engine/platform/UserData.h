#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where a program keeps its files on this machine: the folder the environment variable
// `environmentVariable` names when it is set and not empty, else the platform's user-data
// folder for `applicationFolder` ($XDG_DATA_HOME/<applicationFolder>, else
// ~/.local/share/<applicationFolder>). The program names both; nothing is created.
std::filesystem::path UserDataFolder(std::string_view environmentVariable,
                                     std::string_view applicationFolder);

// Makes the folder when missing and checks that a file can be created in it, by creating and
// removing one. Empty when it can; else why not ("is a file, not a folder", "cannot be
// created: Permission denied", ...), to finish a sentence that names the folder.
std::string PrepareWritableFolder(const std::filesystem::path& folder);

}  // namespace engine

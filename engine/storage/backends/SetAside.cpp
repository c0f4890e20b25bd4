// Renaming a save and its companions out of the way, without copying or deleting anything.
#include <system_error>

#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/storage/backends/SqliteUtil.h"

namespace engine {

namespace fs = std::filesystem;
using sqlite_detail::kCompanions;
using sqlite_detail::UtcStamp;
using sqlite_detail::WithSuffix;

namespace {

bool Taken(const fs::path& name) {
    std::error_code error;
    if (fs::exists(name, error)) return true;
    for (std::string_view suffix : kCompanions)
        if (fs::exists(WithSuffix(name, suffix), error)) return true;
    return false;
}

fs::path AsideName(const fs::path& file, std::string_view label) {
    const std::string base = file.string() + "." + std::string(label) + "-" + UtcStamp();
    fs::path aside = base;
    for (int n = 2; Taken(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

}  // namespace

SqliteSaveStore::SetAsideResult SqliteSaveStore::SetAside(const fs::path& file,
                                                          std::string_view label) {
    std::error_code error;
    bool any = fs::exists(fs::symlink_status(file, error));
    for (std::string_view suffix : kCompanions)
        any |= fs::exists(fs::symlink_status(WithSuffix(file, suffix), error));
    if (!any) return {true, {}, {}};

    const fs::path aside = AsideName(file, label);
    if (fs::exists(fs::symlink_status(file, error))) {
        fs::rename(file, aside, error);
        if (error) return {false, {}, "cannot rename " + file.string() + ": " + error.message()};
    }
    // A log left behind would be replayed into a fresh file at the path, so failing to move
    // one is a failure of the whole.
    for (std::string_view suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(companion, error))) continue;
        fs::rename(companion, WithSuffix(aside, suffix), error);
        if (error) {
            return {false, aside,
                    "moved the file to '" + aside.string() + "' but not its '" +
                        std::string(suffix) + "': " + error.message()};
        }
    }
    return {true, aside, {}};
}

SqliteSaveStore::SetAsideResult SqliteSaveStore::SetAsideLog(const fs::path& file) {
    // Only -wal and -shm: the shared memory indexes the log and goes with it.
    const fs::path aside = AsideName(file, "broken");
    std::error_code error;
    for (std::string_view suffix : {std::string_view("-wal"), std::string_view("-shm")}) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!fs::exists(fs::symlink_status(companion, error))) continue;
        fs::rename(companion, WithSuffix(aside, suffix), error);
        if (error)
            return {false, aside, "cannot rename " + companion.string() + ": " + error.message()};
    }
    return {true, aside, {}};
}

}  // namespace engine

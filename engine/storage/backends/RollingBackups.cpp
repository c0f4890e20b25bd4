/*
 * Copies a live SQLite save into numbered files in a backups folder, prunes the old ones, and
 * finds the newest that still passes inspection. A worker thread wakes at a set interval, compares
 * the database's data_version with the value at the last backup, and makes a copy when they
 * differ; stopping it runs that check one last time. The mutex guards the stop flag and the error
 * list, while the connection and the change state belong to the thread from its start until it is
 * joined.
 */
#include "engine/storage/backends/RollingBackups.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

#include "engine/storage/backends/SaveFileInspection.h"
#include "engine/storage/backends/SqliteUtil.h"

namespace engine::sqlite_detail {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPartial = ".part";

bool Digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The companions go with their file because SQLite could take a log or journal left behind as
// belonging to the next database written under that name. Errors are dropped, so a file that is
// not there is no failure.
void RemoveWithCompanions(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (std::string_view suffix : kCompanions) fs::remove(WithSuffix(file, suffix), ignored);
}

}  // namespace

bool CopyDatabase(sqlite3* source, const fs::path& target, std::string* error) {
    const fs::path partial = WithSuffix(target, kPartial);
    RemoveWithCompanions(partial);
    // The message is built from the open handle before this closes it. SQLite usually hands out a
    // handle even when opening failed, so that path has to close it too; closing null does
    // nothing.
    const auto fail = [&](sqlite3* db, const std::string& what) {
        if (error) *error = what;
        sqlite3_close(db);
        RemoveWithCompanions(partial);
        return false;
    };
    sqlite3* copy = nullptr;
    int rc =
        sqlite3_open_v2(partial.c_str(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return fail(copy, "cannot create '" + partial.string() + "': " + Describe(copy, rc));
    // No journal and no syncs while the copy is made: a copy cut short by a crash or a power
    // cut fails the integrity check and is passed over, and the renaming is what makes a copy
    // count, so paying for syncs would buy nothing.
    Rows(copy, "PRAGMA journal_mode=OFF");
    Rows(copy, "PRAGMA synchronous=OFF");
    // The backup works on whole pages, so the application id and user_version in the database
    // header come along, and InspectSaveFile can recognise the copy.
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup)
        return fail(copy, "cannot copy the save: " + Describe(copy, sqlite3_errcode(copy)));
    // One step copies every page under one read snapshot, so the copy is consistent.
    rc = sqlite3_backup_step(backup, -1);
    // Finishing ends the backup's use of both connections, so it comes before the copy is used
    // further or closed. rc keeps the step's own code, and anything but SQLITE_DONE, a busy source
    // included, fails the copy.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return fail(copy, "copying the save failed: " + Describe(copy, rc));
    // The copy carries the save's log mode; a copy without a log is one file to keep.
    rc = Rows(copy, "PRAGMA journal_mode=DELETE");
    if (rc != SQLITE_OK)
        return fail(copy, "cannot finish '" + partial.string() + "': " + Describe(copy, rc));
    // Closed before the renaming, so SQLite is done with the file by the time it takes its final
    // name.
    rc = sqlite3_close(copy);
    if (rc != SQLITE_OK) return fail(nullptr, "cannot close '" + partial.string() + "'");
    std::error_code renameError;
    fs::rename(partial, target, renameError);
    if (renameError) {
        return fail(nullptr, "cannot rename '" + partial.string() + "' to '" + target.string() +
                                 "': " + renameError.message());
    }
    return true;
}

RollingBackups::RollingBackups(const fs::path& saveFile, int keep)
    : folder(saveFile.parent_path() / "backups"), stem(saveFile.stem().string()), keep(keep) {}

std::optional<long long> RollingBackups::Sequence(const fs::path& file) const {
    // <stem>-<8 digits>-<8 digits>-<6 digits>.db
    const std::string name = file.filename().string();
    const std::string prefix = stem + "-";
    // These 27 characters follow the prefix. The exact length keeps apart stems that begin alike:
    // with the stem "save", a backup of "save-2" also starts with "save-" but is two characters
    // too long.
    constexpr std::size_t kRest = 8 + 1 + 8 + 1 + 6 + 3;
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kRest) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    if (!Digits(rest.substr(0, 8)) || rest[8] != '-' || !Digits(rest.substr(9, 8)) ||
        rest[17] != '-' || !Digits(rest.substr(18, 6)) || rest.substr(24) != ".db")
        return std::nullopt;
    return std::stoll(std::string(rest.substr(0, 8)));
}

std::vector<fs::path> RollingBackups::List() const {
    std::vector<std::pair<long long, fs::path>> found;
    std::error_code error;
    // A folder that does not exist sets the error here and ends the loop at once, which gives an
    // empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (const auto sequence = Sequence(it->path())) found.emplace_back(*sequence, it->path());
    }
    // Pairs compare by sequence first and by path second, so two files with the same number still
    // come in a fixed order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<fs::path> files;
    for (auto& [sequence, path] : found) files.push_back(std::move(path));
    return files;
}

bool RollingBackups::Make(sqlite3* source, fs::path* made, std::string* error) {
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        if (error) *error = "cannot make '" + folder.string() + "': " + folderError.message();
        return false;
    }
    auto existing = List();
    // The front of the list has the highest number: after 00000007 comes 00000008, even when lower
    // ones have been pruned. The dereference holds because List takes in only files that Sequence
    // accepts.
    const long long next = existing.empty() ? 1 : *Sequence(existing.front()) + 1;
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%08lld", next % 100'000'000);
    const fs::path target = folder / (stem + "-" + sequence + "-" + UtcStamp() + ".db");
    if (!CopyDatabase(source, target, error)) return false;
    if (made) *made = target;
    existing.insert(existing.begin(), target);
    // The new copy counts towards keep: with keep 3 and three older files the list holds four, and
    // index 3, the oldest, goes. The floor of 1 spares the copy just made when keep is zero or
    // less. Pruning waits for a successful copy, so a failed one costs no old backup.
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 1)); i < existing.size(); ++i)
        RemoveWithCompanions(existing[i]);
    return true;
}

std::optional<fs::path> RollingBackups::NewestGood(std::vector<std::string>* skipped) const {
    // The search ends at the first file that passes, so older ones are not opened and the skipped
    // list names just the files newer than the one returned.
    for (const auto& file : List()) {
        std::string why;
        if (IsGoodSave(file, &why)) return file;
        if (skipped) skipped->push_back("'" + file.string() + "' (" + why + ")");
    }
    return std::nullopt;
}

void RollingBackups::RemoveLeftovers() const {
    std::error_code error;
    // Names are gathered first and removed afterwards, so the folder does not change under the
    // iterator. The search below also matches names that go on after ".db.part", such as the
    // journal of a partial copy.
    std::vector<fs::path> partial;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(stem + "-") && name.find(".db.part") != std::string::npos)
            partial.push_back(it->path());
    }
    for (const auto& file : partial) fs::remove(file, error);
}

BackupWorker::BackupWorker(const fs::path& saveFile, std::chrono::milliseconds interval, int keep)
    : file(saveFile), backups(saveFile, keep), interval(interval) {
    // Done before the thread starts, so it cannot delete a partial copy this worker is still
    // writing.
    backups.RemoveLeftovers();
    haveBackup = !backups.List().empty();
    // Opened here, before the store writes, so the first change is seen as one.
    int rc = OpenReadOnly(file, &db);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        // data_version moves when another connection commits, and its values can be compared only
        // within one connection. That is why the same handle stays open for the worker's whole
        // life.
        lastVersion = Single(db, "PRAGMA data_version", rc);
    }
    if (rc != SQLITE_OK) {
        Fail("no backups this session: cannot open '" + file.string() +
             "' for them: " + Describe(db, rc));
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    thread = std::thread([this] { Run(); });
}

BackupWorker::~BackupWorker() {
    // The thread uses db until it is joined, so the handle is closed after that.
    Stop();
    sqlite3_close(db);
}

void BackupWorker::Stop() {
    {
        // Setting the flag under the mutex keeps the change from falling between the thread's test
        // of it and its going to sleep, which would lose the wake-up. A second call finds nothing
        // to join.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

std::vector<std::string> BackupWorker::TakeErrors() {
    std::lock_guard lock(mutex);
    return std::exchange(errors, {});
}

void BackupWorker::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (wake.wait_for(lock, interval, [this] { return stopping; })) break;
        // Released during the copy so that Stop and TakeErrors need not wait for the mutex, and
        // because Fail locks it again on this thread, which a std::mutex does not allow while it
        // is held.
        lock.unlock();
        BackUpIfChanged(false);
        lock.lock();
    }
    lock.unlock();
    BackUpIfChanged(true);
}

void BackupWorker::BackUpIfChanged(bool last) {
    int rc = SQLITE_OK;
    const std::string version = Single(db, "PRAGMA data_version", rc);
    bool due = rc == SQLITE_OK && version != lastVersion;
    // A save that has never been backed up gets its first copy at quit even when this
    // session changed nothing, as long as there is something in it.
    if (!due && last && !haveBackup)
        due = Single(db, "SELECT EXISTS (SELECT 1 FROM entries)", rc, "0") == "1";
    if (!due) return;
    fs::path madeFile;
    std::string error;
    if (!backups.Make(db, &madeFile, &error)) return Fail("backup failed: " + error);
    // The version was read before the copy. A commit between the two is in the copy yet still
    // differs from lastVersion, so it costs one extra backup and no change is missed. A failed
    // copy returns above and leaves lastVersion alone, so the next check tries again.
    lastVersion = version;
    haveBackup = true;
    made.fetch_add(1, std::memory_order_release);
}

void BackupWorker::Fail(std::string text) {
    std::lock_guard lock(mutex);
    errors.push_back(std::move(text));
}

}  // namespace engine::sqlite_detail

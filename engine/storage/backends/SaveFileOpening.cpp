// Opening the save: what is at the path decides whether it is used, only read, set aside or
// recovered from a backup. Nothing here writes to a file before it is known to be ours.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/storage/backends/SaveFileInspection.h"
#include "engine/storage/backends/SqliteSaveStoreImpl.h"

namespace engine {

namespace fs = std::filesystem;
using namespace sqlite_detail;

namespace {

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Why we may not write there, or empty when we may. Root passes every permission check, so
// this is what the kernel will say, not what the mode bits suggest.
std::string NotWritable(const fs::path& path, const char* what) {
    // ENOENT counts as writable because a missing file can still be made; whether it may be made
    // is the folder's question, asked by a separate call. access() tests the real user's rights
    // and leaves its reason in errno, which the next line turns into text.
    if (access(path.c_str(), W_OK) == 0 || errno == ENOENT) return {};
    return std::string(what) + " may not be written: " + std::strerror(errno);
}

}  // namespace

// Every branch ends with `status` settled as Kept, ReadOnly or InMemory, either here or in the
// method it hands over to. The reasons not to write are gathered before the inspection, because
// the same verdict leads to a different action when the file, its folder or another process stands
// in the way.
void SqliteSaveStore::Impl::OpenWhatIsThere() {
    const std::string folderLocked =
        NotWritable(Folder(), ("its folder " + Quoted(Folder())).c_str());
    const std::string fileLocked = NotWritable(file, "the file");
    // Hold makes a lock file beside the save, so it is tried only where the folder accepts new
    // files.
    const std::string heldElsewhere = folderLocked.empty() ? Hold() : std::string();
    // The first reason found is the one reported: the file's own, then the folder's, then the
    // other process. A locked file in a locked folder is therefore explained by the file.
    const std::string locked = !fileLocked.empty()     ? fileLocked
                               : !folderLocked.empty() ? folderLocked
                                                       : heldElsewhere;

    const SaveFileVerdict verdict = InspectSaveFile(file);
    switch (verdict.kind) {
        case SaveFileKind::Missing:
            if (!folderLocked.empty() || !heldElsewhere.empty())
                return InMemory("cannot make a save at " + Quoted(file) + ": " + locked);
            // Has to run before the open below, which would make a new file right next to the old
            // log.
            SetAsideOrphanedLog();
            OpenReadWrite(false);
            return;
        case SaveFileKind::Empty:
            if (!locked.empty())
                return InMemory(Quoted(file) + " holds no save (" + verdict.why + ") and " +
                                locked + "; left it as it is");
            // An empty file beside a good backup is treated as lost progress, not as a fresh
            // start, so the backup is restored instead of a new table being made in it.
            if (RollingBackups(file, options.backupsKept).NewestGood(nullptr))
                return Recover(verdict.why);
            // A failed open has already written its own line and chosen another status, so the
            // warning is kept for success.
            if (OpenReadWrite(false)) {
                Say(LogLevel::Warning, "SaveStore: " + Quoted(file) + " holds no save (" +
                                           verdict.why +
                                           ") and there is no backup; a new game starts in it");
            }
            return;
        // The order matters: a log with a broken header is moved first, then the frames of a sound
        // one are counted and copied while SQLite has not yet touched it, and after the open that
        // count is compared with what SQLite accepted.
        case SaveFileKind::Ours: {
            if (!locked.empty()) return OpenReadOnly(locked);
            SetAsideDamagedLog();
            const long long held = KeepLog();
            // The second argument marks the file as holding progress, so a failed open falls back
            // to reading it before memory is considered.
            if (OpenReadWrite(false, true)) CheckLogRecovered(held);
            return;
        }
        case SaveFileKind::Legacy:
            if (!locked.empty()) return OpenReadOnly(locked);
            SetAsideDamagedLog();
            // The missing id is what makes OpenReadWrite stamp the file; its CREATE TABLE IF NOT
            // EXISTS leaves the old table and rows alone. The first argument changes nothing but
            // the wording of an error.
            if (const long long held = KeepLog(); OpenReadWrite(true, true)) {
                CheckLogRecovered(held);
                // Goes straight to the log and not through Say, so it does not become the opening
                // line.
                log.Info("SaveStore: " + Quoted(file) +
                         " is a save from before saves were marked; marked it as this game's");
            }
            return;
        case SaveFileKind::Newer:
            // Applies even when nothing is locked: an older game must not write to a layout it
            // does not know.
            return OpenReadOnly(verdict.why);
        case SaveFileKind::Foreign:
            // A lock on the file itself is not passed on, because renaming needs rights on the
            // folder and not on the file.
            return SetAsideForeign(verdict.why,
                                   !folderLocked.empty() ? folderLocked : heldElsewhere);
        case SaveFileKind::Damaged:
            return Recover(verdict.why, locked);
        case SaveFileKind::NotAFile:
        case SaveFileKind::Unreadable:
            return InMemory(Quoted(file) + " cannot be used as a save (" + verdict.why +
                            "); left it as it is");
    }
}

// Takes an advisory lock on a file beside the save, so two processes do not write the same
// progress. The result is empty when the lock is ours or cannot be had at all, and names the
// holder when another process has it. The kernel drops the lock when the descriptor closes, even
// if the process is killed, so a leftover lock file blocks nobody.
std::string SqliteSaveStore::Impl::Hold() {
    const fs::path lockFile = WithSuffix(file, "-lock");
    holdFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (holdFd < 0) return {};  // nothing to hold by; the file's own checks still apply
    // LOCK_NB makes this return at once instead of waiting for the other process to quit.
    if (flock(holdFd, LOCK_EX | LOCK_NB) == 0) {
        // Who holds it, for the other program's line; a full disk may refuse the digits.
        const std::string pid = std::to_string(getpid()) + "\n";
        // Emptied first, or a shorter number would keep the tail of a longer one: writing 912 and
        // a line break over 10345 would leave a stray 5 on a second line.
        if (ftruncate(holdFd, 0) == 0) (void)!pwrite(holdFd, pid.data(), pid.size(), 0);
        return {};
    }
    // Saved before pread and close, which may overwrite errno.
    const int error = errno;
    char text[32] = {};
    const ssize_t count = pread(holdFd, text, sizeof text - 1, 0);
    ::close(holdFd);
    holdFd = -1;
    // Other errors, such as a file system without flock, say nothing about a second player and do
    // not stop the save from being used.
    if (error != EWOULDBLOCK) return {};
    std::string who = "another program plays this save";
    // The last byte is the line break Hold wrote, so five bytes read give a four-digit number. One
    // byte or none means the holder has not written its number, and the text goes without it.
    if (count > 1)
        who += " (process " + std::string(text, static_cast<std::size_t>(count) - 1) + ")";
    return who;
}

// Opens or creates the file, sets the log and sync modes, stamps the id and table where they are
// lacking, then prepares the statements. On false the store is already usable in another way,
// read-only or in memory, so callers just return without a second fallback.
bool SqliteSaveStore::Impl::OpenReadWrite(bool adopt, bool ours) {
    const auto fail = [&](const std::string& what, int rc) {
        // The text is made before Close, which drops the connection it is taken from.
        const std::string why = what + ": " + Describe(db, rc);
        Close();
        // A save of ours that cannot be written now (a full disk) is still the player's
        // progress: play it read-only rather than a new game.
        if (ours) {
            OpenReadOnly("it cannot be written now (" + why + ")");
            // If reading failed as well, OpenReadOnly has already gone to memory; the call below
            // repeats that so the opening line names the failed write.
            if (status == SaveFileStatus::ReadOnly) return false;
        }
        InMemory("cannot open " + Quoted(file) + " (" + why + ")");
        return false;
    };
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at
    // once; the checkpointer opens its own. Even a failed open can leave a handle behind, which
    // fail closes.
    int rc = sqlite3_open_v2(
        file.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    if (rc != SQLITE_OK) return fail("open", rc);
    // Closing checkpoints by default; a file we end up rejecting must not be written to.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite keeps the pointer to `busy`, so that member has to outlive the connection.
    sqlite3_busy_handler(db, OnBusy, &busy);
    // SQLite may open a write-protected file read-only and still return SQLITE_OK, so success
    // alone does not prove that sets will work.
    if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
        OpenReadOnly("SQLite opened it for reading only");
        return false;
    }

    // Small pages for a new file: a set rewrites one page, and a quarter of the bytes to
    // write and to sync makes commits and checkpoints faster. A file that has content
    // keeps the size it was made with.
    if ((rc = Rows(db, "PRAGMA page_size=1024")) != SQLITE_OK) return fail("page size", rc);
    std::vector<std::string> mode;
    if ((rc = Rows(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail("log mode", rc);
    wal = !mode.empty() && mode[0] == "wal";
    if (!wal) {
        log.Warning("SaveStore: " + Quoted(file) +
                    " cannot use a write-ahead log here; every set syncs the disk");
    }
    // In WAL mode NORMAL syncs only at checkpoints. A commit is complete once its pages
    // are written to the log, and the operating system keeps written pages when the
    // process is killed, so an acknowledged set survives a kill (only a power cut can
    // take the last few). Without a WAL, FULL is what keeps that promise.
    rc = Rows(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return fail("sync mode", rc);

    // The table and the marks go in together, so no file has our table without our id.
    const auto id = std::stoll(Single(db, "PRAGMA application_id", rc, "0"));
    const auto version = std::stoll(Single(db, "PRAGMA user_version", rc, "0"));
    const bool hasTable =
        Single(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", rc) == "1";
    if (id != kApplicationId || version < kSchemaVersion || !hasTable) {
        const std::string stamp = std::string("BEGIN IMMEDIATE; ") + kSchema +
                                  "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                  "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                  "; COMMIT";
        rc = sqlite3_exec(db, stamp.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // sqlite3_exec stops at the first statement that fails, which can leave the
            // transaction open. If BEGIN itself failed there is nothing to roll back and the error
            // here is ignored.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(adopt ? "marking it as ours" : "creating the table", rc);
        }
    }

    std::vector<std::string> pageSize;
    if (Rows(db, "PRAGMA page_size", &pageSize) == SQLITE_OK && !pageSize.empty()) {
        // The log file itself is cut back to its bound whenever the log restarts.
        const long long frameBytes = std::stoll(pageSize[0]) + 24;
        // A frame is a page plus its 24-byte header, and the log starts with 32 bytes of its own.
        // With pages of 1024 bytes and restartPages at 1000 the bound is 1048 * 1000 + 32 =
        // 1048032 bytes.
        const std::string limit =
            "PRAGMA journal_size_limit=" + std::to_string(frameBytes * options.restartPages + 32);
        Rows(db, limit.c_str());
    }

    // Prepared after the stamp because SQLite looks the table up while compiling; on a new file
    // these would fail any earlier.
    for (auto [statement, sql] : {
             std::pair{&get, "SELECT kind, value FROM entries WHERE key = ?1"},
             std::pair{&set,
                       "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, "
                       "value = excluded.value"},
             std::pair{&has, "SELECT 1 FROM entries WHERE key = ?1"},
             std::pair{&erase, "DELETE FROM entries WHERE key = ?1"},
             std::pair{&begin, "BEGIN IMMEDIATE"},
             std::pair{&commit, "COMMIT"},
         }) {
        if ((rc = statement->Prepare(db, sql)) != SQLITE_OK) return fail("prepare", rc);
    }
    // The file is accepted now, so closing may checkpoint again. Kept is also what lets the
    // constructor start the checkpointer and the backups.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    status = SaveFileStatus::Kept;
    return true;
}

// Loads all entries into memory, and from then on gets and sets use that copy. The connection
// stays open on success, so BackupTo and IntegrityCheck still reach the file.
void SqliteSaveStore::Impl::OpenReadOnly(const std::string& why) {
    std::string note;
    // Fully qualified because the member of the same name hides the free function.
    int rc = ::engine::sqlite_detail::OpenReadOnly(file, &db, &note);
    std::vector<SaveEntry> entries;
    if (rc == SQLITE_OK) rc = ReadEntries(db, entries);
    if (rc != SQLITE_OK) {
        const std::string error = Describe(db, rc);
        Close();
        return InMemory("cannot read " + Quoted(file) + " (" + why + "; " + error + ")");
    }
    LoadIntoMemory(entries);
    status = SaveFileStatus::ReadOnly;
    Say(LogLevel::Warning, "SaveStore: " + Quoted(file) + " is read-only (" + why +
                               "); its progress is loaded, but changes cannot be kept "
                               "after this session" +
                               (note.empty() ? "" : "; " + note));
}

void SqliteSaveStore::Impl::SetAsideForeign(const std::string& why,
                                            const std::string& folderLocked) {
    const std::string what = Quoted(file) + " is not a save of this game: " + why;
    if (!folderLocked.empty())
        return InMemory(what +
                        "; left it unchanged, and no save can be made beside it: " + folderLocked);
    const SetAsideResult moved = SetAside(file, "foreign");
    // Without a free path nothing may be opened there, or the new game would be written into the
    // other program's file.
    if (!moved.ok) return InMemory(what + "; left it unchanged (" + moved.error + ")");
    if (OpenReadWrite(false)) {
        Say(LogLevel::Error, "SaveStore: " + what + "; renamed it, unchanged, to " +
                                 Quoted(moved.aside) + " and started a new game");
    }
}

// Looks for the backup before touching anything, then takes one of two ways: where the file may
// not be changed, the backup is played from memory; otherwise the file is moved aside and the
// backup copied into its place.
void SqliteSaveStore::Impl::Recover(const std::string& why, const std::string& locked) {
    const std::string what = Quoted(file) + " cannot be read as a save: " + why;
    const RollingBackups rolling(file, options.backupsKept);
    std::vector<std::string> skipped;
    const auto backup = rolling.NewestGood(&skipped);
    const std::string skippedNote = skipped.empty()
                                        ? ""
                                        : " (passed over " + std::to_string(skipped.size()) +
                                              " damaged: " + Joined(skipped) + ")";

    if (!locked.empty()) {
        // It may not be changed here, so it stays where it is; play what can be read.
        if (backup) {
            sqlite3* source = nullptr;
            std::vector<SaveEntry> entries;
            const int rc = ::engine::sqlite_detail::OpenReadOnly(*backup, &source);
            const bool read = rc == SQLITE_OK && ReadEntries(source, entries) == SQLITE_OK;
            // Runs whether or not the open worked; sqlite3_close accepts a null pointer.
            sqlite3_close(source);
            if (read) {
                LoadIntoMemory(entries);
                status = SaveFileStatus::ReadOnly;
                Say(LogLevel::Error, "SaveStore: " + what + " and " + locked +
                                         "; left it as it is and loaded the backup " +
                                         Quoted(*backup) + skippedNote +
                                         ", but changes cannot be kept after this session");
                return;
            }
        }
        return InMemory(what + " and " + locked + "; left it as it is");
    }

    // Moves the companions too, so that the old log cannot be replayed into the restored copy.
    const SetAsideResult moved = SetAside(file, "broken");
    if (!moved.ok) return InMemory(what + " and could not be moved aside (" + moved.error + ")");
    const std::string movedNote = "; moved it to " + Quoted(moved.aside);
    std::string restoreError;
    if (backup) {
        sqlite3* source = nullptr;
        const int rc = ::engine::sqlite_detail::OpenReadOnly(*backup, &source);
        const bool copied = rc == SQLITE_OK && CopyDatabase(source, file, &restoreError);
        // Read from `source` before it is closed below.
        if (rc != SQLITE_OK) restoreError = Describe(source, rc);
        sqlite3_close(source);
        if (copied) {
            if (OpenReadWrite(false)) {
                Say(LogLevel::Error, "SaveStore: " + what + movedNote +
                                         " and restored the newest good backup " + Quoted(*backup) +
                                         skippedNote);
            }
            return;
        }
    }
    // Reached without a backup or when copying it failed; `restoreError` then tells the two apart
    // in the log line.
    if (!OpenReadWrite(false)) return;
    std::string instead;
    if (backup) {
        instead = "; restoring the backup " + Quoted(*backup) + " failed (" + restoreError + ")";
    } else if (!skipped.empty()) {
        instead = "; no backup is sound" + skippedNote;
    } else {
        instead = "; there is no backup";
    }
    Say(LogLevel::Error, "SaveStore: " + what + movedNote + instead + ", so a new game starts");
}

void SqliteSaveStore::Impl::SetAsideDamagedLog() {
    // SQLite ignores a log with a broken header and then overwrites it: keep it instead.
    const std::string damage = WalHeaderDamage(WithSuffix(file, "-wal"));
    if (damage.empty()) return;
    const SetAsideResult moved = SetAsideLog(file);
    if (!moved.ok) return;
    Say(LogLevel::Warning, "SaveStore: " + Quoted(file) + ": " + damage + "; moved it to " +
                               Quoted(WithSuffix(moved.aside, "-wal")) +
                               " and loaded the save from the file alone");
}

// Copies the log before SQLite opens it and returns its number of committed frames. The count is
// returned even when the copy fails, so CheckLogRecovered can still notice a loss.
long long SqliteSaveStore::Impl::KeepLog() {
    constexpr std::size_t kKept = 3;
    const fs::path wal = WithSuffix(file, "-wal");
    const long long held = WalFrames(wal);
    if (held == 0) return 0;
    const std::string prefix = file.filename().string() + ".wal-kept-";
    std::string name = prefix + UtcStamp();
    std::error_code error;
    // A name already in use gets -2, then -3, so two starts within one stamp do not overwrite each
    // other's copy.
    for (int n = 2; fs::exists(Folder() / name, error); ++n)
        name = prefix + UtcStamp() + "-" + std::to_string(n);
    keptLog = Folder() / name;
    if (!fs::copy_file(wal, keptLog, error)) {
        log.Warning("SaveStore: could not keep a copy of the log " + Quoted(wal) + ": " +
                    error.message());
        keptLog.clear();
        return held;
    }
    // Rotating: the stamps sort by time, so the oldest go first.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(Folder(), error))
        if (entry.path().filename().string().starts_with(prefix)) kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    // Adding to `i` instead of subtracting from the size avoids unsigned wrap when there are fewer
    // than three. With five copies, 0 and 1 are removed and the newest three stay, the one just
    // made among them.
    for (std::size_t i = 0; i + kKept < kept.size(); ++i) fs::remove(kept[i], error);
    return held;
}

// A passive checkpoint waits for nobody and reports how many frames SQLite sees in the log. If 12
// were counted before the open and 9 are reported, SQLite stopped at a damaged frame and the
// warning is given. Outside WAL mode there is no such count.
void SqliteSaveStore::Impl::CheckLogRecovered(long long held) {
    if (held == 0 || !wal) return;
    int frames = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied) !=
        SQLITE_OK)
        return;
    if (frames >= held) return;
    Say(LogLevel::Warning, "SaveStore: " + Quoted(file) + ": its log held " + std::to_string(held) +
                               " frames but only " + std::to_string(frames) +
                               " could be read (the rest are damaged); the changes after them "
                               "are lost, a copy of the log is kept as " +
                               Quoted(keptLog));
}

void SqliteSaveStore::Impl::SetAsideOrphanedLog() {
    std::error_code error;
    bool any = false;
    for (std::string_view suffix : kCompanions) any |= fs::exists(WithSuffix(file, suffix), error);
    if (!any) return;
    const SetAsideResult moved = SetAside(file, "orphaned");
    if (moved.ok) {
        Say(LogLevel::Warning, "SaveStore: " + Quoted(file) +
                                   " is missing but its log files were left behind; moved "
                                   "them aside as " +
                                   Quoted(moved.aside) + "-* so a new save starts clean");
    }
}

// Setting `memory` is what switches the store over: the public gets and sets test it before they
// look at the database.
void SqliteSaveStore::Impl::LoadIntoMemory(const std::vector<SaveEntry>& entries) {
    memory = std::make_unique<MemorySaveStore>();
    for (const auto& entry : entries) {
        if (const auto* text = std::get_if<std::string>(&entry.value)) {
            memory->SetString(entry.key, *text);
        } else {
            memory->SetInt(entry.key, std::get<int>(entry.value));
        }
    }
}

// Starts with an empty store, dropping whatever an earlier attempt had loaded, and closes the
// database so that nothing reaches the file afterwards.
void SqliteSaveStore::Impl::InMemory(const std::string& reason) {
    Close();
    Say(LogLevel::Error, "SaveStore: " + reason + "; progress is kept in memory for this session");
    memory = std::make_unique<MemorySaveStore>();
    status = SaveFileStatus::InMemory;
}

void SqliteSaveStore::Impl::Say(LogLevel level, const std::string& text) {
    log.Write(level, text);
    // Overwritten by each call, so OpeningLine gives the last thing said while opening.
    opening = LogLine{level, text};
}

}  // namespace engine

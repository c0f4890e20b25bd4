/*
 * Serves gets and sets from SQLite through prepared statements, or from a memory store when
 * opening the file settled on that. A set outside a scope commits on its own; inside one it is
 * recorded and applied in a transaction that begins with the first change and ends with the
 * outermost scope. Values whose write or commit failed wait in `unsaved`, which gets consult
 * before the database and the next transaction writes again. Checkpoints and backups run in the
 * background, and their errors are logged from the calls made here. Shutdown has to finish the
 * writes, stop both workers and only then close the connection.
 */
#include "engine/storage/backends/SqliteSaveStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/UserData.h"
#include "engine/storage/backends/SaveFileInspection.h"
#include "engine/storage/backends/SqliteSaveStoreImpl.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using namespace sqlite_detail;

// Expects the kind in column 0, as the `get` statement selects it. A NULL there gives a null
// pointer and matches no kind.
bool HasKind(sqlite3_stmt* row, const char* kind) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text && std::strcmp(text, kind) == 0;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace

SqliteSaveStore::Impl::Impl(fs::path path, Log& logRef, SqliteSaveStoreOptions optionsValue)
    : log(logRef), file(std::move(path)), options(optionsValue) {
    busy.timeout = options.busyTimeout;
    std::error_code ignored;
    // A failure is not reported here; it shows up when the file cannot be opened, and the store
    // then falls back to memory.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
    OpenWhatIsThere();
    // The other two states have no connection that may write, so neither worker has anything to
    // do.
    if (status == SaveFileStatus::Kept) {
        StartCheckpointer();
        if (options.backupsKept > 0) {
            backups =
                std::make_unique<BackupWorker>(file, options.backupInterval, options.backupsKept);
            ReportBackground();
        }
    }
}

SqliteSaveStore::Impl::~Impl() {
    // A scope left open by a programming error still commits: its sets were announced.
    if (depth > 0) {
        // However deep the nesting was, End now counts down to zero and commits; at a depth of 3
        // it would otherwise just return.
        depth = 1;
        End();
    }
    // One last try for what a full disk kept out of the file.
    if (!unsaved.empty() && db) {
        // Begins a scope with no set of its own: BeforeWrite opens the transaction and applies
        // what is waiting, and End commits it. This also retries the sets of the scope closed just
        // above if its commit failed.
        Begin();
        BeforeWrite();
        End();
    }
    if (backups) {
        backups->Stop();
        // After Stop, so that errors from the last backup still reach the log.
        ReportBackground();
        backups.reset();
    }
    // The hook holds a bare pointer to the checkpointer, so it is removed before the object goes.
    if (db) sqlite3_wal_hook(db, nullptr, nullptr);
    checkpointer.reset();
    // Leaves a single self-contained file behind after a clean shutdown.
    if (db && status == SaveFileStatus::Kept)
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    Close();
    // The next program may have the save now.
    if (holdFd >= 0) ::close(holdFd);
}

// Statements go first because sqlite3_close refuses a connection that still has some. Closing a
// null connection does nothing, so this may run again after the store has gone to memory.
void SqliteSaveStore::Impl::Close() {
    for (Statement* statement : {&get, &set, &has, &erase, &begin, &commit}) statement->Finalize();
    sqlite3_close(db);
    db = nullptr;
}

// Gives the checkpointer a connection of its own, as the main one was opened without a mutex. If
// that fails the store still works, with checkpoints made by SQLite during commits.
void SqliteSaveStore::Impl::StartCheckpointer() {
    if (!wal) return;
    // Without the thread, SQLite's own checkpoints inside some sets keep the log bounded.
    const auto withoutThread = [&](sqlite3* connection, const std::string& reason) {
        log.Warning("SaveStore: no background checkpoints (" + reason +
                    "); sets will checkpoint now and then");
        sqlite3_close(connection);
        sqlite3_wal_autocheckpoint(db, options.checkpointPages);
    };
    sqlite3* connection = nullptr;
    // No CREATE flag: the file was opened a moment ago, and a vanished one must not be replaced by
    // an empty database.
    int rc = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // The connection running a checkpoint decides its disk syncs.
    if (rc == SQLITE_OK) rc = Rows(connection, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return withoutThread(connection, Describe(connection, rc));
    try {
        checkpointer = std::make_unique<Checkpointer>(connection, options);
    } catch (const std::system_error& error) {
        // Thrown when the system cannot start a thread; the connection is closed in withoutThread.
        return withoutThread(connection, error.what());
    }
    // Replaces SQLite's automatic checkpoint, which would run inside the committing set.
    sqlite3_wal_hook(db, &Checkpointer::OnCommit, checkpointer.get());
}

// Runs before each change. Outside a scope it leaves the set to commit by itself; inside one it
// opens the transaction at the first change. AwaitRestart is called while none of our transactions
// is open, since an open one would keep the log from restarting.
void SqliteSaveStore::Impl::BeforeWrite() {
    ReportBackground();
    if (depth == 0) {
        if (checkpointer) checkpointer->AwaitRestart();
        return;
    }
    // BEGIN is tried once per scope. After a failure the remaining sets are written singly instead
    // of repeating the attempt, and the error, for each.
    if (open || beginFailed) return;
    // The transaction starts with the scope's first change, so a scope that only reads (a
    // purchase refused for want of money) takes no write lock and writes nothing.
    if (checkpointer) checkpointer->AwaitRestart();
    {
        Use use(begin);
        if (const int rc = use.Step(); rc != SQLITE_DONE) {
            beginFailed = true;
            log.Error("SaveStore: cannot begin a transaction in " + Quoted(file) + ": " +
                      Describe(db, rc) + "; each set in this scope is written on its own");
            return;
        }
    }
    open = true;
    // What an earlier commit failed to write goes first, so this one's own sets win.
    for (const auto& [key, value] : unsaved)
        if (!Apply(key, value ? &*value : nullptr)) changeFailed = true;
}

// A null value means delete, and deleting a key that is not there counts as success. Inside a
// transaction a false result must lead to changeFailed, which makes End roll back.
bool SqliteSaveStore::Impl::Apply(std::string_view key, const SaveValue* value) {
    if (!value) {
        Use use(erase);
        use.Text(1, key);
        if (const int rc = use.Step(); rc != SQLITE_DONE) {
            Failed("delete", key, rc);
            return false;
        }
        return true;
    }
    Use use(set);
    use.Text(1, key);
    if (const auto* text = std::get_if<std::string>(value)) {
        use.Text(2, kKindString);
        use.Text(3, *text);
    } else {
        use.Text(2, kKindInt);
        use.Integer(3, std::get<int>(*value));
    }
    if (const int rc = use.Step(); rc != SQLITE_DONE) {
        Failed("write", key, rc);
        return false;
    }
    return true;
}

// Keeps a copy of each change so that End can rescue it after a rollback. `changeCount` is the
// real length, not the vector's size: after a scope of three sets, a scope of one reuses slot 0
// while slots 1 and 2 hold old data.
void SqliteSaveStore::Impl::Record(std::string_view key, const SaveValue* value) {
    if (changeCount == changes.size()) changes.emplace_back();
    Change& change = changes[changeCount++];
    change.key.assign(key);
    change.erased = value == nullptr;
    // An erased slot may still contain an old value, so `erased` has to be read before `value`.
    if (!value) return;
    if (const auto* text = std::get_if<std::string>(value)) {
        // Assigning into the string already there reuses its buffer.
        if (auto* held = std::get_if<std::string>(&change.value)) {
            held->assign(*text);
        } else {
            change.value = *text;
        }
    } else {
        change.value = std::get<int>(*value);
    }
}

void SqliteSaveStore::Impl::KeepUnsaved(std::string_view key, const SaveValue* value) {
    auto found = unsaved.find(key);
    // The empty optional stands for a delete that waits to be written, which differs from having
    // no entry.
    if (found == unsaved.end()) found = unsaved.emplace(std::string(key), std::nullopt).first;
    if (value) {
        found->second = *value;
    } else {
        found->second.reset();
    }
}

// Has three answers: null when nothing waits for the key, a pointer to an empty optional when a
// delete waits, and a pointer to the value otherwise. The pointer leads into `unsaved` and ends
// with the entry.
const std::optional<SaveValue>* SqliteSaveStore::Impl::Unsaved(std::string_view key) const {
    if (unsaved.empty()) return nullptr;
    const auto found = unsaved.find(key);
    return found == unsaved.end() ? nullptr : &found->second;
}

void SqliteSaveStore::Impl::ReportBackground() {
    if (checkpointer) {
        if (std::string error = checkpointer->TakeError(); !error.empty()) {
            log.Warning("SaveStore: " + error);
        }
    }
    if (backups) {
        for (const auto& error : backups->TakeErrors())
            log.Warning("SaveStore: " + Quoted(file) + ": " + error);
    }
}

void SqliteSaveStore::Impl::Failed(const char* action, std::string_view key, int rc) {
    log.Error("SaveStore: failed to " + std::string(action) + " '" + std::string(key) +
              "': " + Describe(db, rc));
}

// Logs the first refused change of a read-only session and no more. A store in memory stays quiet
// here, as its opening line has already told.
void SqliteSaveStore::Impl::Refuse(std::string_view key) {
    if (status != SaveFileStatus::ReadOnly || refusedOnce) return;
    refusedOnce = true;
    log.Error("SaveStore: cannot write '" + std::string(key) + "' to read-only " + Quoted(file) +
              "; this and later changes are kept in memory for this session only");
}

// The row belongs to the statement held by `use`, so the caller must keep `use` alive while
// reading columns. A read error is logged and then looks like a missing key.
sqlite3_stmt* SqliteSaveStore::Impl::Find(Use& use, std::string_view key) {
    ReportBackground();
    use.Text(1, key);
    const int rc = use.Step();
    if (rc == SQLITE_ROW) return use.get();
    if (rc != SQLITE_DONE) Failed("read", key, rc);
    return nullptr;
}

void SqliteSaveStore::Impl::Begin() {
    ++depth;
}

void SqliteSaveStore::Impl::End() noexcept {
    assert(depth > 0 && "EndTransaction without BeginTransaction");
    // Inner scopes just count down; the outermost one commits for all of them.
    if (depth == 0 || --depth > 0) return;
    // The flags and the count are reset before the early return, so a scope that began no
    // transaction leaves nothing over for the next.
    beginFailed = false;
    const std::size_t count = std::exchange(changeCount, 0);
    const bool failedChange = std::exchange(changeFailed, false);
    if (!open) return;
    open = false;
    int rc = SQLITE_OK;
    if (!failedChange) {
        Use use(commit);
        rc = use.Step();
        if (rc == SQLITE_DONE) {
            unsaved.clear();
            return;
        }
    }
    // All of the action or none of it: a part would store a price paid for a level not held.
    const std::string why = failedChange ? "one of its changes failed" : Describe(db, rc);
    // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is then
    // on again, and a second ROLLBACK would fail.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    try {
        // In the order they were made, so the last set of a key wins: gold = 5 followed by gold =
        // 3 leaves 3 waiting.
        for (std::size_t i = 0; i < count; ++i) {
            const Change& change = changes[i];
            KeepUnsaved(change.key, change.erased ? nullptr : &change.value);
        }
    } catch (const std::bad_alloc&) {
        log.Error("SaveStore: out of memory keeping the sets of one action; they are lost");
        return;
    }
    log.Error("SaveStore: failed to commit the sets of one action to " + Quoted(file) + ": " + why +
              "; the game keeps them and the next commit writes them again");
}

void SqliteSaveStore::Impl::Put(std::string_view key, const SaveValue* value) {
    if (depth == 0 && !unsaved.empty()) {
        // Changes are waiting for a commit: this set becomes that commit.
        Begin();
        Put(key, value);
        End();
        return;
    }
    BeforeWrite();
    if (depth > 0 && open) {
        // Recorded before it is applied, so a change that fails is among those End keeps.
        Record(key, value);
        if (!Apply(key, value)) changeFailed = true;
        return;
    }
    // Reached outside a scope or after a failed BEGIN, where the statement is its own commit and a
    // failure concerns this one key.
    if (!Apply(key, value)) KeepUnsaved(key, value);
}

SqliteSaveStore::SqliteSaveStore(fs::path file, Log& log, SqliteSaveStoreOptions options)
    : impl(std::make_unique<Impl>(std::move(file), log, options)) {}

SqliteSaveStore::~SqliteSaveStore() = default;

fs::path SqliteSaveStore::DefaultPath(const fs::path& folder) {
    return folder / "save.db";
}

std::string SqliteSaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (impl->memory) return impl->memory->GetString(key, defaultValue);
    if (const auto* unsaved = impl->Unsaved(key)) {
        // A waiting delete and a waiting value of the other kind both give the default, as the
        // database would.
        const auto* text = *unsaved ? std::get_if<std::string>(&**unsaved) : nullptr;
        return text ? *text : std::string(defaultValue);
    }
    Use use(impl->get);
    sqlite3_stmt* row = impl->Find(use, key);
    if (!row || !HasKind(row, kKindString)) return std::string(defaultValue);
    return ColumnBytes(row, 1);
}

void SqliteSaveStore::SetString(std::string_view key, std::string_view value) {
    if (impl->memory) {
        impl->Refuse(key);
        return impl->memory->SetString(key, value);
    }
    // `text` has to hold a string at this point, or std::get throws. Assigning into it reuses its
    // buffer from one set to the next.
    std::get<std::string>(impl->text).assign(value);
    impl->Put(key, &impl->text);
}

int SqliteSaveStore::GetInt(std::string_view key, int defaultValue) {
    if (impl->memory) return impl->memory->GetInt(key, defaultValue);
    if (const auto* unsaved = impl->Unsaved(key)) {
        const auto* number = *unsaved ? std::get_if<int>(&**unsaved) : nullptr;
        return number ? *number : defaultValue;
    }
    Use use(impl->get);
    sqlite3_stmt* row = impl->Find(use, key);
    // The value column has no declared type, so a row marked as an int could still hold something
    // else; the stored type is checked as well.
    if (!row || !HasKind(row, kKindInt) || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    // SQLite integers have 64 bits. A stored 2147483648 gives the default here instead of wrapping
    // to a negative number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

void SqliteSaveStore::SetInt(std::string_view key, int value) {
    if (impl->memory) {
        impl->Refuse(key);
        return impl->memory->SetInt(key, value);
    }
    impl->number = value;
    impl->Put(key, &impl->number);
}

bool SqliteSaveStore::HasKey(std::string_view key) {
    if (impl->memory) return impl->memory->HasKey(key);
    // A waiting delete counts as absent even while the row is still in the file.
    if (const auto* unsaved = impl->Unsaved(key)) return unsaved->has_value();
    Use use(impl->has);
    return impl->Find(use, key) != nullptr;
}

void SqliteSaveStore::DeleteKey(std::string_view key) {
    if (impl->memory) {
        impl->Refuse(key);
        return impl->memory->DeleteKey(key);
    }
    impl->Put(key, nullptr);
}

// An empty optional means the table could not be read; an empty list means it holds no entries.
std::optional<std::vector<SaveEntry>> SqliteSaveStore::Entries() {
    if (impl->memory) return impl->memory->Entries();
    impl->ReportBackground();
    std::vector<SaveEntry> entries;
    int skipped = 0;
    if (const int rc = ReadEntries(impl->db, entries, &skipped); rc != SQLITE_OK) {
        // Failed quotes its second argument, so the path stands in for a key and the line names
        // the file.
        impl->Failed("list the keys of", impl->file.string(), rc);
        return std::nullopt;
    }
    if (!impl->unsaved.empty()) {
        // Lays the waiting changes over the rows read. std::map orders the keys by byte value, as
        // SQLite's default collation does, so the merged list stays in key order.
        std::map<std::string, SaveValue, std::less<>> merged;
        for (auto& entry : entries) merged.insert_or_assign(std::move(entry.key), entry.value);
        for (const auto& [key, value] : impl->unsaved) {
            if (value) {
                merged.insert_or_assign(key, *value);
            } else if (const auto found = merged.find(key); found != merged.end()) {
                merged.erase(found);
            }
        }
        entries.clear();
        for (auto& [key, value] : merged) entries.push_back({key, std::move(value)});
    }
    if (skipped > 0) {
        impl->log.Warning("SaveStore: " + Quoted(impl->file) + " holds " + std::to_string(skipped) +
                          " entries of no known kind; they are left out of the list");
    }
    return entries;
}

void SqliteSaveStore::CopyValue(std::string_view key, std::string_view copyKey) {
    if (impl->memory || impl->Unsaved(key)) return SaveStore::CopyValue(key, copyKey);
    std::string bytes;
    {
        Use use(impl->get);
        sqlite3_stmt* row = impl->Find(use, key);
        if (!row) return;
        // The bytes as stored: text and blobs as they are, a number or NULL as SQLite writes
        // it out. A blob read as a blob, so no conversion touches it.
        if (sqlite3_column_type(row, 1) == SQLITE_BLOB) {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, 1));
            // SQLite returns a null pointer for a blob of zero length; the size is then 0 and the
            // copy is empty.
            bytes.assign(blob ? blob : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        } else {
            bytes = ColumnBytes(row, 1);
        }
    }
    SetString(copyKey, bytes);
}

void SqliteSaveStore::BeginTransaction() {
    if (impl->memory) return impl->memory->BeginTransaction();
    impl->Begin();
}

void SqliteSaveStore::EndTransaction() noexcept {
    if (impl->memory) return impl->memory->EndTransaction();
    impl->End();
}

bool SqliteSaveStore::BackupTo(const fs::path& target, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!impl->db) return fail("there is no save file: the progress lives in memory");
    // Any open scope refuses the backup, even one that has changed nothing yet, so a half-finished
    // action is not copied.
    if (impl->depth > 0) return fail("a transaction scope is open");
    std::error_code folderError;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), folderError);
    if (folderError) return fail(folderError.message());
    return CopyDatabase(impl->db, target, error);
}

std::string SqliteSaveStore::IntegrityCheck() {
    if (!impl->db) return "no file: values are kept in memory";
    std::vector<std::string> findings;
    // A sound database answers with the single row "ok"; if the check itself cannot run, its error
    // is added to the findings.
    if (const int rc = Rows(impl->db, "PRAGMA integrity_check", &findings); rc != SQLITE_OK) {
        findings.push_back(Describe(impl->db, rc));
    }
    return Joined(findings);
}

SaveFileStatus SqliteSaveStore::Status() const {
    return impl->status;
}

// Empty when opening had nothing to tell, as with a sound save that opened for writing.
const std::optional<LogLine>& SqliteSaveStore::OpeningLine() const {
    return impl->opening;
}

const fs::path& SqliteSaveStore::File() const {
    return impl->file;
}

fs::path SqliteSaveStore::BackupFolder() const {
    return RollingBackups(impl->file, impl->options.backupsKept).Folder();
}

}  // namespace engine

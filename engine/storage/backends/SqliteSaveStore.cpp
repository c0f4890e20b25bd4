#include "engine/storage/backends/SqliteSaveStore.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/backends/WalCheckpointer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using sqlite_detail::BusyWait;
using sqlite_detail::Checkpointer;
using sqlite_detail::OnBusy;

// WITHOUT ROWID keeps key and value in one b-tree, so a set of a short value dirties one page
// and the log grows by one page per set. `value` has no declared type so integers stay
// integers and text stays text; `kind` is what the reads trust.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kKindString = "string";
constexpr const char* kKindInt = "int";

bool MeansDamaged(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return message ? message : sqlite3_errstr(rc);
}

// Runs a statement of our own text (never caller values) and collects its first column.
int Rows(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows->emplace_back(text ? text : "");
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows) {
        if (!text.empty()) text += '\n';
        text += row;
    }
    return text;
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    }
    void Finalize() {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_stmt* get() const { return statement; }

private:
    sqlite3_stmt* statement = nullptr;
};

// One use of a prepared statement. Resetting on every path matters: a statement left
// mid-step holds a read snapshot, and a held snapshot keeps the log from being restarted.
class Use {
public:
    explicit Use(const Statement& statement) : statement(statement.get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() { sqlite3_reset(statement); }

    void Text(int index, std::string_view text) {
        // A null pointer would bind NULL, and an empty string_view may have one.
        sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                            SQLITE_STATIC, SQLITE_UTF8);
    }
    void Integer(int index, int value) { sqlite3_bind_int(statement, index, value); }
    int Step() { return sqlite3_step(statement); }
    sqlite3_stmt* get() const { return statement; }

private:
    sqlite3_stmt* statement;
};

bool HasKind(sqlite3_stmt* row, const char* kind) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text && std::strcmp(text, kind) == 0;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// SQLite pairs a file with "<file>-wal", "<file>-shm" and "<file>-journal" by name.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

struct SqliteSaveStore::Impl {
    enum class Verdict { Ready, Damaged, Unavailable };

    Impl(fs::path path, Log& logRef, SqliteSaveStoreOptions optionsValue)
        : log(logRef), file(std::move(path)), options(optionsValue) {
        busy.timeout = options.busyTimeout;
        std::error_code ignored;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
        const bool existed = fs::exists(file, ignored);

        std::string why;
        Verdict verdict = Open(existed, why);
        if (verdict == Verdict::Damaged) {
            Close();
            fs::path aside;
            std::string moveError;
            if (!MoveAside(aside, moveError)) {
                KeepInMemory("'" + file.string() + "' is not a usable save (" + why +
                             ") and could not be moved aside (" + moveError + ")");
                return;
            }
            log.Error("SaveStore: '" + file.string() + "' is not a usable save (" + why +
                      "); moved it to '" + aside.string() + "' and started a fresh save");
            verdict = Open(false, why);
        }
        if (verdict != Verdict::Ready) {
            Close();
            KeepInMemory("cannot open '" + file.string() + "' (" + why + ")");
            return;
        }
        StartCheckpointer();
    }

    ~Impl() {
        if (db) sqlite3_wal_hook(db, nullptr, nullptr);
        checkpointer.reset();
        // Leaves a single self-contained file behind after a clean shutdown.
        if (db)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        Close();
    }

    // `existed` decides what a failure means: only a file that was already there can be
    // damaged; failing to make a new one means the location is unusable.
    Verdict Open(bool existed, std::string& why) {
        const auto fail = [&](int rc, bool damaged) {
            why = Describe(db, rc);
            return existed && damaged ? Verdict::Damaged : Verdict::Unavailable;
        };
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                     SQLITE_OPEN_EXRESCODE,
                                 nullptr);
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        // Closing checkpoints by default; a file we end up rejecting must not be written to.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_handler(db, OnBusy, &busy);

        std::vector<std::string> findings;
        rc = Rows(db, "PRAGMA quick_check", &findings);
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        if (findings.size() != 1 || findings[0] != "ok") {
            why = "quick_check: " + (findings.empty() ? std::string("no answer") : findings[0]);
            return existed ? Verdict::Damaged : Verdict::Unavailable;
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            why = "the file is read-only";
            return existed ? Verdict::Damaged : Verdict::Unavailable;
        }

        // The last check before anything is written: a table of another shape means the
        // file belongs to something else.
        std::vector<std::string> tables;
        rc = Rows(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", &tables);
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        if (tables.size() == 1 && tables[0] != "0") {
            sqlite3_stmt* probe = nullptr;
            rc =
                sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &probe, nullptr);
            sqlite3_finalize(probe);
            if (rc != SQLITE_OK) {
                why = "its table has another shape: " + Describe(db, rc);
                return existed ? Verdict::Damaged : Verdict::Unavailable;
            }
        }

        // Small pages for a new file: a set rewrites one page, and a quarter of the bytes to
        // write and to sync makes commits and checkpoints faster. A file that has content
        // keeps the size it was made with.
        rc = Rows(db, "PRAGMA page_size=1024");
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        std::vector<std::string> mode;
        rc = Rows(db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        wal = !mode.empty() && mode[0] == "wal";
        if (!wal) {
            log.Warning("SaveStore: '" + file.string() +
                        "' cannot use a write-ahead log here; every set syncs the disk");
        }
        // In WAL mode NORMAL syncs only at checkpoints. A commit is complete once its pages
        // are written to the log, and the operating system keeps written pages when the
        // process is killed, so an acknowledged set survives a kill (only a power cut can
        // take the last few). Without a WAL, FULL is what keeps that promise.
        rc = Rows(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        rc = Rows(db, kSchema);
        if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));

        std::vector<std::string> pageSize;
        if (Rows(db, "PRAGMA page_size", &pageSize) == SQLITE_OK && !pageSize.empty()) {
            // The log file itself is cut back to its bound whenever the log restarts.
            const long long frameBytes = std::stoll(pageSize[0]) + 24;
            const std::string limit = "PRAGMA journal_size_limit=" +
                                      std::to_string(frameBytes * options.restartPages + 32);
            Rows(db, limit.c_str());
        }

        for (auto [statement, sql] : {
                 std::pair{&get, "SELECT kind, value FROM entries WHERE key = ?1"},
                 std::pair{&set,
                           "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, "
                           "value = excluded.value"},
                 std::pair{&has, "SELECT 1 FROM entries WHERE key = ?1"},
                 std::pair{&erase, "DELETE FROM entries WHERE key = ?1"},
             }) {
            rc = statement->Prepare(db, sql);
            if (rc != SQLITE_OK) return fail(rc, MeansDamaged(rc));
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return Verdict::Ready;
    }

    void Close() {
        for (Statement* statement : {&get, &set, &has, &erase}) statement->Finalize();
        sqlite3_close(db);
        db = nullptr;
    }

    // Renames the file and its companions to "<file>.broken-<UTC time>[-n]<suffix>", keeping
    // the pairing so SQLite can still open the moved file with its log for a rescue.
    bool MoveAside(fs::path& aside, std::string& why) {
        const std::string base = file.string() + ".broken-" + TimeStamp();
        std::error_code error;
        aside = base;
        for (int n = 2; fs::exists(aside, error) || fs::exists(WithSuffix(aside, "-wal"), error);
             ++n) {
            aside = base + "-" + std::to_string(n);
        }
        fs::rename(file, aside, error);
        if (error) {
            why = error.message();
            return false;
        }
        // A log left behind would be replayed into the fresh file, so failing to move one
        // means no fresh file may be made here.
        for (std::string_view suffix : kCompanions) {
            const fs::path companion = WithSuffix(file, suffix);
            if (!fs::exists(companion, error)) continue;
            fs::rename(companion, WithSuffix(aside, suffix), error);
            if (error) {
                why = "moved the file to '" + aside.string() + "' but not its '" +
                      std::string(suffix) + "': " + error.message();
                return false;
            }
        }
        return true;
    }

    void KeepInMemory(const std::string& reason) {
        log.Error("SaveStore: " + reason + "; progress is kept in memory for this session");
        memory = std::make_unique<MemorySaveStore>();
    }

    void StartCheckpointer() {
        if (!wal) return;
        // Without the thread, SQLite's own checkpoints inside some sets keep the log bounded.
        const auto withoutThread = [&](sqlite3* connection, const std::string& reason) {
            log.Warning("SaveStore: no background checkpoints (" + reason +
                        "); sets will checkpoint now and then");
            sqlite3_close(connection);
            sqlite3_wal_autocheckpoint(db, options.checkpointPages);
        };
        sqlite3* connection = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The connection running a checkpoint decides its disk syncs.
        if (rc == SQLITE_OK) rc = Rows(connection, "PRAGMA synchronous=NORMAL");
        if (rc != SQLITE_OK) return withoutThread(connection, Describe(connection, rc));
        try {
            checkpointer = std::make_unique<Checkpointer>(connection, options);
        } catch (const std::system_error& error) {
            return withoutThread(connection, error.what());
        }
        // Replaces SQLite's automatic checkpoint, which would run inside the committing set.
        sqlite3_wal_hook(db, &Checkpointer::OnCommit, checkpointer.get());
    }

    void BeforeWrite() {
        if (!checkpointer) return;
        checkpointer->AwaitRestart();
        ReportBackground();
    }
    void ReportBackground() {
        if (!checkpointer) return;
        if (std::string error = checkpointer->TakeError(); !error.empty()) {
            log.Warning("SaveStore: " + error);
        }
    }

    void Failed(const char* action, std::string_view key, int rc) {
        log.Error("SaveStore: failed to " + std::string(action) + " '" + std::string(key) +
                  "': " + Describe(db, rc));
    }

    template <typename BindValue>
    void Put(std::string_view key, const char* kind, BindValue bindValue) {
        BeforeWrite();
        Use use(set);
        use.Text(1, key);
        use.Text(2, kind);
        bindValue(use);
        if (const int rc = use.Step(); rc != SQLITE_DONE) Failed("write", key, rc);
    }

    // Steps a read of `key`; gives the row, or null for a missing key or a failure.
    sqlite3_stmt* Find(Use& use, std::string_view key) {
        ReportBackground();
        use.Text(1, key);
        const int rc = use.Step();
        if (rc == SQLITE_ROW) return use.get();
        if (rc != SQLITE_DONE) Failed("read", key, rc);
        return nullptr;
    }

    Log& log;
    fs::path file;
    SqliteSaveStoreOptions options;
    BusyWait busy{};
    sqlite3* db = nullptr;
    bool wal = false;
    Statement get, set, has, erase;
    std::unique_ptr<Checkpointer> checkpointer;
    std::unique_ptr<MemorySaveStore> memory;
};

SqliteSaveStore::SqliteSaveStore(fs::path file, Log& log, SqliteSaveStoreOptions options)
    : impl(std::make_unique<Impl>(std::move(file), log, options)) {}

SqliteSaveStore::~SqliteSaveStore() = default;

fs::path SqliteSaveStore::DefaultPath(const fs::path& folder) {
    return folder / "save.db";
}

std::string SqliteSaveStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (impl->memory) return impl->memory->GetString(key, defaultValue);
    Use use(impl->get);
    sqlite3_stmt* row = impl->Find(use, key);
    if (!row || !HasKind(row, kKindString)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)))
                : std::string();
}

void SqliteSaveStore::SetString(std::string_view key, std::string_view value) {
    if (impl->memory) return impl->memory->SetString(key, value);
    impl->Put(key, kKindString, [&](Use& use) { use.Text(3, value); });
}

int SqliteSaveStore::GetInt(std::string_view key, int defaultValue) {
    if (impl->memory) return impl->memory->GetInt(key, defaultValue);
    Use use(impl->get);
    sqlite3_stmt* row = impl->Find(use, key);
    if (!row || !HasKind(row, kKindInt) || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(value);
}

void SqliteSaveStore::SetInt(std::string_view key, int value) {
    if (impl->memory) return impl->memory->SetInt(key, value);
    impl->Put(key, kKindInt, [&](Use& use) { use.Integer(3, value); });
}

bool SqliteSaveStore::HasKey(std::string_view key) {
    if (impl->memory) return impl->memory->HasKey(key);
    Use use(impl->has);
    return impl->Find(use, key) != nullptr;
}

void SqliteSaveStore::DeleteKey(std::string_view key) {
    if (impl->memory) return impl->memory->DeleteKey(key);
    impl->BeforeWrite();
    Use use(impl->erase);
    use.Text(1, key);
    if (const int rc = use.Step(); rc != SQLITE_DONE) impl->Failed("delete", key, rc);
}

std::string SqliteSaveStore::IntegrityCheck() {
    if (impl->memory) return "no file: values are kept in memory";
    std::vector<std::string> findings;
    if (const int rc = Rows(impl->db, "PRAGMA integrity_check", &findings); rc != SQLITE_OK) {
        findings.push_back(Describe(impl->db, rc));
    }
    return Joined(findings);
}

bool SqliteSaveStore::IsPersistent() const {
    return impl->memory == nullptr;
}

const fs::path& SqliteSaveStore::File() const {
    return impl->file;
}

}  // namespace engine

#pragma once

// Small pieces every part of the SQLite save store uses. Internal to engine/storage/backends.

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sqlite_detail {

inline std::string Describe(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return message ? message : sqlite3_errstr(rc);
}

// Runs a statement of our own text (never caller values) and collects its first column.
inline int Rows(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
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

// The first column of the first row of a statement of our own text, or `fallback`.
inline std::string Single(sqlite3* db, const char* sql, int& rc, std::string fallback = {}) {
    std::vector<std::string> rows;
    rc = Rows(db, sql, &rows);
    return rc == SQLITE_OK && !rows.empty() ? rows[0] : fallback;
}

inline std::string Joined(const std::vector<std::string>& rows) {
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
    explicit Use(sqlite3_stmt* statement) : statement(statement) {}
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

// A column's bytes as they are, NULs included.
inline std::string ColumnBytes(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// SQLite pairs a file with "<file>-wal", "<file>-shm" and "<file>-journal" by name.
// The time now in UTC as "YYYYMMDD-HHMMSS": sortable, and safe in a file name everywhere.
inline std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

inline std::filesystem::path WithSuffix(const std::filesystem::path& file,
                                        std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace engine::sqlite_detail

#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A raw second connection, playing another program that has the save file open (or made it).
class OtherProgram {
public:
    explicit OtherProgram(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherProgram() { sqlite3_close(db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    int Run(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // The first column of the first row as text, or "(none)" when there is no row.
    std::string Query(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string value = "(none)";
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            value = text ? text : "(null)";
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db = nullptr;
};

}  // namespace testing_support

/*
 * Works out what kind of file lies at a path and reads the entries of a save database.
 * InspectSaveFile goes from cheap tests to costly ones: file status, raw header bytes, a
 * connection from OpenReadOnly, SQLite's own check, and last the id, layout version and tables.
 * The first test that settles the matter returns the verdict, and IsGoodSave reduces that to yes
 * or no. WalHeaderDamage and WalFrames read a write-ahead log as plain bytes, without SQLite.
 * ReadEntries works on a connection its caller has already opened.
 */
#include "engine/storage/backends/SaveFileInspection.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/storage/backends/SqliteUtil.h"

namespace engine::sqlite_detail {

namespace fs = std::filesystem;

namespace {

// Needs four readable bytes. Each is widened before the shift, since a byte of 0x80 or more moved
// up 24 places would not fit an int. 00 00 10 00 gives 4096.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Needed only for the log's checksum, whose words may be summed in either byte order.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
           (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]};
}

std::string Hex32(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Reads up to `count` bytes from the start of a file; fewer when it is shorter.
std::string Head(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A file that cannot be opened has a count of 0 and gives an empty string, just as an empty
    // file does.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// The characters a URI path may hold as they are; everything else is percent-encoded.
std::string UriPath(const std::string& path) {
    // Left as it is, a '?' in a file name would start the URI's parameters. "a b?.db" becomes
    // "a%20b%3F.db".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool MeansNoSharedMemory(int rc) {
    // Extended codes keep the primary code in their low byte, so the mask lets every variant of
    // the two match.
    return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN;
}

bool MeansDamaged(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

// Closes the handle on every way out of InspectSaveFile; closing a null one does nothing. It must
// not be copied, or the same handle would be closed twice.
class Connection {
public:
    ~Connection() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

}  // namespace

std::string WalHeaderDamage(const fs::path& wal) {
    std::error_code error;
    const auto size = fs::file_size(wal, error);
    // An empty result means no damage was found. A log that is absent or has no bytes is normal,
    // so it counts as such.
    if (error || size == 0) return {};
    const std::string head = Head(wal, 32);
    if (head.size() < 32) return "its log '" + wal.string() + "' is cut short";
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    const std::uint32_t magic = BigEndian32(bytes);
    const std::uint32_t pageSize = BigEndian32(bytes + 8);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 4097 & 4096
    // is 4096.
    const bool sound = (magic == 0x377f0682 || magic == 0x377f0683) &&
                       BigEndian32(bytes + 4) == 3007000 && pageSize >= 512 && pageSize <= 65536 &&
                       (pageSize & (pageSize - 1)) == 0;
    if (!sound) return "its log '" + wal.string() + "' is not a SQLite log";
    // The header's own checksum, over its first 24 bytes in the byte order the magic names.
    const bool bigEndian = (magic & 1) != 0;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    // Three rounds take two words each. The second sum uses the first one as just updated, so the
    // two lines cannot change places, and the unsigned additions are meant to wrap.
    for (int i = 0; i < 24; i += 8) {
        s0 += (bigEndian ? BigEndian32(bytes + i) : LittleEndian32(bytes + i)) + s1;
        s1 += (bigEndian ? BigEndian32(bytes + i + 4) : LittleEndian32(bytes + i + 4)) + s0;
    }
    // The stored sums are big-endian whichever order the words were read in.
    if (s0 != BigEndian32(bytes + 24) || s1 != BigEndian32(bytes + 28))
        return "the header of its log '" + wal.string() + "' is damaged";
    return {};
}

long long WalFrames(const fs::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    unsigned char header[32];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    const std::uint32_t pageSize = BigEndian32(header + 8);
    // The page size sets the step of the loop below, so a senseless one ends the count before it
    // starts.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return 0;
    std::error_code error;
    const auto size = static_cast<std::streamoff>(fs::file_size(wal, error));
    if (error) return 0;
    long long frames = 0;
    long long committed = 0;
    // With pages of 4096 bytes a frame takes 4120, so frames start at 32 and 4152, and a log of
    // 8272 bytes holds exactly two.
    unsigned char frame[24];
    // A frame the file ends inside was being written when the writer died.
    for (std::streamoff at = 32; at + 24 + pageSize <= size; at += 24 + pageSize) {
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(frame), sizeof frame)) break;
        // Stops instead of skipping: a restarted log is overwritten from its beginning, so
        // whatever follows the first stale frame is stale too.
        if (std::memcmp(frame + 8, header + 16, 8) != 0) break;  // an older round's frames
        ++frames;
        // A commit's last frame carries the database size; frames after the last one belong
        // to a commit that never finished, which no one was told of.
        if (BigEndian32(frame + 4) != 0) committed = frames;
    }
    // If three frames carry the sizes 0, 5 and 0, `frames` reaches 3 but the result is 2.
    return committed;
}

// Tries up to three ways: plain read-only, then a writable connection held to queries, then the
// file alone without its log. The handle left in `db` is the caller's to close, after a failure as
// well.
int OpenReadOnly(const fs::path& file, sqlite3** db, std::string* note) {
    int rc = sqlite3_open_v2(file.c_str(), db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    // Opening is lazy: the first read is what finds out.
    if (rc == SQLITE_OK) rc = Rows(*db, "SELECT count(*) FROM sqlite_schema");
    if (rc == SQLITE_OK) return rc;
    std::error_code error;
    const auto walSize = fs::file_size(WithSuffix(file, "-wal"), error);
    // When there is no log, file_size returns its largest value, so the size alone would make a
    // missing log look full.
    const bool logHolds = !error && walSize > 0;
    // Damage is left out because another way of opening would not cure it. Write permission is
    // asked for first, since SQLite can fall back to read-only when a file is write-protected.
    if (logHolds && !MeansDamaged(rc) && access(file.c_str(), W_OK) == 0) {
        // No shared memory could be made (a full disk): in exclusive locking mode SQLite keeps
        // the log's index in its own memory, so the log is still read and nothing is created.
        // That mode needs a lock only a connection that may write can take; it is kept from
        // writing (no checkpoint at close, queries only).
        sqlite3_close(*db);
        *db = nullptr;
        int again = sqlite3_open_v2(
            file.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
            nullptr);
        sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (again == SQLITE_OK) again = Rows(*db, "PRAGMA query_only=1");
        // Has to come before the first read: SQLite decides on that first access to the log
        // whether its index needs shared memory.
        if (again == SQLITE_OK) again = Rows(*db, "PRAGMA locking_mode=EXCLUSIVE");
        if (again == SQLITE_OK) again = Rows(*db, "SELECT count(*) FROM sqlite_schema");
        if (again == SQLITE_OK) return again;
    }
    // `rc` still holds the first try's code, as the second kept its own in `again`. Only a failure
    // of these two kinds goes on to the last try.
    if (!MeansNoSharedMemory(rc)) return rc;

    sqlite3_close(*db);
    *db = nullptr;
    if (note && logHolds) {
        *note = "its log '" + WithSuffix(file, "-wal").string() +
                "' cannot be read here, so the newest changes may be missing";
    }
    // An immutable file is read without locks and without looking at its log, which is why the
    // note above warns about newer changes when the log holds something.
    const std::string uri = "file:" + UriPath(file.string()) + "?immutable=1";
    rc = sqlite3_open_v2(
        uri.c_str(), db,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_URI,
        nullptr);
    if (rc == SQLITE_OK) rc = Rows(*db, "SELECT count(*) FROM sqlite_schema");
    return rc;
}

SaveFileVerdict InspectSaveFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Comes before the test of `error`, which may be set for a missing file too and would turn
    // Missing into Unreadable.
    if (status.type() == fs::file_type::not_found) return {SaveFileKind::Missing, {}};
    if (error) return {SaveFileKind::Unreadable, error.message()};
    if (fs::is_directory(status)) return {SaveFileKind::NotAFile, "it is a folder"};
    if (!fs::is_regular_file(status)) return {SaveFileKind::NotAFile, "it is not a plain file"};
    if (access(file.c_str(), R_OK) != 0) return {SaveFileKind::Unreadable, std::strerror(errno)};

    const auto size = fs::file_size(file, error);
    if (error) return {SaveFileKind::Unreadable, error.message()};
    if (size == 0) return {SaveFileKind::Empty, "it is empty"};
    const std::string header = Head(file, 100);
    if (header.size() < 100)
        return {SaveFileKind::Damaged, "it is " + std::to_string(header.size()) +
                                           " bytes, shorter than a database header"};
    // Sixteen bytes are compared for fifteen characters, so the zero that ends the string must
    // match as well.
    if (std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return {SaveFileKind::Damaged, "it is not a SQLite database"};
    // The id in the file itself. A foreign one is final: SQLite need not even open the file.
    const std::uint32_t rawId =
        BigEndian32(reinterpret_cast<const unsigned char*>(header.data()) + 68);
    if (rawId != 0 && rawId != kApplicationId)
        return {SaveFileKind::Foreign,
                "it is another program's database (application id " + Hex32(rawId) + ")"};

    Connection connection;
    int rc = OpenReadOnly(file, &connection.db);
    if (rc != SQLITE_OK) {
        // Only codes that speak of the content make the file Damaged. Anything else, such as a
        // lock, says nothing about the data and gives Unreadable.
        return {MeansDamaged(rc) ? SaveFileKind::Damaged : SaveFileKind::Unreadable,
                Describe(connection.db, rc)};
    }
    std::vector<std::string> findings;
    rc = Rows(connection.db, "PRAGMA quick_check", &findings);
    if (rc != SQLITE_OK) {
        return {MeansDamaged(rc) ? SaveFileKind::Damaged : SaveFileKind::Unreadable,
                Describe(connection.db, rc)};
    }
    // A clean check answers with the single row "ok". Otherwise the first finding alone goes into
    // the message.
    if (findings.size() != 1 || findings[0] != "ok") {
        return {SaveFileKind::Damaged,
                "the integrity check found: " +
                    (findings.empty() ? std::string("no answer") : findings[0])};
    }
    // Asked again through the connection because a log can hold a newer first page than the file:
    // an id read as 0 from the raw bytes may be ours here. SQLite reports the id as signed, and
    // the cast restores the bits, so -1 becomes 0xFFFFFFFF.
    const auto id = static_cast<std::uint32_t>(
        std::stoll(Single(connection.db, "PRAGMA application_id", rc, "0")));
    const long long version = std::stoll(Single(connection.db, "PRAGMA user_version", rc, "0"));
    std::vector<std::string> tables;
    // Lists indexes, views and triggers as well as tables. Automatic indexes have no SQL, so their
    // name stands in. One extra object of any kind is enough to make `ourTable` false.
    rc = Rows(connection.db, "SELECT coalesce(sql, name) FROM sqlite_schema", &tables);
    if (rc != SQLITE_OK) return {SaveFileKind::Damaged, Describe(connection.db, rc)};
    const bool ourTable = tables.size() == 1 && tables[0] == kStoredSchema;

    if (id == kApplicationId) {
        // Tested before the tables, so that a later layout with other tables is reported as Newer
        // and not as Damaged.
        if (version > kSchemaVersion) {
            return {SaveFileKind::Newer, "it was made by a newer version of the game: layout " +
                                             std::to_string(version) + ", this one reads up to " +
                                             std::to_string(kSchemaVersion)};
        }
        // Our id with no tables at all still counts as Ours.
        if (!ourTable && !tables.empty())
            return {SaveFileKind::Damaged, "it carries our id but its tables are not ours"};
        return {SaveFileKind::Ours, {}};
    }
    if (id != 0) {
        return {SaveFileKind::Foreign,
                "it is another program's database (application id " + Hex32(id) + ")"};
    }
    // From here on the file carries no id. Without a version either, no tables means Empty and
    // exactly our table means Legacy; everything else is Foreign.
    if (version == 0 && tables.empty()) return {SaveFileKind::Empty, "it holds no tables"};
    if (version == 0 && ourTable) return {SaveFileKind::Legacy, {}};
    // This search changes only the message, since the verdict is Foreign with or without a match.
    for (const auto& table : tables) {
        if (table.find("TABLE entries") != std::string::npos ||
            table.find("TABLE \"entries\"") != std::string::npos)
            return {SaveFileKind::Foreign,
                    "it is another program's database (its table 'entries' has another shape)"};
    }
    return {SaveFileKind::Foreign, "it is another program's database (" +
                                       std::to_string(tables.size()) + " tables of its own)"};
}

int ReadEntries(sqlite3* db, std::vector<SaveEntry>& entries, int* skipped) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries ORDER BY key", -1,
                                &statement, nullptr);
    // A failed prepare leaves the statement null, so there is nothing to finalize.
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string kind = ColumnBytes(statement, 1);
        if (kind == kKindString) {
            entries.push_back({ColumnBytes(statement, 0), ColumnBytes(statement, 2)});
            continue;
        }
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        // An int row must hold a real integer within int's range: 3000000000 is above 2147483647,
        // so that row is counted in `skipped` and the reading goes on. Rows of an unknown kind are
        // treated the same way.
        if (kind == kKindInt && sqlite3_column_type(statement, 2) == SQLITE_INTEGER &&
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            entries.push_back({ColumnBytes(statement, 0), static_cast<int>(value)});
        } else if (skipped) {
            ++*skipped;
        }
    }
    sqlite3_finalize(statement);
    // SQLITE_DONE is the normal end of the rows. After any other code the entries read so far stay
    // in the vector, so the caller must look at the result before using them.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool IsGoodSave(const fs::path& file, std::string* why) {
    const SaveFileVerdict verdict = InspectSaveFile(file);
    // Legacy and Newer files do not pass, nor does an empty one.
    if (verdict.kind == SaveFileKind::Ours) return true;
    // Missing and Legacy verdicts come without a reason, so the general text stands in for them.
    if (why) *why = verdict.why.empty() ? "it is not a save of ours" : verdict.why;
    return false;
}

}  // namespace engine::sqlite_detail

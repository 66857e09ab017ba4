#include "engine/io/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStatus.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
// Key to value; in the held changes, monostate stands for a deletion.
using Values = std::map<std::string, Value, std::less<>>;

// Why an open failed decides what we may do with the file.
enum class OpenResult { Ok, Damaged, Unusable };

// Only SQLite's own verdict counts as damage. Full disks, I/O and permission errors, locks:
// the file may be perfectly healthy, and moving it aside would lose the player's progress.
bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL, not "".
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

void BindValue(sqlite3_stmt* s, int index, const Value& value) {
    if (auto* i = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(s, index, *i);
    else if (auto* d = std::get_if<double>(&value))
        sqlite3_bind_double(s, index, *d);
    else if (auto* t = std::get_if<std::string>(&value))
        BindText(s, index, *t);
}

Value ColumnValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(s, col));
        case SQLITE_FLOAT:
            return sqlite3_column_double(s, col);
        case SQLITE_NULL:
            return {};
        default: {
            const unsigned char* t = sqlite3_column_text(s, col);
            int n = sqlite3_column_bytes(s, col);
            return t != nullptr ? std::string(reinterpret_cast<const char*>(t), n) : std::string();
        }
    }
}

// A path as the path part of an SQLite "file:" URI.
std::string UriPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// One SQLite connection with its prepared statements.
class Connection {
public:
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* all = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* s : {get, put, del, delAll, all}) sqlite3_finalize(s);
        if (db != nullptr) sqlite3_close(db);
    }

    std::string Message() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    // First column of the first row, or nullopt with rc set on failure.
    std::optional<std::string> QueryText(const char* sql, int& rc) {
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        std::optional<std::string> out;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(s, 0);
                out = t != nullptr ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                out = "";
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(s);
        return out;
    }

    bool Prepare(sqlite3_stmt** stmt, const char* sql, int& rc) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        return rc == SQLITE_OK;
    }

    // Runs a prepared statement that returns no rows.
    int Run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    Value Read(std::string_view key, int& rc) {
        BindText(get, 1, key);
        rc = sqlite3_step(get);
        Value out;
        if (rc == SQLITE_ROW) out = ColumnValue(get, 0);
        rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        return out;
    }

    int ReadAll(Values& out) {
        Values values;
        int rc;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(all, 0);
            if (k != nullptr)
                values[std::string(reinterpret_cast<const char*>(k), sqlite3_column_bytes(all, 0))] =
                    ColumnValue(all, 1);
        }
        sqlite3_reset(all);
        if (rc != SQLITE_DONE) return rc;
        out = std::move(values);
        return SQLITE_OK;
    }

    // All held changes in one transaction: on disk together, or not at all. `error` keeps
    // SQLite's message from before the rollback.
    int Apply(const Values& changes, bool clearFirst, std::string* error = nullptr) {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (error) *error = Message();
            return rc;
        }
        if (clearFirst) rc = Run(delAll);
        for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
            if (std::holds_alternative<std::monostate>(it->second)) {
                BindText(del, 1, it->first);
                rc = Run(del);
            } else {
                BindText(put, 1, it->first);
                BindValue(put, 2, it->second);
                rc = Run(put);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (error) *error = Message();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return rc;
    }
};

// Opens `name` for reading and writing, with the table and statements ready.
OpenResult OpenReadWrite(const std::string& name, bool onDisk, std::unique_ptr<Connection>& out,
                         std::string& error) {
    auto c = std::make_unique<Connection>();
    auto fail = [&](int code) {
        error = c->Message();
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    int rc = sqlite3_open_v2(name.c_str(), &c->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(c->db, "main") == 1) {
        error = "the file is read-only";
        return OpenResult::Unusable;
    }
    // Short: a lock held elsewhere must not freeze the game; the change is retried anyway.
    sqlite3_busy_timeout(c->db, 250);

    std::optional<std::string> mode = c->QueryText("PRAGMA journal_mode=WAL", rc);
    if (!mode) return fail(rc);
    if (onDisk && *mode != "wal")
        Log::Warning("Settings store " + name + " runs without WAL (" + *mode + ")");
    // FULL: a committed set is on disk even after a power cut, not only after a crash.
    // Settings change rarely, so the extra flush per set costs nothing noticeable.
    if (!c->QueryText("PRAGMA synchronous=FULL", rc)) return fail(rc);
    std::optional<std::string> check = c->QueryText("PRAGMA quick_check", rc);
    if (!check) return fail(rc);
    if (*check != "ok") {
        error = "integrity check: " + *check;
        return OpenResult::Damaged;
    }
    if (!c->QueryText(
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", rc))
        return fail(rc);
    if (!c->Prepare(&c->get, "SELECT value FROM settings WHERE key = ?1", rc) ||
        !c->Prepare(&c->put, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", rc) ||
        !c->Prepare(&c->del, "DELETE FROM settings WHERE key = ?1", rc) ||
        !c->Prepare(&c->delAll, "DELETE FROM settings", rc) ||
        !c->Prepare(&c->all, "SELECT key, value FROM settings", rc))
        return fail(rc);
    out = std::move(c);
    return OpenResult::Ok;
}

}  // namespace

struct SettingsStore::Impl {
    fs::path file;
    std::weak_ptr<Impl> self;
    std::unique_ptr<Connection> live;  // null while the file cannot be written
    bool memoryOnly = false;
    bool mayWrite = true;  // false: the file's values could not be read, so it is never written
    bool knownValid = false;
    Values known;    // the file's values as last read or written by us
    Values pending;  // changes not on disk yet
    bool pendingClear = false;
    bool readWarned = false;
    bool recovering = false;
    std::mutex mutex;

    std::string Name() const { return "settings (" + file.string() + ")"; }
    bool HasPending() const { return pendingClear || !pending.empty(); }

    // A folder, FIFO or device where SQLite expects its files would fail every open; it
    // holds nothing of ours, so it goes aside and the store works normally.
    void SetAsideStrays() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            fs::path p = file.string() + suffix;
            struct stat st {};
            if (::stat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
            if (std::optional<fs::path> aside = Files::SetAside(p, "not-a-file"))
                Log::Warning(p.string() + " is not a regular file; set aside as " +
                             aside->filename().string());
        }
    }

    // Rename the damaged file (and its journal) out of the way, keeping it for inspection.
    bool MoveAside() {
        std::optional<fs::path> aside = Files::SetAside(file, "corrupt");
        if (!aside) {
            Log::Error("Cannot move damaged settings store " + file.string() + " aside");
            return false;
        }
        std::error_code ec;
        fs::path wal = file.string() + "-wal";
        if (fs::exists(wal, ec)) fs::rename(wal, aside->string() + "-wal", ec);
        fs::remove(file.string() + "-shm", ec);
        Log::Error("Settings store " + file.string() + " was damaged; kept as " + aside->string() +
                   ", starting with defaults");
        return true;
    }

    // SQLite gives its -wal and -shm files the mode of the database when it makes them: made
    // while the database was read-only, they stay read-only and block every write after
    // the database is writable again. Give them the database's mode back.
    void MendJournalModes() {
        struct stat db {};
        if (::stat(file.c_str(), &db) != 0 || ::access(file.c_str(), W_OK) != 0) return;
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path p = file.string() + suffix;
            if (::access(p.c_str(), F_OK) == 0 && ::access(p.c_str(), W_OK) != 0)
                ::chmod(p.c_str(), db.st_mode & 0777);
        }
    }

    // A fresh read-write connection; on success the known values are read from it.
    OpenResult Connect(std::string& error) {
        live.reset();
        MendJournalModes();
        std::unique_ptr<Connection> c;
        OpenResult r = OpenReadWrite(file.string(), true, c, error);
        if (r != OpenResult::Ok) return r;
        Values values;
        int rc = c->ReadAll(values);
        if (rc != SQLITE_OK) {
            error = c->Message();
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
        }
        known = std::move(values);
        knownValid = true;
        live = std::move(c);
        return OpenResult::Ok;
    }

    // The values of a file we cannot open for writing, read without changing anything.
    bool ReadSnapshot() {
        std::error_code ec;
        const bool walHasData =
            fs::exists(file.string() + "-wal", ec) && fs::file_size(file.string() + "-wal", ec) > 0;
        // "immutable" reads the database alone and touches nothing beside it: exact while the
        // journal is empty. With changes in the journal only a read-only open sees them (and
        // it may leave a -shm file behind).
        for (const char* query : {walHasData ? "?mode=ro" : "?immutable=1"}) {
            Connection c;
            std::string uri = "file:" + UriPath(file.string()) + query;
            int rc = sqlite3_open_v2(uri.c_str(), &c.db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_prepare_v2(c.db, "SELECT key, value FROM settings", -1, &c.all, nullptr);
            if (rc == SQLITE_ERROR && c.Message().find("no such table") != std::string::npos) {
                known.clear();  // an empty database
                return true;
            }
            if (rc == SQLITE_OK && c.ReadAll(known) == SQLITE_OK) return true;
        }
        return false;
    }

    void Report(const std::string& reason) {
        std::weak_ptr<Impl> weak = self;
        SaveStatus::Global().Failed(this, Name(), reason, [weak] {
            std::shared_ptr<Impl> s = weak.lock();
            if (!s) return true;
            std::lock_guard lock(s->mutex);
            return s->Flush();
        });
    }

    void Start() {
        if (file.empty()) {
            memoryOnly = true;
            std::string error;
            if (OpenReadWrite(":memory:", false, live, error) != OpenResult::Ok)
                Log::Error("Cannot open an in-memory settings store: " + error);
            return;
        }
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        SetAsideStrays();
        std::string error;
        OpenResult r = Connect(error);
        if (r == OpenResult::Damaged) {
            Log::Error("Settings store " + file.string() + " is unreadable: " + error);
            if (MoveAside()) r = Connect(error);
        }
        if (r == OpenResult::Ok) return;

        // The file is healthy as far as we know; only writing is impossible now. Keep it as
        // it is and run on what it holds.
        const bool present = fs::symlink_status(file, ec).type() != fs::file_type::not_found;
        knownValid = !present || ReadSnapshot();
        if (!knownValid) known.clear();
        mayWrite = knownValid;
        if (mayWrite)
            Report(error);
        else
            SaveStatus::Global().Failed(this, Name(),
                                        error +
                                            "; its values cannot be read either, so it is left as it is and "
                                            "this run starts from the defaults");
    }

    // Damage found while running: set the file aside and carry on in a fresh one, with
    // every value known from before and the held changes.
    void Recover(const std::string& error) {
        Log::Error("Settings store " + file.string() + " failed: " + error);
        live.reset();
        if (recovering || !MoveAside()) {
            Report("the file is damaged and cannot be replaced");
            return;
        }
        Values carry = pendingClear ? Values{} : known;
        for (auto& [k, v] : pending) {
            if (std::holds_alternative<std::monostate>(v))
                carry.erase(k);
            else
                carry[k] = v;
        }
        pending = std::move(carry);
        pendingClear = false;
        known.clear();
        recovering = true;
        Flush();
        recovering = false;
    }

    // Writes the held changes, connecting first when needed.
    bool Flush() {
        if (!mayWrite) {
            SaveStatus::Global().Failed(this, Name(), "its file could not be read, so it is left as it is");
            return false;
        }
        if (!live) {
            std::string error;
            OpenResult r = Connect(error);
            if (r == OpenResult::Damaged) {
                Recover(error);
                return live != nullptr && !HasPending();
            }
            if (r != OpenResult::Ok) {
                Report(error);
                return false;
            }
        }
        if (HasPending()) {
            std::string error;
            int rc = live->Apply(pending, pendingClear, &error);
            if (rc != SQLITE_OK) {
                if (IsDamage(rc)) {
                    Recover(error);
                    return live != nullptr && !HasPending();
                }
                // Reads go on from the known values; the next try starts from a new connection.
                live.reset();
                Report(error);
                return false;
            }
            if (pendingClear) known.clear();
            for (auto& [k, v] : pending) {
                if (std::holds_alternative<std::monostate>(v))
                    known.erase(k);
                else
                    known[k] = std::move(v);
            }
            pending.clear();
            pendingClear = false;
        }
        SaveStatus::Global().Saved(this, Name());
        return true;
    }

    Value Held(std::string_view key) const {
        if (auto it = pending.find(key); it != pending.end()) return it->second;
        if (pendingClear || !knownValid) return {};
        if (auto it = known.find(key); it != known.end()) return it->second;
        return {};
    }

    Value Read(std::string_view key) {
        if (live == nullptr) return memoryOnly ? Value{} : Held(key);
        if (!memoryOnly && (pendingClear || pending.count(key) != 0)) return Held(key);
        int rc = SQLITE_OK;
        Value v = live->Read(key, rc);
        if (rc == SQLITE_OK) return v;
        if (!readWarned) Log::Error("Settings store read failed: " + live->Message());
        readWarned = true;
        if (memoryOnly) return {};
        if (IsDamage(rc)) Recover(live->Message());
        return Held(key);
    }

    // One change: straight in for a store in memory, otherwise held and flushed.
    bool Change(std::string_view key, Value value) {
        if (memoryOnly) {
            if (!live) return false;
            Values one;
            one.emplace(std::string(key), std::move(value));
            return live->Apply(one, false) == SQLITE_OK;
        }
        pending[std::string(key)] = std::move(value);
        return Flush();
    }

    bool Clear() {
        if (memoryOnly) return live && live->Apply({}, true) == SQLITE_OK;
        pending.clear();
        pendingClear = true;
        return Flush();
    }
};

SettingsStore::SettingsStore(fs::path file) : impl_(std::make_shared<Impl>()) {
    impl_->self = impl_;
    impl_->file = std::move(file);
    impl_->Start();
}

SettingsStore::SettingsStore() : impl_(std::make_shared<Impl>()) {
    impl_->self = impl_;
    impl_->Start();
}

SettingsStore::~SettingsStore() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->HasPending() && impl_->mayWrite && !impl_->Flush())
            Log::Error("Settings store " + impl_->file.string() + ": " +
                       std::to_string(impl_->pending.size()) + " changes could not be saved");
    }
    SaveStatus::Global().Forget(impl_.get());
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Value v = impl_->Read(key);
    if (auto* i = std::get_if<std::int64_t>(&v)) {
        return static_cast<int>(
            std::clamp<std::int64_t>(*i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (auto* d = std::get_if<double>(&v)) {
        if (std::isnan(*d)) return defaultValue;
        return static_cast<int>(std::clamp(std::trunc(*d), double(std::numeric_limits<int>::min()),
                                           double(std::numeric_limits<int>::max())));
    }
    return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Value v = impl_->Read(key);
    if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<float>(*i);
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Value v = impl_->Read(key);
    if (auto* t = std::get_if<std::string>(&v)) return std::move(*t);
    return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    return !std::holds_alternative<std::monostate>(impl_->Read(key));
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Change(key, Value(std::int64_t{value}));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Change(key, Value(double{value}));
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Change(key, Value(std::string(value)));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Change(key, Value{});
}

bool SettingsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    return impl_->Clear();
}

bool SettingsStore::IsPersistent() const {
    std::lock_guard lock(impl_->mutex);
    return !impl_->memoryOnly && impl_->live != nullptr && !impl_->HasPending();
}

bool SettingsStore::RetryPendingWrites() {
    std::lock_guard lock(impl_->mutex);
    return impl_->memoryOnly || impl_->Flush();
}

const fs::path& SettingsStore::File() const {
    return impl_->file;
}

}  // namespace tv

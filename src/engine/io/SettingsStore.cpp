#include "engine/io/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"

namespace tv {
namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

// Why an open failed decides what we may do with the file.
enum class OpenResult { Ok, Damaged, Unusable };

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL, not "".
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

struct SettingsStore::Impl {
    fs::path file;
    bool persistent = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    std::mutex mutex;

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** s : {&get, &put, &del, &delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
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

    OpenResult Open(const std::string& name, bool onDisk, std::string& error) {
        Close();
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        auto fail = [&](int code) {
            error = Message();
            Close();
            if (IsDamage(code)) return OpenResult::Damaged;
            // A file that is there but cannot be opened or read (a folder in its place, bad
            // permissions, I/O errors) is as good as damaged. Busy or locked is not: another
            // copy of the game may hold it, and its data must stay where it is.
            int primary = code & 0xff;
            std::error_code ec;
            bool present = onDisk && fs::exists(file, ec);
            if (present && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_PERM))
                return OpenResult::Damaged;
            return OpenResult::Unusable;
        };
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_busy_timeout(db, 2000);

        std::optional<std::string> mode = QueryText("PRAGMA journal_mode=WAL", rc);
        if (!mode) return fail(rc);
        if (onDisk && *mode != "wal") Log::Warning("Settings store " + name + " runs without WAL (" + *mode + ")");
        // FULL: a committed set is on disk even after a power cut, not only after a crash.
        // Settings change rarely, so the extra flush per set costs nothing noticeable.
        if (!QueryText("PRAGMA synchronous=FULL", rc)) return fail(rc);
        std::optional<std::string> check = QueryText("PRAGMA quick_check", rc);
        if (!check) return fail(rc);
        if (*check != "ok") {
            error = "integrity check: " + *check;
            Close();
            return OpenResult::Damaged;
        }
        if (!QueryText("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                       rc))
            return fail(rc);

        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } statements[] = {
            {&get, "SELECT value FROM settings WHERE key = ?1"},
            {&put, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)"},
            {&del, "DELETE FROM settings WHERE key = ?1"},
            {&delAll, "DELETE FROM settings"},
        };
        for (auto& st : statements) {
            rc = sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
        return OpenResult::Ok;
    }

    // Rename the damaged file (and its journal) out of the way, keeping it for inspection.
    bool MoveAside() {
        std::error_code ec;
        std::string base = file.string() + ".corrupt-" + Timestamp();
        std::string aside = base;
        for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("Cannot move damaged settings store " + file.string() + " aside: " + ec.message());
            return false;
        }
        fs::path wal = file.string() + "-wal";
        if (fs::exists(wal, ec)) fs::rename(wal, aside + "-wal", ec);
        fs::remove(file.string() + "-shm", ec);
        Log::Error("Settings store " + file.string() + " was damaged; kept as " + aside +
                   ", starting with defaults");
        return true;
    }

    void Start() {
        persistent = false;
        if (!file.empty()) {
            std::error_code ec;
            if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
            std::string error;
            OpenResult r = Open(file.string(), true, error);
            if (r == OpenResult::Damaged) {
                Log::Error("Settings store " + file.string() + " is unreadable: " + error);
                if (MoveAside()) r = Open(file.string(), true, error);
            }
            if (r == OpenResult::Ok) {
                persistent = true;
                return;
            }
            Log::Error("Cannot use settings store " + file.string() + " (" + error +
                       "); settings will not be saved this run");
        }
        std::string error;
        if (Open(":memory:", false, error) != OpenResult::Ok)
            Log::Error("Cannot open an in-memory settings store: " + error);
    }

    // Damage found while running: same treatment as at start-up.
    void Recover(int rc) {
        if (!IsDamage(rc) || !persistent) return;
        Log::Error("Settings store " + file.string() + " failed: " + Message());
        Close();
        if (MoveAside()) {
            Start();
        } else {
            std::string error;
            persistent = false;
            Open(":memory:", false, error);
        }
    }

    Value Read(std::string_view key) {
        if (get == nullptr) return {};
        BindText(get, 1, key);
        int rc = sqlite3_step(get);
        Value out;
        if (rc == SQLITE_ROW) {
            switch (sqlite3_column_type(get, 0)) {
                case SQLITE_INTEGER: out = static_cast<std::int64_t>(sqlite3_column_int64(get, 0)); break;
                case SQLITE_FLOAT: out = sqlite3_column_double(get, 0); break;
                case SQLITE_NULL: break;
                default: {
                    const unsigned char* t = sqlite3_column_text(get, 0);
                    int n = sqlite3_column_bytes(get, 0);
                    out = t != nullptr ? std::string(reinterpret_cast<const char*>(t), n) : std::string();
                }
            }
        } else if (rc != SQLITE_DONE) {
            Log::Error("Settings store read failed: " + Message());
        }
        sqlite3_reset(get);
        sqlite3_clear_bindings(get);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Recover(rc);
        return out;
    }

    // Runs one change; after damage is found and the store recovered, tries once more.
    template <typename Bind>
    bool Change(sqlite3_stmt* Impl::*which, Bind bind) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_stmt* s = this->*which;
            if (s == nullptr) return false;
            bind(s);
            int rc = sqlite3_step(s);
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            if (rc == SQLITE_DONE) return true;
            Log::Error("Settings store write failed: " + Message());
            if (!IsDamage(rc) || !persistent) return false;
            Recover(rc);
        }
        return false;
    }

    bool Put(std::string_view key, const Value& value) {
        return Change(&Impl::put, [&](sqlite3_stmt* s) {
            BindText(s, 1, key);
            if (auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(s, 2, *i);
            else if (auto* d = std::get_if<double>(&value)) sqlite3_bind_double(s, 2, *d);
            else if (auto* t = std::get_if<std::string>(&value)) BindText(s, 2, *t);
        });
    }
};

SettingsStore::SettingsStore(fs::path file) : impl_(std::make_unique<Impl>()) {
    impl_->file = std::move(file);
    impl_->Start();
}

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) { impl_->Start(); }

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    Value v = impl_->Read(key);
    if (auto* i = std::get_if<std::int64_t>(&v)) {
        return static_cast<int>(std::clamp<std::int64_t>(*i, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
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
    return impl_->Put(key, Value(std::int64_t{value}));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Put(key, Value(double{value}));
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Put(key, Value(std::string(value)));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    return impl_->Change(&Impl::del, [&](sqlite3_stmt* s) {
        BindText(s, 1, key);
    });
}

bool SettingsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    return impl_->Change(&Impl::delAll, [](sqlite3_stmt*) {});
}

bool SettingsStore::IsPersistent() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->persistent;
}

const fs::path& SettingsStore::File() const { return impl_->file; }

}  // namespace tv

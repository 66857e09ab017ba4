#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

/// Key-value settings kept in one SQLite database (WAL mode). Every set is committed and
/// flushed before the call returns, so a value survives the process being killed.
///
/// Values keep the type they were set with. Reading across types:
/// - an int read with GetFloat gives the number; a float read with GetInt gives it
///   truncated toward zero (clamped to the int range);
/// - text never turns into a number or back: GetString of a number, and GetInt/GetFloat
///   of a text, give the default, as an absent key does.
///
/// Only real damage (SQLite finds the file corrupt, or not a database) counts as damage: the
/// file is renamed to "<file>.corrupt-<timestamp>", logged, and the store carries on with a
/// fresh file (every key reads as its default; damage found while running keeps the values
/// already known). A folder, FIFO or device in the place of the file or its journal is set
/// aside as "<name>.not-a-file-<timestamp>".
///
/// Anything else (a full disk, I/O or permission errors, a lock held elsewhere) never touches
/// the file. The store runs on the values it could read (or the defaults), holds the changes
/// it could not write, reports them to SaveStatus, and writes them when a retry goes through.
/// A file whose values could not be read at all is left alone for the whole run: writing
/// changes made on top of defaults into it would undo the player's progress.
/// Safe to call from any thread.
class SettingsStore {
public:
    /// File name of the store inside the data folder.
    static constexpr std::string_view kFileName = "settings.db";

    /// Open or create the store at `file`, creating its folder if needed.
    explicit SettingsStore(std::filesystem::path file);
    /// A store that lives in memory only.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    /// Setters and deletes return true when the change is on disk (or the store lives in
    /// memory by design); false when it is only held in memory for now (logged, retried).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// True while changes reach the file: false for a store made in memory, and while
    /// changes are held because the file cannot be written.
    bool IsPersistent() const;
    /// Tries once more to write the held changes (SaveStatus retries call this too).
    bool RetryPendingWrites();
    /// The database file asked for (empty for an in-memory store).
    const std::filesystem::path& File() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared: a held retry keeps a weak reference
};

}  // namespace tv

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
/// A damaged or unreadable database file is renamed to "<file>.corrupt-<timestamp>",
/// logged as an error, and the store carries on with a fresh file (so every key reads as
/// its default). If no file can be used at all, it runs in memory: the game keeps going,
/// nothing is saved. Safe to call from any thread.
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

    /// Setters and deletes return false when the change could not be stored (logged).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    /// False when the store fell back to memory (or was made in memory).
    bool IsPersistent() const;
    /// The database file asked for (empty for an in-memory store).
    const std::filesystem::path& File() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv

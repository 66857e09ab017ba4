#pragma once
#include <filesystem>
#include <optional>

namespace tv {

/// The folders the game reads and writes. The program owns one instance; tests make fresh
/// ones pointing at temporary folders.
///
/// Data folder, first that applies: SetDataDir (the `--data-dir` option), $TOVANEL_DATA_DIR,
/// $XDG_DATA_HOME/tovanel, ~/.local/share/tovanel.
/// Cache folder: SetCacheDir, $TOVANEL_CACHE_DIR, <data>/cache when the data folder was
/// overridden (so one override keeps a run entirely inside one folder),
/// $XDG_CACHE_HOME/tovanel, ~/.cache/tovanel.
/// Environment variables are read on every call, not at construction.
class Paths {
public:
    void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }
    void SetAssetDir(std::filesystem::path dir) { assetDir_ = std::move(dir); }
    void SetGeneratedDir(std::filesystem::path dir) { generatedDir_ = std::move(dir); }

    /// Persistent data folder; created if missing (a failure is logged, the path still returned).
    std::filesystem::path DataDir() const;
    /// Temporary cache folder; created if missing.
    std::filesystem::path CacheDir() const;
    /// Built-in assets we author (read only, never created).
    std::filesystem::path AssetDir() const;
    /// Assets made by the asset generator at build time (read only, never created).
    std::filesystem::path GeneratedDir() const;

    /// The same folders without touching the disk.
    std::filesystem::path ResolveDataDir() const;
    std::filesystem::path ResolveCacheDir() const;

private:
    bool DataDirOverridden() const;

    std::optional<std::filesystem::path> dataDir_;
    std::optional<std::filesystem::path> cacheDir_;
    std::optional<std::filesystem::path> assetDir_;
    std::optional<std::filesystem::path> generatedDir_;
};

}  // namespace tv

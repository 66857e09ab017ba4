/*
 * Picks each folder from the first source that yields a value: an override set on the object,
 * then, for data and cache, the environment, then a fixed fallback. The Resolve methods only
 * compute a path, while DataDir and CacheDir pass it through Ensure, which tries to create the
 * folder on every call. The asset and generated folders skip both the environment and the disk.
 */
#include "engine/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

#ifndef TOVANEL_DEFAULT_ASSET_DIR
#define TOVANEL_DEFAULT_ASSET_DIR "assets"
#endif
#ifndef TOVANEL_DEFAULT_GENERATED_DIR
#define TOVANEL_DEFAULT_GENERATED_DIR "generated"
#endif

namespace tv {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to the empty string counts as unset, so the caller moves on to its next
    // source.
    if (v == nullptr || *v == '\0') return std::nullopt;
    return fs::path(v);
}

// XDG base directories must be absolute; a relative value is to be ignored.
std::optional<fs::path> XdgEnv(const char* name) {
    auto v = Env(name);
    if (v && v->is_absolute()) return v;
    return std::nullopt;
}

fs::path HomeDir() {
    if (auto home = Env("HOME")) return *home;
    // Later passwd lookups may overwrite this record, so pw_dir is copied into the returned path
    // at once.
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    // No home at all (a stripped container): keep the data next to the process.
    return fs::current_path();
}

fs::path Ensure(const fs::path& dir, const char* what) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error(std::string("Cannot create ") + what + " folder " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace

// XDG_DATA_HOME does not count as an override: it moves the data folder but leaves the cache on
// its own path.
bool Paths::DataDirOverridden() const { return dataDir_.has_value() || Env("TOVANEL_DATA_DIR").has_value(); }

fs::path Paths::ResolveDataDir() const {
    if (dataDir_) return *dataDir_;
    if (auto v = Env("TOVANEL_DATA_DIR")) return *v;
    if (auto v = XdgEnv("XDG_DATA_HOME")) return *v / "tovanel";
    return HomeDir() / ".local" / "share" / "tovanel";
}

fs::path Paths::ResolveCacheDir() const {
    if (cacheDir_) return *cacheDir_;
    if (auto v = Env("TOVANEL_CACHE_DIR")) return *v;
    // Must precede the XDG lookup: with TOVANEL_DATA_DIR=/tmp/t and no cache override this gives
    // /tmp/t/cache, even if XDG_CACHE_HOME is set.
    if (DataDirOverridden()) return ResolveDataDir() / "cache";
    if (auto v = XdgEnv("XDG_CACHE_HOME")) return *v / "tovanel";
    return HomeDir() / ".cache" / "tovanel";
}

fs::path Paths::DataDir() const { return Ensure(ResolveDataDir(), "data"); }

fs::path Paths::CacheDir() const { return Ensure(ResolveCacheDir(), "cache"); }

fs::path Paths::AssetDir() const { return assetDir_ ? *assetDir_ : fs::path(TOVANEL_DEFAULT_ASSET_DIR); }

fs::path Paths::GeneratedDir() const {
    return generatedDir_ ? *generatedDir_ : fs::path(TOVANEL_DEFAULT_GENERATED_DIR);
}

}  // namespace tv

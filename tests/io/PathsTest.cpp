/*
 * Checks where the data, cache and asset folders are placed, and when they are created. The tests
 * steer Paths through environment variables held by ScopedEnv and through its setters, with
 * locations under a TempDir. The Resolve calls only work out a path, whereas DataDir and CacheDir
 * also create the folder.
 */
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <memory>

#include "IoTestSupport.h"

namespace tv {
namespace {

using test::ScopedEnv;
using test::TempDir;
namespace fs = std::filesystem;

TEST(Paths, DataAndCacheFolderPrecedence) {
    TempDir dir;
    const std::string home = (dir / "home").string();
    const std::string xdgData = (dir / "xdg-data").string();
    const std::string xdgCache = (dir / "xdg-cache").string();
    const std::string envData = (dir / "env-data").string();
    const std::string envCache = (dir / "env-cache").string();
    const fs::path flagData = dir / "flag-data";
    using Env = std::optional<std::string>;

    struct Case {
        const char* name;
        // No value means the variable is unset for that case, not set to an empty string.
        Env xdgData, xdgCache, tovanelData, tovanelCache;
        bool flag;
        fs::path data, cache;
    };
    const Case cases[] = {
        {"home defaults", {}, {}, {}, {}, false, fs::path(home) / ".local/share/tovanel",
         fs::path(home) / ".cache/tovanel"},
        {"xdg folders", xdgData, xdgCache, {}, {}, false, fs::path(xdgData) / "tovanel",
         fs::path(xdgCache) / "tovanel"},
        {"relative xdg is ignored", Env("rel/data"), Env("rel/cache"), {}, {}, false,
         fs::path(home) / ".local/share/tovanel", fs::path(home) / ".cache/tovanel"},
        {"env data dir beats xdg and takes the cache along", xdgData, xdgCache, envData, {}, false, envData,
         fs::path(envData) / "cache"},
        {"env cache dir", xdgData, xdgCache, envData, envCache, false, envData, envCache},
        {"--data-dir beats the env", xdgData, xdgCache, envData, {}, true, flagData, flagData / "cache"},
    };
    // Held for the whole loop, so the defaults never depend on the real home folder.
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four are set or cleared in every round, so neither the machine's own environment nor
        // the previous case leaks in. They are restored at the end of each round.
        ScopedEnv a("XDG_DATA_HOME", c.xdgData), b("XDG_CACHE_HOME", c.xdgCache),
            d("TOVANEL_DATA_DIR", c.tovanelData), e("TOVANEL_CACHE_DIR", c.tovanelCache);
        Paths paths;
        if (c.flag) paths.SetDataDir(flagData);
        EXPECT_EQ(paths.ResolveDataDir(), c.data);
        // With the data folder overridden and no cache override, the cache follows it: env-data
        // gives env-data/cache, even though XDG_CACHE_HOME is set.
        EXPECT_EQ(paths.ResolveCacheDir(), c.cache);
    }
}

TEST(Paths, FoldersAreCreatedOnDemandOnly) {
    TempDir dir;
    ScopedEnv data("TOVANEL_DATA_DIR", (dir / "from-env").string());
    // Cleared so that the cache location has to come from the data folder in the last check.
    ScopedEnv cache("TOVANEL_CACHE_DIR", std::nullopt);
    Paths paths;
    EXPECT_EQ(paths.ResolveDataDir(), dir / "from-env");
    // Must come before DataDir(), which creates the folder.
    EXPECT_FALSE(fs::exists(dir / "from-env"));
    EXPECT_EQ(paths.DataDir(), dir / "from-env");
    EXPECT_TRUE(fs::is_directory(dir / "from-env"));

    // Neither c nor c/d exists yet, so the missing parent has to be created too.
    paths.SetCacheDir(dir / "c/d");
    EXPECT_EQ(paths.CacheDir(), dir / "c/d");
    EXPECT_TRUE(fs::is_directory(dir / "c/d"));

    // Each instance stands alone: a fresh one does not see the other's override.
    Paths fresh;
    EXPECT_EQ(fresh.ResolveCacheDir(), dir / "from-env/cache");
}

TEST(Paths, AssetFoldersDefaultToTheBuildAndCanBeSet) {
    Paths paths;
    // Only the shape of the defaults is checked, since the full path depends on where the build
    // lives.
    EXPECT_TRUE(paths.AssetDir().is_absolute());
    EXPECT_EQ(paths.AssetDir().filename(), "assets");
    EXPECT_EQ(paths.GeneratedDir().filename(), "generated");
    paths.SetAssetDir("/opt/tovanel/assets");
    paths.SetGeneratedDir("/opt/tovanel/generated");
    EXPECT_EQ(paths.AssetDir(), "/opt/tovanel/assets");
    EXPECT_EQ(paths.GeneratedDir(), "/opt/tovanel/generated");
    // Holds only on a machine that has no such folder already.
    EXPECT_FALSE(fs::exists("/opt/tovanel/assets"));  // read-only folders are never created
}

}  // namespace
}  // namespace tv

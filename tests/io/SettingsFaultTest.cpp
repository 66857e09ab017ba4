// The settings store under faults that are not damage: a full disk, permissions, a folder
// where SQLite's journal goes, a lock held elsewhere. A healthy store must come through each
// with its file untouched, the game running on what it holds, one notice for the player and
// the held change saved once the fault is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <functional>

#include "IoTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SettingsStore.h"
#include "support/ChildProcess.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Where no tmpfs can be mounted: a file system that says it is full. It wraps SQLite's
// default one and fails every write while gDiskFull is set, as a full disk does.
std::atomic<bool> gDiskFull{false};
sqlite3_vfs* gRealVfs = nullptr;
sqlite3_vfs gFullVfs;

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

const sqlite3_io_methods kShimMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return gDiskFull ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
    [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), o, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
};

// Only in a child: it changes the process's default file system for SQLite.
void InstallFullDiskShim() {
    gRealVfs = sqlite3_vfs_find(nullptr);
    gFullVfs = *gRealVfs;
    gFullVfs.zName = "tovanel-full-disk";
    gFullVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + gRealVfs->szOsFile;
    gFullVfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        auto* s = reinterpret_cast<ShimFile*>(f);
        s->real = reinterpret_cast<sqlite3_file*>(s + 1);
        int rc = gRealVfs->xOpen(gRealVfs, name, s->real, flags, outFlags);
        s->base.pMethods = s->real->pMethods != nullptr ? &kShimMethods : nullptr;
        return rc;
    };
    sqlite3_vfs_register(&gFullVfs, 1);
}

// What a fault needs from the machine.
enum class Needs { Nothing, Unprivileged, SmallDisk };

struct Env {
    fs::path dir;
    fs::path file;
    bool tmpfs = false;
    fs::path filler;
    sqlite3* other = nullptr;  // another connection, holding a lock
};

struct Case {
    const char* name;
    Needs needs;
    bool beforeOpen;  // the fault is there when the store opens (else it comes while it runs)
    std::function<void(Env&)> fault;
    std::function<void(Env&)> clear;
    int bestWhileFaulty;  // what the game reads during the fault
    bool held;            // a change made during the fault is held, not on disk
    int bestAfterwards;   // what a fresh store reads once the fault is gone
};

void FillUp(Env& e) {
    if (e.tmpfs)
        e.filler = test::FillDisk(e.dir);
    else
        gDiskFull = true;
}
void MakeRoom(Env& e) {
    if (e.tmpfs)
        ASSERT_TRUE(Files::DeleteFile(e.filler));
    else
        gDiskFull = false;
}
void Chmod(const fs::path& p, mode_t mode) {
    ASSERT_EQ(::chmod(p.c_str(), mode), 0) << std::strerror(errno);
}

const Case kCases[] = {
    {"disk full during a settings write", Needs::SmallDisk, false, FillUp, MakeRoom, 99999, true, 100000},
    {"disk full when the game starts", Needs::SmallDisk, true, FillUp, MakeRoom, 99999, true, 100000},
    {"no permission to read the file (chmod 000)", Needs::Unprivileged, true,
     [](Env& e) { Chmod(e.file, 0); }, [](Env& e) { Chmod(e.file, 0644); },
     // Nothing could be read, so nothing is written into it: the run starts from defaults.
     0, true, 99999},
    {"a read-only file (chmod 444)", Needs::Unprivileged, true, [](Env& e) { Chmod(e.file, 0444); },
     [](Env& e) { Chmod(e.file, 0644); }, 99999, true, 100000},
    {"a folder named settings.db-wal", Needs::Nothing, true,
     [](Env& e) { ASSERT_TRUE(Files::Write(e.file.string() + "-wal/inside", "kept")); }, [](Env&) {}, 99999,
     false, 100000},
    {"the database locked by another process", Needs::Nothing, false,
     [](Env& e) {
         ASSERT_EQ(sqlite3_open(e.file.c_str(), &e.other), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(e.other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
     },
     [](Env& e) {
         sqlite3_exec(e.other, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(e.other);
     },
     99999, true, 100000},
};

void RunCase(const Case& c, const fs::path& dir) {
    Env e;
    e.dir = dir;
    e.file = dir / std::string(SettingsStore::kFileName);
    if (c.needs == Needs::SmallDisk) {
        e.tmpfs = test::MountSmallDiskInChild(dir, 256 * 1024);
        if (!e.tmpfs) InstallFullDiskShim();
    }
    if (c.needs == Needs::Unprivileged) test::DropPrivilegesInChild();

    {
        SettingsStore healthy(e.file);
        ASSERT_TRUE(healthy.IsPersistent());
        ASSERT_TRUE(healthy.SetInt("BestScore", 99999));
        ASSERT_TRUE(healthy.SetString("controlType", "Rect"));
    }
    SaveStatus& status = SaveStatus::Global();
    status.Reset();
    if (c.beforeOpen) c.fault(e);
    {
        SettingsStore s(e.file);
        if (!c.beforeOpen) c.fault(e);
        EXPECT_EQ(s.GetInt("BestScore"), c.bestWhileFaulty);
        // The game plays on: what it sets reads back at once, on disk or not.
        EXPECT_EQ(s.SetInt("BestScore", 100000), !c.held);
        EXPECT_EQ(s.SetInt("highestColStage", 2), !c.held);
        EXPECT_EQ(s.GetInt("BestScore"), 100000);
        EXPECT_EQ(s.GetInt("highestColStage"), 2);
        EXPECT_EQ(s.IsPersistent(), !c.held);
        // One notice for the player, however many sets fail.
        EXPECT_EQ(status.TakeNotice(), c.held);
        EXPECT_FALSE(status.TakeNotice());
        EXPECT_EQ(s.SetInt("extraLines", 1), !c.held);
        EXPECT_FALSE(status.TakeNotice());

        c.clear(e);
        status.RetryNow();
        const bool savesAgain = c.bestAfterwards == 100000;
        EXPECT_EQ(s.IsPersistent(), savesAgain);
        EXPECT_EQ(status.Failing(), !savesAgain);
    }
    // Never taken for damage: nothing was moved aside, nothing was lost.
    for (const std::string& n : Files::List(dir).value_or(std::vector<std::string>{}))
        EXPECT_EQ(n.find("corrupt"), std::string::npos) << n;
    SettingsStore fresh(e.file);
    EXPECT_EQ(fresh.GetInt("BestScore"), c.bestAfterwards);
    EXPECT_EQ(fresh.GetString("controlType"), "Rect");
    if (c.bestAfterwards == 100000) EXPECT_EQ(fresh.GetInt("highestColStage"), 2);
}

TEST(SettingsStoreFaultTest, HealthyStoreIsKeptThroughFaultsThatAreNotDamage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.needs == Needs::Unprivileged) test::GiveToUnprivileged(dir.path());
        TOVANEL_IN_CHILD([&] { RunCase(c, dir.path()); }, 60);
        if (std::string(c.name) == "a folder named settings.db-wal") {
            // The folder went aside with what it held, under a name of its own.
            bool kept = false;
            for (const std::string& n : Files::List(dir.path()).value_or(std::vector<std::string>{}))
                if (n.rfind("settings.db-wal.not-a-file-", 0) == 0)
                    kept = Files::ReadText(dir.path() / n / "inside").value_or("") == "kept";
            EXPECT_TRUE(kept);
        }
    }
}

}  // namespace
}  // namespace tv

// The SQLite-backed preference store: what survives a reopen, a damaged file, and a kill.
#include "engine/prefs/pref_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "storage_fixture.h"

namespace {

using eng::PrefStore;
using PrefStoreTest = StorageTest;

// Exercises the store through real files: changes are written, flushed and read back by a second
// store on the same path. Set and delete calls act in memory at once, but reach the file only with
// Flush, and closing a store does not flush for it. Later tests damage the file before opening it,
// or kill a forked child that holds the store, then check what a new store finds. The fixture
// supplies the folder and collects the logged lines these tests count.
TEST_F(PrefStoreTest, KeepsOnlyFlushedChangesAcrossReopen) {
    // The explicit length of 11 keeps the embedded zero byte and "tail"; without it the string
    // would end after "o".
    const std::string text("h\xc3\xa9llo\0tail", 11);
    {
        PrefStore store(File());
        store.SetInt("int", -7);
        store.SetFloat("float", 0.1f);
        store.SetString("text", text);
        store.SetString("gone", "x");
        store.SetInt("retyped", 1);
        store.SetString("retyped", "now text");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("gone");
        store.SetInt("int", 9);
        ASSERT_TRUE(store.Flush());
        // Neither change may reach the file, so the reopened store still reads 9 for "int" and has
        // no "unflushed".
        store.SetInt("unflushed", 1);
        store.DeleteKey("int");
    }
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("int"), 9);
    EXPECT_EQ(store.GetFloat("float"), 0.1f);
    EXPECT_EQ(store.GetString("text"), text);
    EXPECT_EQ(store.GetString("retyped"), "now text");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_FALSE(store.HasKey("unflushed"));
    // Another type's entry reads as the default, and says so once for the key.
    problems.clear();
    EXPECT_EQ(store.GetInt("float", 5), 5);
    EXPECT_EQ(store.GetInt("float", 6), 6);
    EXPECT_EQ(store.GetFloat("int", 2.5f), 2.5f);
    // The default comes back but no third line is logged: "int" was already reported by the
    // GetFloat call, and reports count per key, not per requested type.
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "preference \"float\" is not an integer; its default is used",
                            "preference \"int\" is not a number; its default is used"}));

    // Delete-all and the writes after it land together.
    store.DeleteAll();
    store.SetInt("after", 3);
    EXPECT_FALSE(store.HasKey("int"));
    ASSERT_TRUE(store.Flush());
    // Opened while the first store is still alive, so it sees only what Flush has put in the file.
    PrefStore again(File());
    EXPECT_EQ(again.GetInt("after"), 3);
    EXPECT_FALSE(again.HasKey("text"));
    EXPECT_FALSE(again.HasKey("float"));
}

TEST_F(PrefStoreTest, CreatesItsFilesForTheOwnerOnly) {
    const mode_t old = umask(0);  // even a permissive umask must not widen them
    PrefStore store(File());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
    // The umask belongs to the whole process, so it is restored before an ASSERT can leave the
    // test.
    umask(old);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir())) {  // the file and its log
        struct stat st {};
        ASSERT_EQ(stat(e.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << e.path();
        ++files;
    }
    // Keeps the loop from passing on an empty folder; the store is still open here, so its log
    // must exist too.
    EXPECT_GE(files, 2);
}

void WriteGarbage(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << std::string(5000, 'g');
}

// Overwrites 12288 bytes from offset 4096. With 4096-byte pages the first page and its header stay
// intact, so the file still looks like a database and the damage shows only when later pages are
// read. The 300 values of 80 bytes make the file long enough that its size does not change.
void CorruptTablePages(const std::filesystem::path& file) {
    {
        PrefStore store(file);
        for (int i = 0; i < 300; ++i)
            store.SetString(std::string("key").append(std::to_string(i)), std::string(80, 'v'));
        ASSERT_TRUE(store.Flush());
    }
    // Opening for both in and out keeps the existing content; out alone would truncate the file.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096);
    f << std::string(3 * 4096, '\xab');
}

// Makes a valid SQLite database whose prefs table has the wrong columns, so only the schema gives
// it away.
void WriteForeignTable(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b, c)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefStoreTest, MovesADamagedFileAsideAndStartsEmpty) {
    const std::pair<const char*, void (*)(const std::filesystem::path&)> damages[] = {
        {"not a database", WriteGarbage},
        {"damaged pages", CorruptTablePages},
        {"foreign table", WriteForeignTable},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        const auto file = File(what);
        damage(file);
        const auto damagedSize = std::filesystem::file_size(file);
        errors.clear();
        {
            PrefStore store(file);
            // The damaged-pages case did hold "key1", so this shows that old entries are not
            // carried over.
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Flush());
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("moved it to"), std::string::npos) << errors[0];
        const auto aside = FilesStartingWith(std::string(what) + ".damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // An unchanged size shows that the original was moved rather than rewritten.
        EXPECT_EQ(std::filesystem::file_size(aside[0]), damagedSize);
        PrefStore reopened(file);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        // Still one error: the replacement file opens without being moved aside again.
        EXPECT_EQ(errors.size(), 1u);
    }
}

// Runs body in a child process that reports "ready" through a pipe and then waits to be
// killed; returns once the child is dead.
template <typename Body>
void RunAndKill(Body body, std::chrono::milliseconds afterReady) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        body([&] { (void)!write(fds[1], "r", 1); });
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking forever.
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1) << "the child died before it was ready";
    close(fds[0]);
    std::this_thread::sleep_for(afterReady);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that left through _exit(1) after a failed flush was not killed by a signal, so it
    // fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(PrefStoreTest, AKilledProcessLeavesItsLastFlush) {
    RunAndKill(
        [&](auto ready) {
            PrefStore store(File());
            store.SetInt("a", 1);
            store.SetString("b", "kept");
            if (!store.Flush()) _exit(1);
            store.SetInt("a", 2);
            store.SetInt("c", 3);
            store.DeleteKey("b");
            ready();
        },
        std::chrono::milliseconds(0));
    PrefStore store(File());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("b"), "kept");
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PrefStoreTest, AKillDuringFlushesNeverLeavesHalfOfOne) {
    constexpr int kKeys = 20;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const auto file = File(std::string("round").append(std::to_string(round)).c_str());
        RunAndKill(
            [&](auto ready) {
                PrefStore store(file);
                for (int n = 1;; ++n) {
                    for (int k = 0; k < kKeys; ++k)
                        store.SetInt(std::string("k").append(std::to_string(k)), n);
                    if (!store.Flush()) _exit(1);
                    // Reported only after the first flush, so the kill cannot come before a
                    // complete set is stored.
                    if (n == 1) ready();
                }
            },
            std::chrono::milliseconds(5 + 7 * round));
        PrefStore store(file);
        const int first = store.GetInt("k0");
        // Rules out a store that lost everything, where the keys could still agree on a default.
        EXPECT_GE(first, 1);
        // Each flush writes one n to 20 keys, so a mix such as 8 and 7 would mean that part of a
        // flush was kept.
        for (int k = 1; k < kKeys; ++k)
            EXPECT_EQ(store.GetInt(std::string("k").append(std::to_string(k))), first);
    }
}

}  // namespace

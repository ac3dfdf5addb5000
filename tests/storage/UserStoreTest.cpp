#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/RecordOnDisk.h"
#include "TempDir.h"
#include "engine/storage/RecordSalvage.h"
#include "engine/storage/UserStore.h"
#include "engine/testing/EngineReset.h"

using engine::UserStore;

namespace {

// Points the singleton store at a fresh directory for each test. The directory member is destroyed
// after TearDown, so the store has let go of its files before they are deleted.
class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        UserStore::setDataDirectory(dir_.path());
    }
    void TearDown() override { engine::test_seam::closeStoreWithoutFlush(); }

    UserStore* store() { return UserStore::getInstance(); }
    // Destroying the instance flushes and closes it, and the next store() call opens the same
    // directory again, so later reads come from the file and not from memory.
    void reopen() {
        UserStore::destroyInstance();
        ASSERT_NE(store(), nullptr);
    }
    std::string storePath() const { return dir_.file(UserStore::fileName()); }

    TempDir dir_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists the damaged files that were put aside. rfind with position 0 is a prefix test, and names
// containing "-wal" are skipped so that a journal moved along with its database doesn't count as a
// second damaged file.
std::vector<std::string> asideFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.rfind("RadishIsles.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            out.push_back(e.path().string());
    }
    return out;
}

// The fixed seed gives the same bytes on each run, so a failing damage case can be repeated.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

TEST_F(UserStoreTest, FreshStoreGivesDefaultsAndCreatesFile) {
    EXPECT_EQ(store()->getIntegerForKey("levelpassed", 0), 0);
    EXPECT_EQ(store()->getIntegerForKey("rabbitGetFlag", -1), -1);
    EXPECT_TRUE(store()->getBoolForKey("firstHutchTip", true));
    EXPECT_FALSE(store()->getBoolForKey("firstHutchTip", false));
    // Two different defaults for one absent key show that the default comes from the call and that
    // the first read didn't store it.
    EXPECT_EQ(store()->getStringForKey("LastDate", ""), "");
    EXPECT_EQ(store()->getStringForKey("LastDate", "none"), "none");
    EXPECT_TRUE(store()->isPersistent());
    EXPECT_TRUE(std::filesystem::exists(storePath()));
    EXPECT_EQ(store()->path(), storePath());
}

TEST_F(UserStoreTest, EachTypeSurvivesFlushAndReopen) {
    store()->setIntegerForKey("levelpassed", 37);
    store()->setIntegerForKey("rabbitGetFlag", -1);
    store()->setIntegerForKey("big", 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int, so negating that literal
    // would not be an int expression.
    store()->setIntegerForKey("small", -2147483647 - 1);
    store()->setBoolForKey("firstHutchTip", false);
    store()->setBoolForKey("on", true);
    store()->setStringForKey("LastDate", "2024-05-06");
    // UTF-8 bytes, both kinds of quotes and SQL text have to come back unchanged, which fails if a
    // value is ever pasted into a statement instead of being bound.
    store()->setStringForKey("name", "\xe5\xb0\x8f\xe5\x85\x94 it's \"quoted\"; DROP TABLE store;--");
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(store()->pendingCount(), 0u);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("levelpassed", 0), 37);
    EXPECT_EQ(store()->getIntegerForKey("rabbitGetFlag", 5), -1);
    EXPECT_EQ(store()->getIntegerForKey("big", 0), 2147483647);
    EXPECT_EQ(store()->getIntegerForKey("small", 0), -2147483647 - 1);
    EXPECT_FALSE(store()->getBoolForKey("firstHutchTip", true));
    EXPECT_TRUE(store()->getBoolForKey("on", false));
    EXPECT_EQ(store()->getStringForKey("LastDate", ""), "2024-05-06");
    EXPECT_EQ(store()->getStringForKey("name", ""), "\xe5\xb0\x8f\xe5\x85\x94 it's \"quoted\"; DROP TABLE store;--");
    // A stored empty string is a value of its own and must not be mistaken for a missing key.
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
}

TEST_F(UserStoreTest, OverwriteKeepsLatestValue) {
    store()->setIntegerForKey("TodayTime", 10);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("TodayTime", 20);
    // Replaces the 20 that is still pending, so the second flush has to carry 30 over the 10
    // already in the file.
    store()->setIntegerForKey("TodayTime", 30);
    ASSERT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("TodayTime", 0), 30);
}

TEST_F(UserStoreTest, UnflushedWritesAreReadableNowButOnlyFlushedOnesPersist) {
    store()->setIntegerForKey("musicopen", 1);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("musicopen", 0);
    store()->setStringForKey("LastDate", "today");
    EXPECT_EQ(store()->getIntegerForKey("musicopen", 7), 0);
    EXPECT_EQ(store()->getStringForKey("LastDate", ""), "today");
    // The flushed value 1 no longer counts; the two pending entries are the new musicopen and
    // LastDate.
    EXPECT_EQ(store()->pendingCount(), 2u);

    engine::test_seam::closeStoreWithoutFlush();  // the process ends without a flush
    // The reopened store goes back to the flushed 1, and LastDate, which never reached the disk,
    // gives the caller's default.
    EXPECT_EQ(store()->getIntegerForKey("musicopen", 7), 1);
    EXPECT_EQ(store()->getStringForKey("LastDate", "unset"), "unset");
}

TEST_F(UserStoreTest, ClosingTheStoreFlushesPendingWrites) {
    store()->setIntegerForKey("level", 12);
    UserStore::destroyInstance();
    // This read opens a new instance, so the 12 can only come from the file that the closing
    // instance wrote.
    EXPECT_EQ(store()->getIntegerForKey("level", 0), 12);
}

TEST_F(UserStoreTest, MismatchedTypesFallBackToDefault) {
    store()->setStringForKey("text", "5");
    store()->setIntegerForKey("number", 3);
    store()->setBoolForKey("flag", true);
    ASSERT_TRUE(store()->flush());
    reopen();
    // Text isn't parsed as a number: the stored "5" gives the default -4, not 5.
    EXPECT_EQ(store()->getIntegerForKey("text", -4), -4);
    EXPECT_FALSE(store()->getBoolForKey("text", false));
    EXPECT_EQ(store()->getStringForKey("number", "d"), "d");
    // Integers and booleans share a numeric representation.
    EXPECT_TRUE(store()->getBoolForKey("number", false));
    EXPECT_EQ(store()->getIntegerForKey("flag", 0), 1);
}

TEST_F(UserStoreTest, NullKeyIsIgnored) {
    store()->setIntegerForKey(nullptr, 3);
    EXPECT_EQ(store()->getIntegerForKey(nullptr, 9), 9);
    // The write with a null key must not leave an entry behind that a later flush would try to
    // store.
    EXPECT_EQ(store()->pendingCount(), 0u);
}

TEST_F(UserStoreTest, SetDataDirectorySwitchesStores) {
    store()->setIntegerForKey("where", 1);
    TempDir other;
    UserStore::setDataDirectory(other.path());  // flushes the first store
    EXPECT_EQ(store()->getIntegerForKey("where", 0), 0);
    store()->setIntegerForKey("where", 2);
    UserStore::setDataDirectory(dir_.path());
    // The 1 was never flushed explicitly, so finding it here proves that the earlier switch wrote
    // it before leaving this directory.
    EXPECT_EQ(store()->getIntegerForKey("where", 0), 1);
    UserStore::setDataDirectory(other.path());
    EXPECT_EQ(store()->getIntegerForKey("where", 0), 2);
    // The second directory is a local and is deleted before TearDown runs, so the store in it has
    // to be closed here.
    engine::test_seam::closeStoreWithoutFlush();
}

// A store with enough rows to span many pages, so damage in the middle hits real data.
std::string makeLargeStore(const std::string& dir) {
    // 400 rows of 200 characters make at least 80,000 bytes, close to twenty blocks of 4096. The
    // instance is destroyed before the file is read, because only the main file is returned and
    // rows still in the journal would be missing from it.
    UserStore::setDataDirectory(dir);
    UserStore* s = UserStore::getInstance();
    for (int i = 0; i < 400; ++i) {
        std::string key = "beststar" + std::to_string(i);
        s->setStringForKey(key.c_str(), std::string(200, static_cast<char>('a' + i % 26)));
    }
    s->flush();
    UserStore::destroyInstance();
    return readFile(dir + "/" + UserStore::fileName());
}

// Damage that leaves no row of the store readable.
TEST_F(UserStoreTest, DamagedFileIsSetAsideAndReplacedByEmptyStore) {
    struct Case {
        const char* name;
        std::string (*make)(const std::string& dir);
    };
    const Case cases[] = {
        {"random bytes", [](const std::string&) { return randomBytes(8192, 7); }},
        {"short text", [](const std::string&) { return std::string("not a database\n"); }},
        {"valid header, trashed pages",
         [](const std::string& dir) {
             std::string bytes = makeLargeStore(dir);
             std::string junk = randomBytes(bytes.size() - 4096, 11);
             bytes.replace(4096, junk.size(), junk);
             return bytes;
         }},
        {"foreign table of the same name",
         [](const std::string& dir) {
             std::string path = dir + "/other.sqlite";
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE store (a, b); INSERT INTO store VALUES (1, 2);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             std::string bytes = readFile(path);
             std::filesystem::remove(path);
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string bytes = c.make(dir.path());
        engine::test_seam::closeStoreWithoutFlush();
        ASSERT_FALSE(bytes.empty());
        std::filesystem::remove(dir.file("RadishIsles.sqlite-wal"));
        writeFile(dir.file(UserStore::fileName()), bytes);

        UserStore::setDataDirectory(dir.path());
        ::testing::internal::CaptureStderr();
        UserStore* s = UserStore::getInstance();
        std::string log = ::testing::internal::GetCapturedStderr();

        EXPECT_TRUE(s->isPersistent());
        EXPECT_EQ(s->getStringForKey("beststar3", "none"), "none");
        EXPECT_NE(log.find("set aside"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

        std::vector<std::string> aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readFile(aside[0]) == bytes) << "set-aside file differs from the damaged one";

        s->setIntegerForKey("firstgame", 1);
        ASSERT_TRUE(s->flush());
        UserStore::destroyInstance();
        EXPECT_EQ(UserStore::getInstance()->getIntegerForKey("firstgame", 0), 1);
        engine::test_seam::closeStoreWithoutFlush();
    }
}

// A record left under the former file name, with writes still in its journal, moves over whole;
// an existing record under the current name is never replaced by an old one.
TEST_F(UserStoreTest, RecordUnderFormerNameMovesOverOnce) {
    engine::test_seam::closeStoreWithoutFlush();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir_.file(UserStore::fileName()).c_str(), &db), SQLITE_OK);
        sqlite3_close(db);
    }
    UserStore::setDataDirectory(dir_.path());
    store()->setIntegerForKey("levelpassed", 12);
    ASSERT_TRUE(store()->flush());
    engine::test_seam::closeStoreWithoutFlush();  // as if killed: the last writes may sit in the journal
    // Committed rows may still be in the -wal file, so the database and its companions are renamed
    // together; moving the main file alone could lose the 12. A companion that doesn't exist is
    // skipped.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = dir_.file(UserStore::fileName() + suffix);
        if (std::filesystem::exists(from))
            std::filesystem::rename(from, dir_.file(UserStore::formerFileName() + suffix));
    }

    UserStore::setDataDirectory(dir_.path());
    ::testing::internal::CaptureStderr();
    // This first read opens the store, and opening is what moves the former files to the current
    // name.
    EXPECT_EQ(store()->getIntegerForKey("levelpassed", 0), 12);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(dir_.file(UserStore::formerFileName())));
    EXPECT_TRUE(asideFiles(dir_.path()).empty());

    // A former file appearing again later (an old build run once more) is left alone.
    store()->setIntegerForKey("levelpassed", 20);
    ASSERT_TRUE(store()->flush());
    UserStore::destroyInstance();
    writeFile(dir_.file(UserStore::formerFileName()), "stale");
    // The store opens with its own 20 although the former name is back. Those "stale" bytes aren't
    // a database, so an attempt to adopt them would also show up as a changed file below.
    EXPECT_EQ(store()->getIntegerForKey("levelpassed", 0), 20);
    EXPECT_EQ(readFile(dir_.file(UserStore::formerFileName())), "stale");
}

size_t lineCount(const std::string& log) { return static_cast<size_t>(std::count(log.begin(), log.end(), '\n')); }

// A level's end writes several keys and flushes after each: inside a batch none of them reaches the
// disk before the batch ends, so a kill in between leaves all of them or none.
TEST_F(UserStoreTest, BatchWritesItsValuesTogetherOrNotAtAll) {
    store()->setIntegerForKey("levelpassed", 3);
    ASSERT_TRUE(store()->flush());
    {
        UserStore::Batch batch;
        store()->setIntegerForKey("beststar4", 3);
        // Inside a batch flush reports success although nothing is written yet, so calling code
        // needs no special case for batches.
        EXPECT_TRUE(store()->flush());
        {
            UserStore::Batch inner;
            store()->setIntegerForKey("luobo", 9);
            EXPECT_TRUE(store()->flush());
        }
        // Batches nest: the inner one ends here and leaves its own value and the outer one's
        // unwritten until the outer scope closes.
        EXPECT_EQ(onDisk(storePath(), "beststar4"), -1) << "an inner batch's end is not the end";
        store()->setIntegerForKey("levelpassed", 4);
        EXPECT_TRUE(store()->flush());
        // The disk still has the 3 flushed before the batch, while the store already holds 4 in
        // memory.
        EXPECT_EQ(onDisk(storePath(), "levelpassed"), 3);
    }
    EXPECT_EQ(onDisk(storePath(), "beststar4"), 3);
    EXPECT_EQ(onDisk(storePath(), "luobo"), 9);
    EXPECT_EQ(onDisk(storePath(), "levelpassed"), 4);

    {
        UserStore::Batch batch;
        store()->setIntegerForKey("beststar5", 2);
        store()->flush();
        store()->setIntegerForKey("luobo", 12);
        // The batch object is still alive here and ends after the store has closed; its end must
        // not bring the dropped values back.
        engine::test_seam::closeStoreWithoutFlush();  // the process dies inside the batch
    }
    EXPECT_EQ(store()->getIntegerForKey("beststar5", 0), 0);
    // 9 is what the first batch wrote; the 12 was lost together with beststar5, so neither half of
    // the second batch survived.
    EXPECT_EQ(store()->getIntegerForKey("luobo", 0), 9);
}

// A second copy of the game on the same record reads it but never overwrites it.
TEST_F(UserStoreTest, SecondCopyOnTheRecordReadsButNeverWrites) {
    store()->setIntegerForKey("beststar1", 3);
    ASSERT_TRUE(store()->flush());
    UserStore::destroyInstance();

    // An flock lock belongs to the open file description, not to the process, so a second open
    // within this test conflicts with the store's own lock just as another process would. The
    // store was destroyed first, or it would still hold the lock itself.
    int other = ::open(dir_.file(UserStore::fileName() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);  // the first copy, still running

    ::testing::internal::CaptureStderr();
    UserStore* second = store();
    EXPECT_TRUE(second->isHeldElsewhere());
    EXPECT_FALSE(second->isPersistent());
    EXPECT_EQ(second->getIntegerForKey("beststar1", 0), 3) << "played from what the record holds";
    second->setIntegerForKey("beststar1", 1);
    EXPECT_FALSE(second->flush());
    // The refused flush doesn't undo the change for the running game: memory says 1 while the file
    // keeps 3.
    EXPECT_EQ(second->getIntegerForKey("beststar1", 0), 1);
    UserStore::destroyInstance();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("another copy"), std::string::npos) << log;
    EXPECT_EQ(onDisk(storePath(), "beststar1"), 3);

    ::close(other);  // the first copy ends: the next start writes again
    // Closing the descriptor released the lock. The read-only instance is gone already, so this
    // call opens a new one that can take the lock.
    EXPECT_FALSE(store()->isHeldElsewhere());
    store()->setIntegerForKey("beststar1", 2);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(onDisk(storePath(), "beststar1"), 2);
}

// Another program holding the database's write lock makes a flush fail at once, with one log line
// however often it is tried; the values stay pending and go with the first flush after it lets go.
TEST_F(UserStoreTest, LockHeldByAnotherProgramKeepsValuesPending) {
    store()->setIntegerForKey("level", 1);
    ASSERT_TRUE(store()->flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing any row, and holds it until
    // the ROLLBACK.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ::testing::internal::CaptureStderr();
    store()->setIntegerForKey("level", 5);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(store()->flush());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(log), 1u) << log;
    // Thirty failed attempts neither drop the value nor queue it again.
    EXPECT_EQ(store()->pendingCount(), 1u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(onDisk(storePath(), "level"), 5);
}

// A record as the game leaves it after a long play: three keys per level and a few of other kinds.
constexpr int kLevelsPlayed = 160;
constexpr int kRecordRows = 3 * kLevelsPlayed + 2;

void writePlayedRecord(UserStore* s, int generation) {
    for (int level = 1; level <= kLevelsPlayed; ++level) {
        const std::string n = std::to_string(level);
        s->setIntegerForKey(("beststar" + n).c_str(), (level + generation) % 4);
        s->setIntegerForKey(("bestscore" + n).c_str(), 1000 * generation + level);
        s->setIntegerForKey(("thislevelplay" + n).c_str(), -level);
    }
    s->setStringForKey("LastDate", "2026-12-" + std::to_string(generation));
    s->setBoolForKey("firstHutchTip", generation % 2 == 1);
}

// How many rows of the played record of `generation` the store holds.
int rowsAsWritten(UserStore* s, int generation) {
    int kept = 0;
    for (int level = 1; level <= kLevelsPlayed; ++level) {
        const std::string n = std::to_string(level);
        kept += s->getIntegerForKey(("beststar" + n).c_str(), INT_MIN) == (level + generation) % 4;
        kept += s->getIntegerForKey(("bestscore" + n).c_str(), INT_MIN) == 1000 * generation + level;
        kept += s->getIntegerForKey(("thislevelplay" + n).c_str(), INT_MIN) == -level;
    }
    kept += s->getStringForKey("LastDate", "") == "2026-12-" + std::to_string(generation);
    kept += s->getBoolForKey("firstHutchTip", generation % 2 == 0) == (generation % 2 == 1);
    return kept;
}

// How many rows of the played record of `generation` reading a record's pages finds.
int salvagedAsWritten(const std::string& mainFile, const std::string& log, int generation) {
    TempDir dir;
    UserStore::setDataDirectory(dir.path());
    UserStore* s = UserStore::getInstance();
    for (const engine::record_salvage::Row& row : engine::record_salvage::readableRows(mainFile, log)) {
        if (row.kind == 2)
            s->setStringForKey(row.key.c_str(), row.text);
        else
            s->setIntegerForKey(row.key.c_str(), static_cast<int>(row.number));
    }
    const int found = rowsAsWritten(s, generation);
    engine::test_seam::closeStoreWithoutFlush();
    return found;
}

// Rows held by each leaf page of the store's table, read through SQLite's own page statistics.
std::map<int, int> rowsPerLeafPage(const std::string& path) {
    std::map<int, int> pages;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'store' AND pagetype = 'leaf'", -1, &stmt,
                       nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) pages[sqlite3_column_int(stmt, 0)] = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

constexpr size_t kPage = 4096;

// Rows on the leaf pages that lie whole in the first `length` bytes, or outside the pages in `lost`.
int rowsOnPagesKept(const std::map<int, int>& leaves, size_t length, const std::set<int>& lost = {}) {
    int rows = 0;
    for (const auto& [page, cells] : leaves)
        if (static_cast<size_t>(page) * kPage <= length && lost.count(page) == 0) rows += cells;
    return rows;
}

// Every row that can still be read is kept, whatever the damage: the file cut at several lengths, pages
// turned to junk, a header no reader knows. (A file SQLite still reads whole is simply played on.)
TEST_F(UserStoreTest, DamagedRecordKeepsEveryRowStillReadable) {
    writePlayedRecord(store(), 1);
    ASSERT_TRUE(store()->flush());
    UserStore::destroyInstance();  // a clean exit: everything is in the main file
    const std::string intact = readFile(storePath());
    const std::map<int, int> leaves = rowsPerLeafPage(storePath());
    ASSERT_GE(intact.size(), 6 * kPage);
    ASSERT_GE(leaves.size(), 3u);
    const int firstLeaf = leaves.begin()->first, middleLeaf = std::next(leaves.begin())->first;
    int nonLeaf = 2;
    while (leaves.count(nonLeaf) != 0) ++nonLeaf;

    struct Case {
        std::string name;
        std::string bytes;
        int least;  // rows that must be kept (a page cut in the middle may still give some of its cells)
    };
    auto cut = [&](size_t length) {
        return Case{"cut at " + std::to_string(length) + " of " + std::to_string(intact.size()),
                    intact.substr(0, length), rowsOnPagesKept(leaves, length)};
    };
    auto junk = [&](const std::string& what, size_t from, size_t count, int least) {
        std::string bytes = intact;
        bytes.replace(from, count, randomBytes(count, static_cast<unsigned>(from)));
        return Case{what, bytes, least};
    };
    std::vector<Case> cases;
    for (size_t length : {size_t{100}, 2 * kPage, 2 * kPage + 1000, intact.size() / 2, intact.size() - kPage,
                          intact.size() - kPage / 2, intact.size() - 1})
        cases.push_back(cut(length));
    cases.push_back(
        junk("junk over a page of rows", (middleLeaf - 1) * kPage, kPage, kRecordRows - leaves.at(middleLeaf)));
    cases.push_back(junk("junk over a page that holds no row", (nonLeaf - 1) * kPage, kPage, kRecordRows));
    cases.push_back(
        junk("junk over the last page", intact.size() - kPage, kPage, rowsOnPagesKept(leaves, intact.size() - kPage)));
    cases.push_back(junk("junk over the header", 0, 100, kRecordRows));
    cases.push_back(junk("junk over the whole first page", 0, kPage, kRecordRows));
    {
        Case c{"schema format no reader knows", intact, kRecordRows};
        c.bytes[47] = 9;  // the header's schema format number (1 to 4 are defined)
        cases.push_back(c);
    }
    ASSERT_GT(leaves.at(firstLeaf), 0);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir.file(UserStore::fileName()), c.bytes);
        UserStore::setDataDirectory(dir.path());
        ::testing::internal::CaptureStderr();
        UserStore* s = UserStore::getInstance();
        std::string log = ::testing::internal::GetCapturedStderr();
        const int kept = rowsAsWritten(s, 1);
        std::printf("  %-40s kept %3d of %d rows (at least %d)\n", c.name.c_str(), kept, kRecordRows, c.least);
        EXPECT_GE(kept, c.least) << log;
        EXPECT_EQ(static_cast<int>(s->pendingCount()), 0) << "the kept rows are written to the new file";
        EXPECT_TRUE(s->isPersistent());
        UserStore::destroyInstance();
        EXPECT_EQ(rowsAsWritten(UserStore::getInstance(), 1), kept) << "the kept rows are in the new file";
        engine::test_seam::closeStoreWithoutFlush();
    }
}

// A record whose last writes are still in its log when the game is killed, the log then cut at several
// lengths (a disk that kept only part of it): every commit written whole is kept, nothing of a cut one.
// With the main file cut as well, the log's pages are read for the rows the file lost.
TEST_F(UserStoreTest, RecordCutInsideItsLogKeepsTheLastWholeCommit) {
    writePlayedRecord(store(), 1);
    ASSERT_TRUE(store()->flush());
    UserStore::destroyInstance();
    const std::string mainFile = readFile(storePath());

    // A killed game leaves its log unmerged: a connection that skips the merge on close stands in for it.
    std::vector<size_t> commitEnds;  // the log's length after each commit (generations 2, 3, 4)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int generation = 2; generation <= 4; ++generation) {
            std::string sql = "BEGIN;";
            for (int level = 1; level <= kLevelsPlayed; ++level) {
                const std::string n = std::to_string(level);
                sql += "INSERT OR REPLACE INTO store VALUES ('beststar" + n + "', 0, " +
                       std::to_string((level + generation) % 4) + ");";
                sql += "INSERT OR REPLACE INTO store VALUES ('bestscore" + n + "', 0, " +
                       std::to_string(1000 * generation + level) + ");";
            }
            sql += "INSERT OR REPLACE INTO store VALUES ('LastDate', 2, '2026-12-" + std::to_string(generation) +
                   "');INSERT OR REPLACE INTO store VALUES ('firstHutchTip', 1, " + std::to_string(generation % 2) +
                   ");COMMIT;";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            commitEnds.push_back(std::filesystem::file_size(storePath() + "-wal"));
        }
        sqlite3_close(db);
    }
    const std::string log = readFile(storePath() + "-wal");
    ASSERT_EQ(readFile(storePath()), mainFile) << "the later commits are only in the log";

    struct Case {
        size_t logLength;
        size_t mainLength;
        int generation;  // the last whole commit
    };
    const size_t half = mainFile.size() / 2;
    const std::vector<Case> cases = {
        {commitEnds[0], mainFile.size(), 2},
        {commitEnds[0] + 100, mainFile.size(), 2},
        {commitEnds[1] - 1, mainFile.size(), 2},
        {commitEnds[1], mainFile.size(), 3},
        {commitEnds[2] - 5000, mainFile.size(), 3},
        {log.size(), mainFile.size(), 4},
        {commitEnds[1] + 100, half, 3},
        {log.size(), half, 4},
        {commitEnds[1] + 100, 100, 3},
        {log.size(), 2 * kPage + 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("log cut at " + std::to_string(c.logLength) + " of " + std::to_string(log.size()) +
                     ", main file at " + std::to_string(c.mainLength));
        TempDir dir;
        writeFile(dir.file(UserStore::fileName()), mainFile.substr(0, c.mainLength));
        writeFile(dir.file(UserStore::fileName() + "-wal"), log.substr(0, c.logLength));
        UserStore::setDataDirectory(dir.path());
        ::testing::internal::CaptureStderr();
        UserStore* s = UserStore::getInstance();
        const std::string said = ::testing::internal::GetCapturedStderr();
        const int kept = rowsAsWritten(s, c.generation);
        std::printf("  log %6zu of %zu, main %6zu of %zu: generation %d, kept %3d of %d rows\n", c.logLength,
                    log.size(), c.mainLength, mainFile.size(), c.generation, kept, kRecordRows);
        EXPECT_EQ(kept, kRecordRows) << said;
        engine::test_seam::closeStoreWithoutFlush();
        // SQLite itself reads most of these; the page by page reading must find the same rows on its own.
        EXPECT_EQ(salvagedAsWritten(mainFile.substr(0, c.mainLength), log.substr(0, c.logLength), c.generation),
                  kRecordRows);
    }
}

TEST_F(UserStoreTest, UnusableDirectoryKeepsValuesInMemory) {
    writeFile(dir_.file("plainfile"), "x");
    // A path below a regular file can't become a directory whatever the user's permissions are, so
    // opening fails even when the tests run as root.
    UserStore::setDataDirectory(dir_.file("plainfile") + "/sub");
    ::testing::internal::CaptureStderr();
    UserStore* s = store();
    s->setIntegerForKey("level", 4);
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(s->flush());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s->isPersistent());
    EXPECT_EQ(s->getIntegerForKey("level", 0), 4);
    // Both flushes fail, but only the first is logged.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // cannot open + one flush notice
}

}  // namespace

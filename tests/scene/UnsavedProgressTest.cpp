// The player is told when the record does not keep the progress of this run: a line on the screen once, and the
// result panel does not count up radishes that will not be kept.
#include "../support/RecordOnDisk.h"
#include "LevelSceneFixture.h"
#include "UnsavedProgressNotice.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

// One way for the record to stop keeping progress, from its start to its end.
struct Cause {
    virtual ~Cause() = default;
};

// Another copy of the game holds the record: this one may read it but never write it.
struct HeldByAnotherCopy : Cause {
    explicit HeldByAnotherCopy(TempStore& tmp) {
        engine::UserStore::destroyInstance();  // this copy lets go, the other takes it, this one starts again
        fd = ::open((tmp.dir() + "/" + engine::UserStore::fileName() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        ::flock(fd, LOCK_EX | LOCK_NB);
    }
    ~HeldByAnotherCopy() override { ::close(fd); }
    int fd = -1;
};

// No file may grow: every write past the files' ends fails as on a full disk.
struct FullDisk : Cause {
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &before);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = before;
        none.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() override {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    }
    rlimit before{};
    void (*oldHandler)(int) = nullptr;
};

// Another program keeps the record's write lock.
struct LockHeld : Cause {
    explicit LockHeld(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~LockHeld() override { release(); }
    void release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    sqlite3* db = nullptr;
};

class UnsavedProgress : public LevelScene {
public:
    std::string recordPath() const { return tmp.dir() + "/" + engine::UserStore::fileName(); }

    // Steps frames; true when the notice's line was on the running scene in any of them.
    bool stepWatchingForTheLine(int frames) {
        bool seen = false;
        for (int i = 0; i < frames; ++i) {
            step(1);
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            seen = seen || (scene && scene->getChildByTag(UnsavedProgressNotice::kLineTag));
        }
        return seen;
    }
};

TEST_F(UnsavedProgress, EachWayOfLosingProgressIsToldOnceAndTheRewardIsNotPromised) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Cause>(UnsavedProgress&)> begin;
        bool told;
        int framesToTell;  // after the level's end
    };
    const Case cases[] = {
        {"record writable", [](UnsavedProgress&) { return std::make_unique<Cause>(); }, false, 600},
        {"held by another copy", [](UnsavedProgress& t) { return std::make_unique<HeldByAnotherCopy>(t.tmp); }, true,
         31},
        {"full disk", [](UnsavedProgress&) { return std::make_unique<FullDisk>(); }, true, 31},
        {"lock never clears", [](UnsavedProgress& t) { return std::make_unique<LockHeld>(t.recordPath()); }, true,
         31 * engine::UserStore::kLockPatience},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDirector();
        UnsavedProgressNotice::watch();
        start(5);
        ::testing::internal::CaptureStderr();
        std::unique_ptr<Cause> cause = c.begin(*this);
        winWithTimeLeft(70.0f);  // three new stars: three radishes
        engine::Node* reward = layer->radish_label->getParent();
        const bool noted = reward->getChildByTag(HelloWorld::kRewardNotKeptTag) != nullptr;
        const bool told = stepWatchingForTheLine(std::max(c.framesToTell, 150));  // the stars have grown by then
        const std::string counted = layer->radish_label->getString();
        const bool counterShown = layer->radish_label->isVisible();
        stepWatchingForTheLine(1200);  // twenty seconds more and a new scene: never a second time
        layer->exitbutton();
        finishSceneChange();
        const std::string log = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(told, c.told) << log;
        EXPECT_EQ(UnsavedProgressNotice::current()->timesShown(), c.told ? 1 : 0);
        EXPECT_EQ(noted, c.told) << "the panel says the reward is not kept";
        EXPECT_EQ(counterShown, !c.told);
        EXPECT_EQ(counted, c.told ? "0" : "3");
        if (auto* lock = dynamic_cast<LockHeld*>(cause.get())) {
            lock->release();  // late, but what was pending still goes
            step(31);
            EXPECT_EQ(onDisk(recordPath(), "beststar5"), 3);
        }
        cause.reset();
        layer = nullptr;
        engine::test_seam::resetEngine();
    }
}

// A lock that clears within its time loses nothing and is never told: the pending values go at the next look.
TEST_F(UnsavedProgress, ALockThatClearsLosesNothingAndTellsNothing) {
    UnsavedProgressNotice::watch();
    start(5);
    auto lock = std::make_unique<LockHeld>(recordPath());
    ::testing::internal::CaptureStderr();
    winWithTimeLeft(70.0f);
    EXPECT_EQ(onDisk(recordPath(), "beststar5"), -1);
    stepWatchingForTheLine(60);
    lock.reset();
    const bool told = stepWatchingForTheLine(600);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(told);
    EXPECT_EQ(onDisk(recordPath(), "beststar5"), 3);
    EXPECT_EQ(onDisk(recordPath(), "pStoreRadish"), 3);
}

}  // namespace

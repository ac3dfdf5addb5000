// The play-time limiter against a pinned local clock: what it counts, when its notice comes, that
// the count is on disk after every second, and what a second start or a scene change does.
#include "RegisterHandleLayer.h"
#include "RegistrationFixture.h"

namespace {

class Limiter : public RegistrationFixture {
public:
    void SetUp() override {
        RegistrationFixture::SetUp();
        scene = runEmptyScene();
    }

    /// A player of that age who has played `seconds` today, at that time of day.
    void player(int age, int seconds, int hour, int minute = 0, int second = 0) {
        setLocalTime(2026, 6, 15, hour, minute, second);
        auto* store = engine::UserStore::getInstance();
        if (age != 0) store->setIntegerForKey("UserAge", age);
        store->setStringForKey("LastDate", localDate());
        store->setIntegerForKey("TodayTime", seconds);
        store->flush();
    }

    /// One second of wall clock and one tick of the limiter.
    static void tick() {
        engine::clock::advanceFixedTime(1);
        engine::Director::getInstance()->stepFrame(1.0f);
    }

    /// Ticks until the notice is up; the tick it came on, or 0 within the limit.
    static int ticksUntilNotice(int limit) {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (GlobalSchedule::m_pSchedule->isNoticeShown()) return i;
        }
        return 0;
    }

    [[nodiscard]] size_t noticesIn(engine::Node* root) const { return findAll<PopupLayer>(root).size(); }

    engine::Scene* scene = nullptr;
};

TEST_F(Limiter, NoticeComesWhenTheAllowanceOrTheHoursEnd) {
    struct Case {
        const char* why;
        int age, seconds, hour, minute, second;
        int noticeOnTick;  // 0 = none within 12 ticks
    };
    const Case cases[] = {
        {"guest: the 3600th second", 0, 3590, 10, 0, 0, 10},
        {"minor: at 5400", 12, 5390, 10, 0, 0, 10},
        {"minor with a guest's time left", 12, 3595, 10, 0, 0, 0},
        {"guest until 21:59:59, notice at 22:00:00", 0, 0, 21, 59, 58, 2},
        {"minor before 08:00", 15, 0, 7, 59, 0, 1},
        {"guest from 08:00", 0, 0, 7, 59, 59, 0},
        {"adult at night with hours played", 30, 9000, 23, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tmp.restart();
        engine::UserStore::getInstance()->setIntegerForKey("UserAge", 0);
        player(c.age, c.seconds, c.hour, c.minute, c.second);
        GlobalSchedule::start(1, 0);
        EXPECT_EQ(ticksUntilNotice(12), c.noticeOnTick);
        EXPECT_EQ(noticesIn(scene), c.noticeOnTick ? 1u : 0u);
        GlobalSchedule::stop();
        EXPECT_EQ(noticesIn(scene), 0u) << "the notice goes with its limiter";
    }
}

TEST_F(Limiter, AdultsAreNeverCounted) {
    TempStore::set("UserAge", 18);
    GlobalSchedule::start(1, 0);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(engine::UserStore::getInstance()->getStringForKey("LastDate", "none"), "none");
    EXPECT_EQ(engine::UserStore::getInstance()->getIntegerForKey("TodayTime", -1), -1);
}

TEST_F(Limiter, EverySecondIsOnDiskAndANewDayStartsFromOne) {
    player(0, 1200, 23, 59, 58);
    GlobalSchedule::start(1, 0);
    tick();  // 23:59:59
    EXPECT_EQ(engine::UserStore::getInstance()->pendingCount(), 0u) << "flushed: a kill now keeps it";
    tmp.restart();
    EXPECT_EQ(TempStore::get("TodayTime"), 1201);

    tick();  // 00:00:00 the next day
    tmp.restart();
    EXPECT_EQ(TempStore::get("TodayTime"), 1);
    EXPECT_EQ(engine::UserStore::getInstance()->getStringForKey("LastDate", ""), "2026:06:16");
}

TEST_F(Limiter, OneNoticeWhileTheCountGoesOn) {
    player(0, 3598, 10);
    GlobalSchedule::start(1, 0);
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_EQ(noticesIn(scene), 1u);
    EXPECT_EQ(TempStore::get("TodayTime"), 3603);

    // Its button ends the game.
    tap(popupButton(GlobalSchedule::m_pSchedule->notice(), 0));
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_FALSE(GlobalSchedule::m_pSchedule->isNoticeShown());
}

TEST_F(Limiter, TheNoticeFollowsTheSceneOnScreen) {
    player(0, 3600, 10);
    GlobalSchedule::start(1, 0);
    tick();
    ASSERT_EQ(noticesIn(scene), 1u);

    // A fade under way when the notice comes: it goes to the scene faded to.
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.5f, next));
    step();
    tick();
    step(40);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(noticesIn(next), 1u);
    tick();
    EXPECT_EQ(noticesIn(next), 1u);
}

TEST_F(Limiter, ASecondStartIsReportedAndCountsNothingMore) {
    player(12, 100, 10);
    GlobalSchedule::start(1, 0);
    GlobalSchedule* first = GlobalSchedule::m_pSchedule;
    GlobalSchedule::start(1, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"Assert error|Classes/GlobalSchedule function:GlobalSchedule line:17"});
    EXPECT_EQ(GlobalSchedule::m_pSchedule, first);
    tick();
    tick();
    EXPECT_EQ(TempStore::get("TodayTime"), 102);

    GlobalSchedule::stop();
    EXPECT_EQ(GlobalSchedule::m_pSchedule, nullptr);
    tick();
    EXPECT_EQ(TempStore::get("TodayTime"), 102);
    GlobalSchedule::stop();
    EXPECT_EQ(boxes.back(), "Assert error|Classes/GlobalSchedule function:stop line:90");
    EXPECT_TRUE(logged("GlobalSchedule().~()"));
}

}  // namespace

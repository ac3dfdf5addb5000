/*
 * Limits daily playing time for player levels 0 and 1. start() creates the one limiter, kept in
 * m_pSchedule, and stop() or the director's teardown releases it. Once a second it adds to the
 * day's count in the store, checks the hour, and puts up a notice whose button ends the game.
 */
#include "GlobalSchedule.h"

#include "PopupLayer.h"
#include "RegisterHandleLayer.h"

#include <cstdio>
#include <ctime>
#include <string>

GlobalSchedule* GlobalSchedule::m_pSchedule = nullptr;

namespace {

// countSecond() adds one per tick, so the stored count is in seconds only while this stays 1.
constexpr float kTickSeconds = 1.0f;
constexpr int kGuestLastSecond = 3599;  // the 3600th second (60 minutes) is over the allowance
constexpr int kMinorAllowance = 5400;   // 90 minutes
constexpr int kFirstHour = 8;
constexpr int kLastHour = 21;
constexpr const char* kTickKey = "globalUpdate";

void assertBox(const char* function, int line) {
    char text[128];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", "Classes/GlobalSchedule", function, line);
    engine::messageBox(text, "Assert error");
}

std::string today() {
    const std::tm now = engine::clock::localTime();
    char date[32];
    std::strftime(date, sizeof date, "%Y:%m:%d", &now);
    return date;
}

engine::Node* rootOf(engine::Node* n) {
    while (n && n->getParent()) n = n->getParent();
    return n;
}

// The limiter goes with the director (on the way out, and between test cases).
void dropOnReset() {
    if (!GlobalSchedule::m_pSchedule) return;
    GlobalSchedule* limiter = GlobalSchedule::m_pSchedule;
    // Cleared before the release, so nothing finds the limiter while it is being destroyed.
    GlobalSchedule::m_pSchedule = nullptr;
    limiter->release();
}

}  // namespace

void GlobalSchedule::start(float interval, float delay) {
    // A static's initialiser runs once, so repeated starts add a single teardown step.
    static const bool teardownStepAdded = (engine::Director::addTeardownStep(dropOnReset), true);
    (void)teardownStepAdded;
    auto* limiter = new GlobalSchedule(interval, delay);
    if (m_pSchedule != limiter) limiter->release();  // a second one never runs beside the first
}

GlobalSchedule::GlobalSchedule(float, float) {
    engine::log("GlobalSchedule()");
    if (m_pSchedule) {
        assertBox("GlobalSchedule", 17);
        return;
    }
    // Called by hand because no scene holds this node, and onEnter() starts the tick.
    onEnter();
    m_pSchedule = this;
}

void GlobalSchedule::stop() {
    engine::log("GlobalSchedule().stop()");
    if (!m_pSchedule) {
        assertBox("stop", 90);
        return;
    }
    GlobalSchedule* limiter = m_pSchedule;
    m_pSchedule = nullptr;
    limiter->release();
}

GlobalSchedule::~GlobalSchedule() {
    engine::log("GlobalSchedule().~()");
    unschedule(kTickKey);
    dropNotice();
}

void GlobalSchedule::onEnter() {
    engine::Node::onEnter();
    schedule([this](float) { globalUpdate(); }, kTickKey, kTickSeconds);
}

void GlobalSchedule::globalUpdate() {
    const int level = RegisterHandleLayer::PlayerLevel();
    // Read on each tick, so a changed level counts within a second.
    if (level > 1) return;
    countSecond(level);
    enforceHours();
}

// Written and flushed every second, so closing the game cannot give the allowance back.
void GlobalSchedule::countSecond(int level) {
    engine::UserStore* store = engine::UserStore::getInstance();
    int seconds = 0;
    {
        engine::UserStore::Batch batch;
        const std::string date = today();
        if (store->getStringForKey("LastDate", "") != date) {
            store->setStringForKey("LastDate", date);
            store->setIntegerForKey("TodayTime", 0);
        }
        seconds = store->getIntegerForKey("TodayTime", 0) + 1;
        store->setIntegerForKey("TodayTime", seconds);
    }
    // Level 0 is stopped at second 3600, level 1 at 5400.
    const bool overAllowance = level == 0 ? seconds > kGuestLastSecond : seconds >= kMinorAllowance;
    if (overAllowance) showUnPlayPop();
}

void GlobalSchedule::enforceHours() {
    const int hour = engine::clock::localTime().tm_hour;
    // Play is open from 8:00 to 21:59, since hour 21 itself still passes.
    if (hour < kFirstHour || hour > kLastHour) showUnPlayPop();
}

bool GlobalSchedule::noticeOnScreen() const {
    // A notice left in a replaced scene has another root and does not count.
    return notice_ && PopupLayer::sceneOnScreen() && rootOf(notice_.get()) == PopupLayer::sceneOnScreen();
}

void GlobalSchedule::showUnPlayPop() {
    // Once shown it stays: a scene change that took it away brings it back on the next tick.
    if (noticeShown_ && noticeOnScreen()) return;
    engine::Scene* scene = PopupLayer::sceneOnScreen();
    // noticeShown_ stays unset, so the next tick tries again.
    if (!scene) return;
    noticeShown_ = true;

    PopupLayer* popup = PopupLayer::createNotice(engine::tr("您已被纳入防沉迷用户，今日无法继续游戏"));
    popup->setCallbackFunc(this, &GlobalSchedule::popButton);
    // The old notice must lose its callback and parent before notice_ is overwritten.
    dropNotice();
    notice_ = popup;
    scene->addChild(popup);
}

// Its button must never call a limiter that is gone.
void GlobalSchedule::dropNotice() {
    if (!notice_) return;
    notice_->setCallbackFunc<GlobalSchedule>(nullptr, nullptr);
    notice_->removeFromParentAndCleanup(true);
    notice_ = nullptr;
}

void GlobalSchedule::popButton(engine::Node*) {
    noticeShown_ = false;
    engine::Director::getInstance()->end();
}

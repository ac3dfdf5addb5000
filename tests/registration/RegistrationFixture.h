// A headless 720 x 1280 director with a temporary store, the built pictures, a pinned local clock,
// and every log line, message box and opened address recorded.
#pragma once

#include "GlobalSchedule.h"
#include "PopupLayer.h"
#include "TempStore.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>
#include "engine/testing/EngineReset.h"

class RegistrationFixture : public ::testing::Test {
public:
    void SetUp() override {
        engine::test_seam::resetEngine();
        engine::Director::getInstance()->setFrameSize(engine::Size{720.0f, 1280.0f});
        engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        engine::setMessageBoxHandler(
            [this](const std::string& text, const std::string& title) { boxes.push_back(title + "|" + text); });
        engine::setOpenUrlHandler([this](const std::string& url, engine::PageNotShown notShown) {
            opened.push_back(url);
            notShownCalls.push_back(std::move(notShown));
        });
        setLocalTime(2026, 6, 15, 10, 0, 0);
    }

    void TearDown() override {
        engine::test_seam::resetEngine();  // drops a running limiter too
        engine::clock::clearFixedTime();
        engine::setLogSink(nullptr);
        engine::setMessageBoxHandler(nullptr);
        engine::setOpenUrlHandler(nullptr);
    }

    /// Pins the local clock.
    static void setLocalTime(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        engine::clock::setFixedTime(std::mktime(&t));
    }

    /// The pinned local date as the limiter writes it.
    static std::string localDate() {
        const std::tm now = engine::clock::localTime();
        char date[32];
        std::strftime(date, sizeof date, "%Y:%m:%d", &now);
        return date;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }

    /// A new empty scene running, for popups and the limiter's notice.
    static engine::Scene* runEmptyScene() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(s);
        step();
        return s;
    }

    /// The layer of the running scene, when it is a T.
    template <class T>
    static T* running() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren())
            if (T* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    /// Every T in a subtree.
    template <class T>
    static std::vector<T*> findAll(engine::Node* root) {
        std::vector<T*> out;
        if (!root) return out;
        for (engine::Node* child : root->getChildren()) {
            if (T* t = dynamic_cast<T*>(child)) out.push_back(t);
            for (T* below : findAll<T>(child)) out.push_back(below);
        }
        return out;
    }

    /// A tap at the middle of a node, dispatched on the next frame.
    static void tap(const engine::Node* n) {
        const engine::Size s = n->getContentSize();
        tapAt(n->convertToWorldSpace(engine::Vec2{s.width / 2, s.height / 2}));
    }
    static void tapAt(engine::Vec2 p) {
        engine::Director::getInstance()->getTouchDispatcher()->injectTap(1, p);
        step();
    }

    /// The button of a popup's row by tag.
    static engine::Node* popupButton(PopupLayer* popup, int tag) {
        return popup ? popup->getMenuButton()->getChildByTag(tag) : nullptr;
    }

    /// Whether any log line holds the text.
    [[nodiscard]] bool logged(const std::string& text) const {
        for (const std::string& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TempStore tmp;
    std::vector<std::string> logs;
    std::vector<std::string> boxes;
    std::vector<std::string> opened;
    std::vector<engine::PageNotShown> notShownCalls;  // what each opened address was handed to report failure
};

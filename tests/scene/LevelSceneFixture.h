// A level scene on a headless director with a temporary store, recorded sounds and recorded bridge calls.
#pragma once

#include "Gamebody.h"
#include "HelloWorld.h"
#include "SelectIsland.h"
#include "TempStore.h"
#include "VelaRecording.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include "engine/testing/EngineReset.h"

class LevelScene : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        freshDirector();
        engine::ResourceFinder::getInstance()->setResourceRoot(RADISH_RESOURCE_ROOT);
        engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
        audio = engine::RecordingAudioBackend::install();
        vela_recording::clear();
        srand48(7);
    }

    void TearDown() override {
        layer = nullptr;
        engine::test_seam::resetEngine();
    }

    static void freshDirector() {
        engine::test_seam::resetEngine();
        engine::Director::getInstance()->setFrameSize(engine::Size{720.0f, 1280.0f});
    }

    /// Marks every feature and tool page as seen, as on a record that has met them all.
    static void markHelpSeen() {
        for (const std::string& key : HelloWorld::featurePageKeys()) TempStore::set(key, 1);
        for (int n = 1; n <= 3; ++n) TempStore::set("toolhelp" + std::to_string(n), 1);
    }

    /// Starts level n the way stage select does: store "level", then a new level scene. The board
    /// features' first-time pages are marked seen; startFresh keeps them.
    HelloWorld* start(int n) {
        markHelpSeen();
        return startFresh(n);
    }

    /// n when its files ship (levels 0 to 160), else 7: a level whose number a test then sets to n.
    static int shippedOr7(int n) { return n >= 0 && n <= 160 ? n : 7; }

    /// Starts level n on the record as it stands.
    HelloWorld* startFresh(int n) {
        if (engine::Director::getInstance()->getRunningScene()) freshDirector();
        TempStore::set("level", n);
        engine::Director::getInstance()->runWithScene(HelloWorld::scene());
        step(1);
        layer = running<HelloWorld>();
        return layer;
    }

    /// Gives the level a known clock: `total` seconds of which `left` remain.
    void setClock(float left, int total) {
        layer->board->time_left = left;
        layer->board->time_total = total;
    }

    /// Runs frames until the clock runs and the opening help check is over (the scene gives the
    /// board its touches back until 1.2 s).
    /// Level 1 reads its tutorial first, a tap per page.
    void playUntilClockRuns() {
        while (layer->board->scene_time <= 1.25f) step(1);
        for (int page = 0; page < 3 && layer->help_showing; ++page) readHelpPage();
        ASSERT_TRUE(layer->board->isTouchEnabled());
    }

    /// Reopens the store dropping every write not flushed, as after the process was killed.
    static void killAndReopenStore() { engine::test_seam::closeStoreWithoutFlush(); }

    /// Waits for the help page to fade in and taps it.
    void readHelpPage() {
        ASSERT_NE(layer->help_page, nullptr);
        while (layer->help_page->getOpacity() < 255) step(1);
        tapWindow();
        step(1);
    }

    /// A tap in the middle of the window, dispatched on the next frame.
    static void tapWindow() {
        engine::Director::getInstance()->getTouchDispatcher()->injectTap(1, engine::Vec2{360.0f, 640.0f});
    }

    void stepOnce() { step(1); }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(kFrame);
    }

    /// Stops the clock with a long freeze, sets the goal and lets the scene end the level.
    void winWithTimeLeft(float left, int total = 100) {
        playUntilClockRuns();
        setClock(left, total);
        layer->board->freeze_time = 10000.0f;
        step(2);  // star markers react to the new percentage
        layer->board->level_won = true;
        step(2);
        ASSERT_NE(layer->result_panel, nullptr);
    }

    void loseByTime() {
        playUntilClockRuns();
        setClock(0.0f, 100);
        step(1);
        ASSERT_NE(layer->result_panel, nullptr);
    }

    /// The layer of the running scene, when it is a T.
    template <class T>
    T* running() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren()) {
            if (T* t = dynamic_cast<T*>(child)) return t;
        }
        return nullptr;
    }

    /// Runs frames until the scene change has finished.
    void finishSceneChange() { step(45); }

    /// Children of a node made from a picture, searched depth-first.
    static engine::Sprite* findSprite(engine::Node* root, const std::string& picture) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(child)) {
                if (s->textureName() == picture) return s;
            }
            if (engine::Sprite* found = findSprite(child, picture)) return found;
        }
        return nullptr;
    }

    /// A menu item of a node's subtree by its normal picture.
    static engine::PictureButton* findItem(engine::Node* root, const std::string& picture) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* item = dynamic_cast<engine::PictureButton*>(child)) {
                if (item->getNormalImage() && item->getNormalImage()->textureName() == picture) return item;
            }
            if (engine::PictureButton* found = findItem(child, picture)) return found;
        }
        return nullptr;
    }

    static int countEffects(const engine::RecordingAudioBackend* a, const std::string& file) {
        return int(std::count(a->effects.begin(), a->effects.end(), file));
    }

    TempStore tmp;
    engine::RecordingAudioBackend* audio = nullptr;
    HelloWorld* layer = nullptr;
};

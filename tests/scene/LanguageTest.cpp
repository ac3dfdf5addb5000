// The game in English beside Chinese: the language a launch starts in (--lang, the kept choice, the locale), the
// settings switch (the screen again in the new language at once, kept, the rest of the record untouched), and every
// text the code shows fitting its room in both languages with the real font.
#include "BeginLayer.h"
#include "GameApp.h"
#include "GameLanguage.h"
#include "GlobalSchedule.h"
#include "LevelSceneFixture.h"
#include "PopupLayer.h"
#include "RegisterHandleLayer.h"
#include "SettingsLayer.h"
#include "Taps.h"
#include "UnsavedProgressNotice.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Language;

// The locale's variables for one case; the suites' own setting comes back afterwards.
class Locale {
public:
    explicit Locale(const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Every row of the record file as another reader sees it: key -> (kind, value as text).
std::map<std::string, std::pair<int, std::string>> recordRows(const std::string& path) {
    std::map<std::string, std::pair<int, std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM store", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(stmt, 2);
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = {
                sqlite3_column_int(stmt, 1), value ? reinterpret_cast<const char*>(value) : ""};
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

engine::PictureButton* buttonShowing(engine::Node* root, const std::string& picture) {
    for (engine::Node* child : root->getChildren()) {
        if (auto* button = dynamic_cast<engine::PictureButton*>(child))
            if (button->getNormalImage() && button->getNormalImage()->textureName() == picture) return button;
        if (engine::PictureButton* found = buttonShowing(child, picture)) return found;
    }
    return nullptr;
}

void collectLabels(engine::Node* node, std::vector<engine::LabelText*>& out) {
    if (auto* label = dynamic_cast<engine::LabelText*>(node)) out.push_back(label);
    for (engine::Node* child : node->getChildren()) collectLabels(child, out);
}

class Languages : public LevelScene {
public:
    void TearDown() override {
        GameLanguage::setRunChoice("");
        GameLanguage::show(Language::Chinese);
        LevelScene::TearDown();
    }

    [[nodiscard]] std::string recordPath() const { return tmp.dir() + "/" + engine::UserStore::fileName(); }

    static engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

    // Lets a scene change (no transition) land.
    void settle() { step(2); }
};

TEST_F(Languages, ALaunchTakesTheRunsChoiceThenTheKeptOneThenTheLocale) {
    struct Case {
        const char* name;
        const char* lang;  // LANG; null: unset
        const char* kept;  // the record's "Language"; null: never switched
        const char* run;   // --lang
        Language expected;
    };
    const Case cases[] = {
        {"a fresh record, an English locale", "en_US.UTF-8", nullptr, "", Language::English},
        {"a fresh record, a Chinese locale", "zh_CN.UTF-8", nullptr, "", Language::Chinese},
        {"a fresh record, no locale", nullptr, nullptr, "", Language::Chinese},
        {"kept Chinese beats an English locale", "en_US.UTF-8", "zh", "", Language::Chinese},
        {"kept English beats a Chinese locale", "zh_CN.UTF-8", "en", "", Language::English},
        {"a kept value the game does not know", "en_GB.UTF-8", "fr", "", Language::English},
        {"--lang zh beats kept English", "en_US.UTF-8", "en", "zh", Language::Chinese},
        {"--lang en beats kept Chinese", "zh_CN.UTF-8", "zh", "en", Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tmp.restart();
        if (c.kept) engine::UserStore::getInstance()->setStringForKey(GameLanguage::kStoreKey, c.kept);
        const Locale locale(c.lang);
        GameLanguage::setRunChoice(c.run);
        EXPECT_EQ(GameLanguage::atLaunch(), c.expected);
    }
}

TEST_F(Languages, AFreshRecordOnAnEnglishLocaleStartsInEnglishAndKeepsNoChoice) {
    const Locale locale("en_US.UTF-8");
    GameApp app;
    app.applicationDidFinishLaunching();
    step(1);
    EXPECT_EQ(engine::currentLanguage(), Language::English);
    EXPECT_STREQ(engine::tr("确定"), "OK");
    EXPECT_EQ(engine::ResourceFinder::getInstance()->getLanguageDirectory(), "en");
    engine::UserStore::getInstance()->flush();
    EXPECT_EQ(recordRows(recordPath()).count(GameLanguage::kStoreKey), 0u);  // the locale is asked again next run
}

// A record played on for a while: the switch writes its own key and nothing else.
TEST_F(Languages, TheSettingsSwitchShowsTheScreenInTheNewLanguageAtOnceKeepsItAndLeavesTheRecordAlone) {
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("musicopen", 0);
    store->setIntegerForKey("levelpassed", 37);
    store->setIntegerForKey("beststar12", 3);
    store->setStringForKey("LastDate", "2026:06:15");
    store->setBoolForKey("firstHutch", true);
    store->setIntegerForKey("UserAge", 25);
    store->flush();
    const auto before = recordRows(recordPath());

    const struct {
        Language to;
        const char* otherButton;  // the grey button: the language not shown
        const char* heading;
    } steps[] = {{Language::English, "register/btn_gray.png", "Language"},
                 {Language::Chinese, "register/btn_gray.png", "语言"}};
    engine::Director::getInstance()->runWithScene(SettingsLayer::scene());
    step(1);
    for (const auto& s : steps) {
        SCOPED_TRACE(engine::languageCode(s.to));
        engine::PictureButton* other = buttonShowing(runningScene(), s.otherButton);
        ASSERT_NE(other, nullptr);
        taps::tap(other);
        settle();
        EXPECT_EQ(engine::currentLanguage(), s.to);
        ASSERT_NE(running<SettingsLayer>(), nullptr);
        std::vector<engine::LabelText*> labels;
        collectLabels(runningScene(), labels);
        bool headed = false;
        for (engine::LabelText* label : labels) headed = headed || label->getString() == s.heading;
        EXPECT_TRUE(headed) << "the screen is built again in the new language";

        auto after = recordRows(recordPath());
        ASSERT_EQ(after.count(GameLanguage::kStoreKey), 1u);
        EXPECT_EQ(after[GameLanguage::kStoreKey].second, engine::languageCode(s.to));
        after.erase(GameLanguage::kStoreKey);
        EXPECT_EQ(after, before);
    }

    // The next run starts in the kept language even where the locale says otherwise.
    store->setStringForKey(GameLanguage::kStoreKey, "en");
    store->flush();
    tmp.restart();
    const Locale locale("zh_CN.UTF-8");
    EXPECT_EQ(GameLanguage::atLaunch(), Language::English);
}

// The texts the code shows and where they stand: registration's panels and popups, the no-browser notice, the
// limiter's notice, the quit prompt, the settings screen, a refused level, the unsaved-progress line and the result
// panel's "not saved".
class EveryText : public Languages {
public:
    struct Seen {
        std::string text;
        bool overflows;
        std::string where;
    };

    void look(const std::string& where) {
        std::vector<engine::LabelText*> labels;
        collectLabels(runningScene(), labels);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        for (engine::LabelText* label : labels) {
            if (label->getString().empty()) continue;
            const bool boxed = label->getFitRoom().width > 0.0f || label->getDimensions().width > 0.0f;
            const bool over = boxed ? label->overflows() : label->textExtent().width > win.width;
            seen.push_back({label->getString(), over, where});
        }
    }

    void lookAtEveryScreen() {
        freshDirector();
        engine::Director::getInstance()->runWithScene(RegisterHandleLayer::scene());
        step(1);
        look("registration");
        auto* registration = running<RegisterHandleLayer>();
        ASSERT_NE(registration, nullptr);
        const std::tuple<const char*, const char*, const char*> forms[] = {
            {"", "", ""}, {"李小萌", "123", ""}, {"李小萌", "11010519491231002X", "123"}};
        for (const auto& [name, id, phone] : forms) {
            registration->nameBox()->setText(name);
            registration->idBox()->setText(id);
            registration->phoneBox()->setText(phone);
            registration->registerSubmit();
            step(10);
            look("registration error");
            for (engine::Node* child : std::vector<engine::Node*>(registration->getChildren()))
                if (dynamic_cast<PopupLayer*>(child)) child->removeFromParent();
        }
        engine::setOpenUrlHandler([](const std::string&, const engine::PageNotShown& notShown) { notShown(); });
        registration->privacyURL();
        step(10);
        look("no browser");
        engine::setOpenUrlHandler(nullptr);

        freshDirector();
        engine::Director::getInstance()->runWithScene(BeginLayer::scene());
        step(1);
        running<BeginLayer>()->keyCancelClicked();
        step(10);
        look("quit prompt");
        GlobalSchedule::start(1, 0);
        GlobalSchedule::m_pSchedule->showUnPlayPop();
        step(10);
        look("limiter");

        freshDirector();
        engine::Director::getInstance()->runWithScene(SettingsLayer::scene());
        step(1);
        look("settings");

        ::testing::internal::CaptureStderr();
        start(170);  // no level ships under that number
        step(10);
        look("refused level");

        // Another copy holds the record: progress cannot be kept.
        engine::UserStore::destroyInstance();
        const int lock =
            ::open((tmp.dir() + "/" + engine::UserStore::fileName() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        ::flock(lock, LOCK_EX | LOCK_NB);
        start(5);
        UnsavedProgressNotice::watch();  // after the start, whose fresh director drops every schedule
        winWithTimeLeft(70.0f);
        step(40);
        look("progress not kept");
        ::close(lock);
        ::testing::internal::GetCapturedStderr();
    }

    std::vector<Seen> seen;
};

// Every message of the code shown on a screen, from the template the build makes from the sources; the texts that
// only reach the platform's message box (the shop's congratulation, the desktop's second copy) have no box to pass.
std::set<std::string> messagesShownOnScreens() {
    std::ifstream in(RADISH_FRESH_POT);
    std::stringstream text;
    text << in.rdbuf();
    const std::string pot = text.str();
    std::set<std::string> ids;
    const std::regex entry(R"re(#: ([^\n]*)\n(?:#[^\n]*\n)*msgid "((?:[^"\\]|\\.)*)")re");
    for (auto it = std::sregex_iterator(pot.begin(), pot.end(), entry); it != std::sregex_iterator(); ++it) {
        const std::string where = (*it)[1];
        if (where.rfind("Classes/", 0) != 0 || where.find("DialogueShop.cpp") != std::string::npos) continue;
        ids.insert((*it)[2]);
    }
    return ids;
}

TEST_F(EveryText, EveryTextFitsItsRoomInBothLanguages) {
    const std::set<std::string> messages = messagesShownOnScreens();
    ASSERT_GT(messages.size(), 20u);
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(engine::languageCode(language));
        tmp.restart();
        GameLanguage::show(language);
        seen.clear();
        lookAtEveryScreen();
        for (const Seen& s : seen) EXPECT_FALSE(s.overflows) << s.where << ": \"" << s.text << "\" passes its room";
        for (const std::string& id : messages) {
            const std::string shown = engine::tr(id);
            bool found = false;
            for (const Seen& s : seen) found = found || s.text.find(shown) != std::string::npos;
            EXPECT_TRUE(found) << "\"" << shown << "\" (" << id << ") was on no screen looked at";
        }
    }
}

}  // namespace

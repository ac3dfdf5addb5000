// The registration scene through real taps and typed text: its panels, the submit's checks and
// messages, what is stored (only the age) and what never reaches a log line or the record file.
#include "BeginLayer.h"
#include "LegalPages.h"
#include "RegisterHandleLayer.h"
#include "RegistrationFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Drives the layer as a player would, by taps and injected text. show() has to come first:
// fillAndSubmit, errorPopup and popupMessage work on the layer it finds.
class Registration : public RegistrationFixture {
public:
    RegisterHandleLayer* show() {
        engine::Director::getInstance()->runWithScene(RegisterHandleLayer::scene());
        step(2);
        layer = running<RegisterHandleLayer>();
        return layer;
    }

    /// The panel's button whose caption is the text.
    static engine::MenuItem* button(engine::Node* panel, const std::string& caption) {
        // Captions are labels below the menu item, so the search goes item by item and then
        // through its labels. The match is exact and the first one wins; no match gives null.
        for (auto* item : findAll<engine::MenuItem>(panel))
            for (auto* label : findAll<engine::LabelText>(item))
                if (label->getString() == caption) return item;
        return nullptr;
    }

    /// Focuses a field with a tap and types into it as the keyboard would.
    static void typeInto(engine::EditBox* box, const std::string& text) {
        // The injected text names no box and goes to whichever field has the focus, so the tap
        // must come first. It adds to what the field holds: "139" followed by "12345678" reads
        // 13912345678.
        tap(box);
        engine::TextInput::getInstance()->injectText(text);
        step();
    }

    // Begins on the start panel, so it needs a freshly shown layer. An empty argument leaves its
    // field untouched, and the closing frames give a popup or the next panel time to appear.
    void fillAndSubmit(const std::string& name, const std::string& id, const std::string& phone) {
        tap(button(layer->startPanel(), "去实名"));
        // The first entry is spelled std::pair to give the braced list its type; the other two
        // convert to it.
        for (auto [box, text] : {std::pair{layer->nameBox(), name}, {layer->idBox(), id}, {layer->phoneBox(), phone}})
            if (!text.empty()) typeInto(box, text);
        tap(button(layer->registerPanel(), "提交"));
        step(10);
    }

    [[nodiscard]] PopupLayer* errorPopup() const {
        std::vector<PopupLayer*> popups = findAll<PopupLayer>(layer);
        // Two popups at once also give null, so a doubled message fails a test just as a missing
        // one does.
        return popups.size() == 1 ? popups[0] : nullptr;
    }

    // Empty when there is no single popup, which is what an accepted row in the submit table
    // expects.
    [[nodiscard]] std::string popupMessage() const {
        PopupLayer* p = errorPopup();
        return p && p->getLabelContentText() ? p->getLabelContentText()->getString() : "";
    }

    /// Every byte of the store's files (the database and its journal).
    [[nodiscard]] std::string recordBytes() const {
        // The journal is read along with the database because a recent write may so far be in the
        // journal alone.
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.dir())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }

    RegisterHandleLayer* layer = nullptr;
};

TEST_F(Registration, PlayerLevelFromTheStoredAge) {
    EXPECT_EQ(RegisterHandleLayer::PlayerLevel(), 0) << "never registered";
    // Both sides of each boundary: missing, zero and negative ages are level 0, 1 to 17 are level
    // 1, and 18 upwards is level 2.
    const std::pair<int, int> cases[] = {{-2, 0}, {0, 0}, {1, 1}, {17, 1}, {18, 2}, {40, 2}};
    for (auto [age, level] : cases) {
        TempStore::set("UserAge", age);
        EXPECT_EQ(RegisterHandleLayer::PlayerLevel(), level) << age;
    }
}

TEST_F(Registration, PanelsFollowTheButtons) {
    ASSERT_NE(show(), nullptr);
    // Reads visibility in the order start, register, privacy, so each expected vector also proves
    // that the other two panels are hidden.
    auto shown = [&] {
        return std::vector<bool>{layer->startPanel()->isVisible(), layer->registerPanel()->isVisible(),
                                 layer->privacyPanel()->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    tap(button(layer->startPanel(), "去实名"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // Relies on the cross being the last picture button the search finds in this panel.
    tap(findAll<engine::PictureButton>(layer->registerPanel()).back());  // the close cross
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    tap(button(layer->startPanel(), "游客登录"));
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    EXPECT_EQ(layer->nameBox()->getPlaceHolder(), "请输入姓名");
    // The last character of an 18-character identity number may be an X, so plain digits would not
    // do here.
    EXPECT_EQ(layer->idBox()->getInputMode(), engine::EditBoxInputMode::NumericWithX);
    EXPECT_EQ(layer->phoneBox()->getInputMode(), engine::EditBoxInputMode::Numeric);
    EXPECT_EQ(layer->idBox()->getMaxLength(), 18);
}

TEST_F(Registration, SubmitStoresTheAgeByYearOrNamesTheLastFailingCheck) {
    // The clock says 2026.
    struct Case {
        const char* why;
        const char* name;
        const char* id;
        const char* phone;
        const char* message;  // "" = accepted
        int age;
        int level;
    };
    // Age is 2026 minus the birth year, ignoring month and day: 2008 gives 18 even for 31
    // December. The 15-character number has a two-digit year, so 90 means 1990 and gives 36.
    // Checks rank phone, id, name, and the last that fails supplies the message: the final row
    // fails all three and reports the name.
    const Case cases[] = {
        {"adult", "张三", "11010519491231002X", "13800138000", "", 77, 2},
        {"18 by year, birthday still to come", "张三", "110105200812310039", "13800138000", "", 18, 2},
        {"17", "张三", "440304200901011234", "13800138000", "", 17, 1},
        {"15-character number, 19YY", "张三", "440304900101123", "13800138000", "", 36, 2},
        {"born this year stays a guest", "张三", "440304202601011231", "13800138000", "", 0, 0},
        {"born in the future: a negative age, a guest", "张三", "440304203001011232", "13800138000", "", -4, 0},
        {"bad phone", "张三", "11010519491231002X", "1380013800", "请输入正确的手机", 0, 0},
        {"bad id wins over bad phone", "张三", "11010519491231002", "138", "请输入正确的身份证号", 0, 0},
        {"empty name wins", "", "1101051949", "138", "姓名不能为空", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tmp.restart();
        // Written again for each row, because restart() keeps what is on disk and the previous age
        // would remain. Zero could not serve as the mark, since it is a result one row expects.
        engine::UserStore::getInstance()->setIntegerForKey("UserAge", -100);  // marks "never written"
        engine::UserStore::getInstance()->flush();
        show();
        fillAndSubmit(c.name, c.id, c.phone);
        EXPECT_EQ(popupMessage(), c.message);
        // A refusal must leave the stored age, the panel and the typed number as they were, so the
        // player can close the popup and correct the entry.
        if (*c.message) {
            EXPECT_EQ(TempStore::get("UserAge"), -100) << "nothing stored";
            EXPECT_TRUE(layer->registerPanel()->isVisible());
            EXPECT_EQ(layer->idBox()->getText(), c.id) << "the fields keep their texts";
            tap(popupButton(errorPopup(), 0));
            EXPECT_EQ(errorPopup(), nullptr);
            EXPECT_TRUE(layer->registerPanel()->isVisible());
            continue;
        }
        // The age is stored as computed, even -4 for a birth year of 2030; PlayerLevel is what
        // turns it into a guest.
        EXPECT_EQ(TempStore::get("UserAge"), c.age);
        EXPECT_EQ(RegisterHandleLayer::PlayerLevel(), c.level);
        EXPECT_TRUE(layer->privacyPanel()->isVisible());
        EXPECT_FALSE(layer->registerPanel()->isVisible());
    }
}

TEST_F(Registration, NameAndNumbersNeverReachALogLineOrTheRecord) {
    // longId is never typed. It is id with 19 put before the year and a final digit added, so a
    // number expanded to the long form and then logged or stored would be caught too.
    const std::string name = "王小明", id = "440304900101123", longId = "440304199001011233", phone = "13912345678";
    show();
    fillAndSubmit(name, id, "139");  // refused first: the popup names the phone
    ASSERT_EQ(popupMessage(), "请输入正确的手机");
    tap(popupButton(errorPopup(), 0));
    typeInto(layer->phoneBox(), "12345678");
    ASSERT_EQ(layer->phoneBox()->getText(), phone);
    tap(button(layer->registerPanel(), "提交"));
    step(2);
    ASSERT_TRUE(layer->privacyPanel()->isVisible());
    ASSERT_EQ(TempStore::get("UserAge"), 36);
    // Pushes pending writes to the files first; otherwise the search below could miss something
    // still waiting in memory.
    engine::UserStore::getInstance()->flush();

    // Shows that the log capture is working, so the missing secrets below are not just the result
    // of an empty log.
    EXPECT_TRUE(logged("change"));
    const std::string record = recordBytes();
    for (const std::string& secret : {name, id, longId, phone}) {
        EXPECT_FALSE(logged(secret)) << secret;
        EXPECT_EQ(record.find(secret), std::string::npos) << secret;
    }
}

TEST_F(Registration, AcceptingAsAGuestStoresNothingAndStartsTheLimiter) {
    show();
    tap(button(layer->startPanel(), "游客登录"));
    tap(button(layer->privacyPanel(), "确认并接受"));
    step(2);
    EXPECT_NE(running<BeginLayer>(), nullptr) << "on to the main menu";
    ASSERT_NE(GlobalSchedule::m_pSchedule, nullptr);
    // The default of -1 comes back only if the key is absent or holds -1, so a guest's age stored
    // as 0 would fail here.
    EXPECT_EQ(engine::UserStore::getInstance()->getIntegerForKey("UserAge", -1), -1);
}

TEST_F(Registration, PolicyAndTermsOpenTheShippedPagesOrAWebAddressSetting) {
    show();
    tap(button(layer->startPanel(), "游客登录"));
    tap(button(layer->privacyPanel(), "隐私政策"));
    tap(button(layer->privacyPanel(), "使用条款"));
    ASSERT_EQ(opened.size(), 2u);
    const std::pair<std::string, const char*> pages[] = {{opened[0], "privacy.html"}, {opened[1], "terms.html"}};
    for (const auto& [url, page] : pages) {
        EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
        EXPECT_NE(url.find(std::string("/hd/legal/") + page), std::string::npos) << url;
        EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
    }

    // Set while the layer is already open: the addresses are looked up at the tap, not when the
    // scene is built.
    engine::UserStore::getInstance()->setStringForKey("PrivacyURL", "https://radish.example/privacy");
    engine::UserStore::getInstance()->setStringForKey("TermsURL", "/usr/bin/xterm");
    // Emptied so that indexes 0 and 1 below mean the second pair of taps.
    opened.clear();
    tap(button(layer->privacyPanel(), "隐私政策"));
    tap(button(layer->privacyPanel(), "使用条款"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://radish.example/privacy");
    EXPECT_NE(opened[1].find("/hd/legal/terms.html"), std::string::npos)
        << "a setting that is not a web page is ignored";
}

// With no browser the page is not lost: a popup in the game says where it is, and its button closes it.
TEST_F(Registration, WithNoBrowserAPopupSaysWhereThePageIs) {
    show();
    tap(button(layer->startPanel(), "游客登录"));
    tap(button(layer->privacyPanel(), "使用条款"));
    ASSERT_EQ(notShownCalls.size(), 1u);
    ASSERT_TRUE(notShownCalls[0]) << "the page's opener is told how to say it was not shown";
    // Searched from the layer's parent, so a popup placed beside the layer is found as well as one
    // inside it.
    EXPECT_EQ(findAll<PopupLayer>(layer->getParent()).size(), 0u) << "nothing shows while the browser may open it";
    // Plays the opener's part by reporting the failure later, after the tap has been handled.
    notShownCalls[0]();
    step(10);
    std::vector<PopupLayer*> popups = findAll<PopupLayer>(layer->getParent());
    ASSERT_EQ(popups.size(), 1u);
    const std::string text = popups[0]->getLabelContentText()->getString();
    // The recorded address is percent-escaped; the popup shows the readable path, which is also
    // the form that can be looked up on disk.
    const std::string path = LegalPages::readablePlace(opened[0]);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    tap(popupButton(popups[0], 0));
    step(2);
    EXPECT_EQ(findAll<PopupLayer>(layer->getParent()).size(), 0u);
    EXPECT_TRUE(layer->privacyPanel()->isVisible()) << "back on the privacy box";
}

TEST_F(Registration, PanelsAndTheirPopupFitALandscapeWindow) {
    // Set before show(), so the panels are built for the 1280 by 720 window.
    engine::Director::getInstance()->setFrameSize(engine::Size{1280.0f, 720.0f});
    show();
    auto inWindow = [](const engine::Node* n) {
        const engine::Size s = n->getContentSize();
        // Two opposite corners are converted to world space, so scaling and offsets from the
        // parents count in the result.
        const engine::Vec2 low = n->convertToWorldSpace({0, 0}), high = n->convertToWorldSpace({s.width, s.height});
        return low.x >= 0 && low.y >= 0 && high.x <= 1280.0f && high.y <= 720.0f;
    };
    for (const engine::Node* panel : {layer->startPanel(), layer->registerPanel(), layer->privacyPanel()})
        EXPECT_TRUE(inWindow(panel));
    // Three empty texts skip all typing, and the missing name brings up the popup to be measured.
    fillAndSubmit("", "", "");
    ASSERT_NE(errorPopup(), nullptr);
    EXPECT_TRUE(inWindow(errorPopup()->getSprite9BackGround()));
    EXPECT_TRUE(inWindow(popupButton(errorPopup(), 0)));
}
}  // namespace

namespace {

// The form by keyboard: a click in the first field, then Tab from field to field and Enter to send (the host
// turns Enter in a field into its return and the form's submit key).
TEST_F(Registration, TabMovesBetweenTheFieldsAndEnterSendsTheForm) {
    show();
    // Installed before the first key, since Tab and Enter are sent through the touch dispatcher as
    // game keys.
    engine::KeyFocus::getInstance()->install();
    tap(button(layer->startPanel(), "去实名"));
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    auto key = [&](engine::GameKey k) {
        touches->injectKeyDown(k);
        touches->injectKeyUp(k);
        step(1);
    };
    typeInto(layer->nameBox(), "张三");
    key(engine::GameKey::Next);
    ASSERT_TRUE(layer->idBox()->isEditing()) << "Tab types on in the next field";
    // Sent without a tap, so it reaches the id field only if the key really moved the typing
    // focus.
    engine::TextInput::getInstance()->injectText("11010519491231002X");
    key(engine::GameKey::Next);
    ASSERT_TRUE(layer->phoneBox()->isEditing());
    engine::TextInput::getInstance()->injectText("13800138000");
    key(engine::GameKey::Previous);
    EXPECT_TRUE(layer->idBox()->isEditing()) << "Shift+Tab goes back";
    EXPECT_EQ(layer->phoneBox()->getText(), "13800138000");

    // The two events the host makes of one Enter. The focus is in the id field at this point, so
    // the form can be sent from a field other than the last.
    engine::TextInput::getInstance()->injectText("\n");
    key(engine::GameKey::Submit);
    step(10);
    // 2026 minus 1949, which also shows that the number typed after Tab arrived whole.
    EXPECT_EQ(TempStore::get("UserAge"), 77);
    EXPECT_TRUE(layer->privacyPanel()->isVisible()) << "sent and accepted";
}

}  // namespace

/*
 * Leads the player from a start warning to the game through three panels stacked at the window
 * centre, which init builds once and the move methods switch by visibility. The warning offers the
 * real-name form or guest entry; a form that passes its checks and the guest button both end at
 * the privacy panel, whose accept button replaces the scene. Static tables describe the texts and
 * buttons, and addPanel turns them into nodes, with each panel's menu found again by tag 0. The
 * form stores the age, which PlayerLevel turns into a level.
 */
#include "RegisterHandleLayer.h"

#include "BeginLayer.h"
#include "GlobalSchedule.h"
#include "Layout.h"
#include "LegalPages.h"
#include "PopupLayer.h"

#include <string>

using engine::Vec2;

namespace {

constexpr int kAdultAge = 18;
constexpr float kPanelWidthOfWindow = 0.85f;
constexpr float kRowWidthOfPanel = 0.7f;
// One limit shared by the name, identity and phone fields.
constexpr int kFieldMaxLength = 18;

const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kWhite{255, 255, 255};

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Sizes are given for a 1334-point-high window.
float fontSize(float size) { return winSize().height / 1334.0f * size; }

// The text comes in untranslated and is looked up here, so callers pass the N_ literal itself. The
// font size follows the window height, while the box is in the parent's own units; fitText then
// reconciles the two.
engine::LabelText* blackText(const char* text, float size, engine::Size box, engine::TextHAlign h,
                             engine::TextFit fit = engine::TextFit::OneLineFirst) {
    engine::LabelText* label =
        engine::LabelText::create(engine::tr(text), "Arial", fontSize(size), box, h, engine::TextVAlign::Center);
    label->setColor(kBlack);
    fitText(label, box, fit);
    return label;
}

}  // namespace

// A text on a panel: its box is a fraction of the panel picture, its place a percent point of it.
struct RegisterHandleLayer::PanelText {
    // The source text as marked by N_; blackText translates it when the label is made.
    const char* text;
    float size;
    // Fractions of the panel picture, so 0.8 by 0.3 on a 600 x 900 picture is a box of 480 x 270.
    float boxWidth, boxHeight;
    engine::TextHAlign align;
    // Percent, not a fraction: 50, 90 is the middle of the width, nine tenths of the way up.
    Vec2 at;
    engine::TextFit fit;
};

// A button on a panel, scaled to a fraction of the panel picture's width, with its caption.
struct RegisterHandleLayer::PanelButton {
    const char* picture;
    float widthOfPanel;
    const char* caption;
    engine::Color3B captionColour;
    Vec2 at;
    // A pointer to a member function rather than a bound callback, so the tables can be static and
    // hold no layer; addButtons supplies the layer.
    void (RegisterHandleLayer::*press)();
};

// Level 0 means no age on record, 1 a player under 18 and 2 an adult: a stored 17 gives 1 and 18
// gives 2. A guest who has never passed the form has no stored age and so stays at 0.
int RegisterHandleLayer::PlayerLevel() {
    const int age = engine::UserStore::getInstance()->getIntegerForKey("UserAge", 0);
    if (age <= 0) return 0;
    return age < kAdultAge ? 1 : 2;
}

engine::Scene* RegisterHandleLayer::scene() {
    engine::Scene* s = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, an empty one.
    if (RegisterHandleLayer* layer = create()) s->addChild(layer);
    return s;
}

RegisterHandleLayer* RegisterHandleLayer::create() { return engine::createAutoreleased<RegisterHandleLayer>(); }

bool RegisterHandleLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* cover = engine::Sprite::create("background/coverbg.png");
    Stretch::fillWindow(cover);
    // Added before the panels so that it lies behind them.
    addChild(cover);
    initStartWarning();
    initPrivacyBox();
    initRegisterBox();
    return true;
}

// ---- panels ---------------------------------------------------------------------------------

void RegisterHandleLayer::initStartWarning() {
    // The tables hold no state of a layer, so one copy serves every instance. The texts stay
    // untranslated in them, because a static table is filled only once.
    static const PanelText texts[] = {
        {N_("健康游戏提示"), 60, 0.7f, 0.2f, engine::TextHAlign::Center, {50, 90}, engine::TextFit::OneLineFirst},
        {N_("您当前为游戏账号，根据国家相关规定，游客账号享有60分钟游戏体验时间，登记实名信息后可深度体验。"),
         35,
         0.8f,
         0.3f,
         engine::TextHAlign::Left,
         {50, 70},
         engine::TextFit::Paragraph},
    };
    static const PanelButton buttons[] = {
        {"register/btn_blue_big.png", 0.8f, N_("去实名"), kWhite, {50, 30}, &RegisterHandleLayer::toRegister},
        {"register/btn_gray.png", 0.8f, N_("游客登录"), kBlack, {50, 15}, &RegisterHandleLayer::toPrivacy},
    };
    // The only panel built visible; the other two wait for a button.
    startWarning_ =
        addPanel("register/register_bg.png", true, {texts, std::size(texts)}, {buttons, std::size(buttons)});
}

void RegisterHandleLayer::initPrivacyBox() {
    static const PanelText texts[] = {
        {N_("是否仔细阅读并接受《隐私政策》和《使用条款》"),
         35,
         0.8f,
         0.3f,
         engine::TextHAlign::Left,
         {50, 82},
         engine::TextFit::Paragraph},
    };
    // The two page buttons mirror each other about the middle: 0.37 wide at 28 and 72 percent,
    // they cover 9.5 to 46.5 and 53.5 to 90.5 percent of the panel, leaving a gap of 7.
    static const PanelButton buttons[] = {
        {"register/btn_blue_small.png", 0.37f, N_("隐私政策"), kWhite, {28, 45}, &RegisterHandleLayer::privacyURL},
        {"register/btn_blue_small.png", 0.37f, N_("使用条款"), kWhite, {72, 45}, &RegisterHandleLayer::userURL},
        {"register/btn_green_big.png", 0.8f, N_("确认并接受"), kWhite, {50, 15}, &RegisterHandleLayer::toGameScene},
    };
    privacyBox_ = addPanel("register/small_pane.png", false, {texts, std::size(texts)}, {buttons, std::size(buttons)});
}

void RegisterHandleLayer::initRegisterBox() {
    static const PanelText texts[] = {
        {N_("游戏实名登记"), 60, 0.7f, 0.2f, engine::TextHAlign::Center, {50, 90}, engine::TextFit::OneLineFirst},
    };
    static const PanelButton buttons[] = {
        {"register/btn_blue_small.png", 0.47f, N_("提交"), kWhite, {50, 15}, &RegisterHandleLayer::registerSubmit},
    };
    struct Row {
        const char* caption;
        const char* placeholder;
        engine::EditBoxInputMode mode;
        float y;
        // Names the layer member that receives the finished field, so one loop can fill all three.
        engine::EditBox* RegisterHandleLayer::*field;
    };
    // The rows stand 15 percent of the panel height apart. The identity field accepts an X besides
    // digits because the check character of such a number can be X.
    static const Row rows[] = {
        {N_("姓  名: "), N_("请输入姓名"), engine::EditBoxInputMode::EmailAddress, 70, &RegisterHandleLayer::nameBox_},
        {N_("身份证: "), N_("请输入身份证号"), engine::EditBoxInputMode::NumericWithX, 55,
         &RegisterHandleLayer::idBox_},
        {N_("手机号: "), N_("请输入手机号"), engine::EditBoxInputMode::Numeric, 40, &RegisterHandleLayer::phoneBox_},
    };
    registerBox_ =
        addPanel("register/register_bg.png", false, {texts, std::size(texts)}, {buttons, std::size(buttons)});
    auto* menu = dynamic_cast<engine::Menu*>(registerBox_->getChildByTag(0));
    // The submit button is the front child because it is the table's first entry and the close
    // button joins the menu only later. A new entry ahead of it would take over the Enter key.
    if (auto* submit = dynamic_cast<engine::MenuItem*>(menu->getChildren().front()))
        submit->answerKey(engine::GameKey::Submit);  // Enter in a field sends the form
    // The picture's unscaled size. Children are placed in these units, and the panel's own scale
    // then carries them all to the window.
    const engine::Size pw = registerBox_->getContentSize();
    for (const Row& r : rows) {
        auto* row = engine::Sprite::create("register/name_back.png");
        const engine::Size rowSize = row->getContentSize();
        row->setScale(stretchRatio(kRowWidthOfPanel * pw.width, rowSize.width));
        // A row 70 percent of the panel wide, centred at 60 percent, spans 25 to 95 percent; the
        // space to its left is for the caption.
        row->setPosition(percentOf(pw, 60, r.y));
        registerBox_->addChild(row);
        engine::LabelText* caption =
            blackText(r.caption, 40, engine::Size{0.25f * rowSize.width, rowSize.height}, engine::TextHAlign::Left);
        // A negative percent puts the caption outside the row picture, to its left, though it
        // remains the row's child and scales with it.
        caption->setPosition(percentOf(rowSize, -20, 50));
        row->addChild(caption);
        // Fills nameBox_, idBox_ or phoneBox_, which registerSubmit and endAllEditing read.
        this->*r.field = addEditBox(row, r.placeholder, r.mode);
    }

    auto* close = engine::PictureButton::create("register/close_button.png", "register/close_button.png",
                                                [this](engine::Ref*) { toStart(); });
    // The anchor is the button's top left corner, so placing it at 0, 100 percent puts that corner
    // exactly on the panel's.
    close->setAnchorPoint(Vec2{0.0f, 1.0f});
    close->setScale(stretchRatio(0.1f * pw.width, close->getContentSize().width));
    close->setPosition(percentOf(pw, 0, 100));
    close->answerKey(engine::GameKey::Cancel);
    menu->addChild(close);
}

engine::Sprite* RegisterHandleLayer::addPanel(const char* picture, bool shown, Items<PanelText> texts,
                                              Items<PanelButton> buttons) {
    const engine::Size win = winSize();
    auto* panel = engine::Sprite::create(picture);
    panel->setPosition(win.width / 2.0f, win.height / 2.0f);
    // The panel's width follows the portrait width, not its picture: for 750 the target is 0.85 x
    // 750 = 637.5.
    panel->setScale(stretchRatio(kPanelWidthOfWindow * portraitWidth(win), panel->getContentSize().width));
    panel->setVisible(shown);
    addChild(panel);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    // Tag 0 is how addButtons and initRegisterBox find the menu, so it must be in place before
    // addButtons runs. Zero position makes the menu's coordinates the panel's.
    panel->addChild(menu, 0, 0);
    addTexts(panel, texts);
    addButtons(panel, buttons);
    return panel;
}

void RegisterHandleLayer::addTexts(engine::Sprite* panel, Items<PanelText> texts) {
    const engine::Size pw = panel->getContentSize();
    for (size_t i = 0; i < texts.count; ++i) {
        const PanelText& t = texts.first[i];
        engine::LabelText* label =
            blackText(t.text, t.size, engine::Size{t.boxWidth * pw.width, t.boxHeight * pw.height}, t.align, t.fit);
        label->setPosition(percentOf(pw, t.at.x, t.at.y));
        panel->addChild(label);
    }
}

void RegisterHandleLayer::addButtons(engine::Sprite* panel, Items<PanelButton> buttons) {
    auto* menu = dynamic_cast<engine::Menu*>(panel->getChildByTag(0));
    const engine::Size pw = panel->getContentSize();
    for (size_t i = 0; i < buttons.count; ++i) {
        const PanelButton& b = buttons.first[i];
        // Copied out so that the lambda keeps the pointer itself and not a reference to the table
        // entry.
        const auto press = b.press;
        auto* item =
            engine::PictureButton::create(b.picture, b.picture, [this, press](engine::Ref*) { (this->*press)(); });
        item->setScale(stretchRatio(b.widthOfPanel * pw.width, item->getContentSize().width));
        item->setPosition(percentOf(pw, b.at.x, b.at.y));
        auto* caption = engine::LabelText::create(engine::tr(b.caption), "Arial", fontSize(40));
        caption->setColor(b.captionColour);
        caption->setPosition(percentOf(item, 50, 50));
        // The caption starts at size 40 for a 1334-high window and is then fitted to the button,
        // so longer translations can use the same table.
        fitCaption(caption, item);
        item->addChild(caption);
        menu->addChild(item);
    }
}

// A field over its row: 0.9 x 0.8 of the row picture, at the row's centre.
engine::EditBox* RegisterHandleLayer::addEditBox(engine::Sprite* row, const char* placeholder,
                                                 engine::EditBoxInputMode mode) {
    const engine::Size rowSize = row->getContentSize();
    // Only the rounded ends are caps, so the stretched middle shows no joins.
    const float cap = 0.4f * rowSize.height;
    // The cap is cut from all four sides. For a row picture of 400 x 100 it is 40, which leaves a
    // middle of 320 x 20 starting at 40, 40.
    const engine::Rect middle(cap, cap, rowSize.width - 2.0f * cap, rowSize.height - 2.0f * cap);
    auto* box = engine::EditBox::create(engine::Size{0.9f * rowSize.width, 0.8f * rowSize.height},
                                        engine::NineSliceSprite::create("register/name_back.png", middle));
    box->setPosition(percentOf(rowSize, 50, 50));
    box->setFont("Arial", fontSize(40));
    box->setFontColor(kBlack);
    box->setPlaceholderFont("Arial", fontSize(40));
    box->setPlaceholderFontColor(kWhite);
    box->setPlaceHolder(engine::tr(placeholder));
    box->setMaxLength(kFieldMaxLength);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setInputMode(mode);
    // The layer itself receives the editBox events handled at the end.
    box->setDelegate(this);
    row->addChild(box);
    return box;
}

// ---- moves between panels -------------------------------------------------------------------

void RegisterHandleLayer::toStart() {
    // Editing ends before the form is hidden, so that no field goes on taking input on an
    // invisible panel.
    endAllEditing();
    startWarning_->setVisible(true);
    registerBox_->setVisible(false);
}

// Panels are hidden and shown, not rebuilt, so whatever was typed before the form was closed is
// still in its fields.
void RegisterHandleLayer::toRegister() {
    startWarning_->setVisible(false);
    registerBox_->setVisible(true);
}

// Reached both from the guest button and from a passed form, so it hides both panels whichever was
// up. No button of the privacy panel leads back to them.
void RegisterHandleLayer::toPrivacy() {
    endAllEditing();
    startWarning_->setVisible(false);
    registerBox_->setVisible(false);
    privacyBox_->setVisible(true);
}

namespace {

// With no browser to show the page, the game says where it is, so it can still be read.
void showWherePageIs(const std::string& address) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const std::string text =
        std::string(engine::tr("没有可以打开页面的浏览器，页面在：")) + "\n" + LegalPages::readablePlace(address);
    // No callback is set, so the notice's button just closes it.
    scene->addChild(PopupLayer::createNotice(text.c_str()));
}

void openPage(const std::string& address) {
    // An empty address makes the button do nothing. The fallback captures its own copy of the
    // address and no layer, so it depends on neither the caller's string nor this screen still
    // being there.
    if (!address.empty()) engine::openURL(address, [address] { showWherePageIs(address); });
}

}  // namespace

void RegisterHandleLayer::privacyURL() { openPage(LegalPages::privacyAddress()); }

void RegisterHandleLayer::userURL() { openPage(LegalPages::termsAddress()); }

void RegisterHandleLayer::toGameScene() {
    GlobalSchedule::start(1, 0);
    engine::Director::getInstance()->replaceScene(BeginLayer::scene());
}

// ---- submit ---------------------------------------------------------------------------------

void RegisterHandleLayer::registerSubmit() {
    endAllEditing();
    std::string name = nameBox_->getText();
    std::string id = idBox_->getText();
    std::string phone = phoneBox_->getText();

    // Every check runs; the message of the last one that fails is the one shown.
    bool ok = true;
    // Later checks overwrite earlier messages: with a wrong phone number and an empty name, the
    // player reads about the name. The order of the checks is therefore the priority of the
    // messages, lowest first.
    const char* message = "";
    int age = 0;
    if (!IsValidMobelNumber(phone)) {
        ok = false;
        message = N_("请输入正确的手机");
    }
    int year = 0, month = 0, day = 0;
    if (!IsValidCitizenNo(id)) {
        ok = false;
        message = N_("请输入正确的身份证号");
    } else {
        // Done only for a number that passed the check, since the birth date is taken out of it.
        // On a failed check the age stays 0, but the early return below keeps that from being
        // stored.
        GetCitizenNoInfo(id, year, month, day, false);
        // tm_year counts from 1900: a value of 124 with birth year 2000 gives 2024 - 2000 = 24.
        age = engine::clock::localTime().tm_year + 1900 - year;
    }
    if (name.empty()) {
        ok = false;
        message = N_("姓名不能为空");
    }
    if (!ok) {
        showError(message);
        return;
    }
    {
        // The inner block ends the batch before the privacy panel comes up. Of the form's data
        // only the age is written; name, identity number and phone number stay in local strings.
        engine::UserStore::Batch batch;
        engine::UserStore::getInstance()->setIntegerForKey("UserAge", age);
    }
    toPrivacy();
}

// Takes the untranslated message and translates it here. The popup becomes a child of this layer,
// which fits the rule that a listener must outlive its popup.
void RegisterHandleLayer::showError(const char* message) {
    PopupLayer* popup = PopupLayer::createNotice(engine::tr(message));
    popup->setCallbackFunc(this, &RegisterHandleLayer::nullFunction);
    addChild(popup);
}

// Nothing is left to do on a press: the popup removes itself, and the form beneath is still
// visible with its text, ready to be corrected.
void RegisterHandleLayer::nullFunction(engine::Node*) {}

void RegisterHandleLayer::endAllEditing() {
    // The null check covers a field that has not been made.
    for (engine::EditBox* box : {nameBox_, idBox_, phoneBox_})
        if (box) box->endEditing();
}

// ---- field events: a word each, never the text ----------------------------------------------

void RegisterHandleLayer::editBoxEditingDidBegin(engine::EditBox*) { engine::log("begin"); }
void RegisterHandleLayer::editBoxEditingDidEnd(engine::EditBox*) { engine::log("end"); }
void RegisterHandleLayer::editBoxTextChanged(engine::EditBox*, const std::string&) { engine::log("change"); }
void RegisterHandleLayer::editBoxReturn(engine::EditBox*) { engine::log("return"); }

// Real-name registration: one screen with three panels, one shown at a time - the start warning
// (register, or play as a guest), the registration box (name, identity number, mobile number) and
// the privacy box (read the privacy policy and the terms, accept, play). A registration keeps only
// the player's age; the name and numbers never leave their fields.
#pragma once

#include "IdentityChecks.h"

#include "engine/Engine.h"

class RegisterHandleLayer : public engine::Layer, public engine::EditBoxDelegate, public IdentityChecks {
public:
    /// 0 guest (never registered), 1 minor (age 1-17), 2 adult, from the stored "UserAge".
    static int PlayerLevel();

    /// A new scene holding one registration layer.
    static engine::Scene* scene();
    /// Construct, init, autorelease; null when init fails.
    static RegisterHandleLayer* create();
    /// The stretched cover, then the three panels.
    bool init() override;

    void initStartWarning();
    void initPrivacyBox();
    void initRegisterBox();

    /// Start warning on, registration box off.
    void toStart();
    /// Start warning off, registration box on.
    void toRegister();
    /// Both off, privacy box on.
    void toPrivacy();
    /// Opens the privacy policy in the browser.
    void privacyURL();
    /// Opens the terms of use in the browser.
    void userURL();
    /// Starts the play-time limiter and shows the main menu.
    void toGameScene();
    /// Checks the three fields: stores the age and goes on, or names the last failing check in a popup.
    void registerSubmit();
    /// The error popup's callback: nothing to do.
    void nullFunction(engine::Node* button);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    [[nodiscard]] engine::EditBox* nameBox() const { return nameBox_; }
    [[nodiscard]] engine::EditBox* idBox() const { return idBox_; }
    [[nodiscard]] engine::EditBox* phoneBox() const { return phoneBox_; }
    [[nodiscard]] engine::Sprite* startPanel() const { return startWarning_; }
    [[nodiscard]] engine::Sprite* registerPanel() const { return registerBox_; }
    [[nodiscard]] engine::Sprite* privacyPanel() const { return privacyBox_; }

protected:
    RegisterHandleLayer() = default;
    friend struct engine::Creation;

private:
    struct PanelText;
    struct PanelButton;

    template <class T>
    struct Items {
        const T* first;
        size_t count;
    };

    // A panel sprite at the window centre with its menu (tag 0), texts and buttons.
    engine::Sprite* addPanel(const char* picture, bool shown, Items<PanelText> texts, Items<PanelButton> buttons);
    void addTexts(engine::Sprite* panel, Items<PanelText> texts);
    void addButtons(engine::Sprite* panel, Items<PanelButton> buttons);
    engine::EditBox* addEditBox(engine::Sprite* row, const char* placeholder, engine::EditBoxInputMode mode);
    void showError(const char* message);
    void endAllEditing();

    engine::EditBox* nameBox_ = nullptr;  // children, owned by the node tree
    engine::EditBox* idBox_ = nullptr;
    engine::EditBox* phoneBox_ = nullptr;
    engine::Sprite* startWarning_ = nullptr;
    engine::Sprite* registerBox_ = nullptr;
    engine::Sprite* privacyBox_ = nullptr;
};

// A message popup over the whole window: a darkened cover, a panel (the picture at its own size,
// or stretched to the popup's content size when one is set), an optional title and text, and
// buttons in a row. Any button calls the listener's callback with the button, then the popup
// removes itself. It takes every touch its buttons do not.
#pragma once

#include <functional>

#include "engine/Engine.h"

class PopupLayer : public engine::Layer {
public:
    /// Where a popup shown now belongs: the scene the player sees or is about to see (a scene change under
    /// way hands over to its target); null before the first scene.
    static engine::Scene* sceneOnScreen();
    /// A popup with only its (empty) menu. Autoreleased; null on failure.
    static PopupLayer* create();
    /// A popup with a plain and a stretchable panel made from the picture.
    static PopupLayer* create(const char* panelPicture);
    /// The game's notice: the registration panel at 0.8 x 0.4 of the window, the title "提示", the text and
    /// one "确定" button (tag 0). The caller sets the callback.
    static PopupLayer* createNotice(const char* text);
    /// Content size (0, 0), the button menu, touches on.
    bool init() override;

    /// The title, in the engine's default font.
    void setTitle(const char* title, int fontSize);
    /// The text, black "Arial"; its box is the panel less the side margin on each side and the top margin.
    void setContentText(const char* text, int fontSize, int sideMargin, int topMargin);
    /// Who hears about a pressed button; the listener is not retained and must outlive the popup.
    template <class Listener>
    void setCallbackFunc(Listener* listener, void (Listener::*callback)(engine::Node*)) {
        listener_ = listener;
        callback_ = listener && callback ? [listener, callback](engine::Node* n) { (listener->*callback)(n); }
                                         : std::function<void(engine::Node*)>();
    }
    /// A picture button with a white caption, tagged; placed in the row when the popup is shown.
    bool addButton(const char* normalPicture, const char* pressedPicture, const char* title, int tag);
    /// Logs the pressed button's tag, tells the listener, then closes the popup.
    void buttonCallback(engine::Ref* sender);

    virtual engine::Menu* getMenuButton() const { return menu_.get(); }
    virtual void setMenuButton(engine::Menu* menu) { menu_ = menu; }
    virtual engine::Sprite* getSpriteBackGround() const { return panel_.get(); }
    virtual void setSpriteBackGround(engine::Sprite* sprite) { panel_ = sprite; }
    virtual engine::NineSliceSprite* getSprite9BackGround() const { return panel9_.get(); }
    virtual void setSprite9BackGround(engine::NineSliceSprite* sprite) { panel9_ = sprite; }
    virtual engine::LabelText* getLabelTitle() const { return title_.get(); }
    virtual void setLabelTitle(engine::LabelText* label) { title_ = label; }
    virtual engine::LabelText* getLabelContentText() const { return text_.get(); }
    virtual void setLabelContentText(engine::LabelText* label) { text_ = label; }

    /// The panel size the layout used (the picture's, or the content size asked for).
    [[nodiscard]] engine::Size panelSize() const { return panelSize_; }

    /// Takes every touch that reaches it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Takes the desktop's Escape, so the screen underneath never hears it while the popup is up.
    bool keyCancelClicked() override;
    /// Lays the popup out in the window and pops it in.
    void onEnter() override;
    void onExit() override;

protected:
    PopupLayer() = default;
    friend struct engine::Creation;

private:
    void addCover();
    void addPanel(engine::Vec2 centre);
    void placeButtons(engine::Vec2 centre);
    void addTexts(engine::Vec2 centre);
    void popIn(engine::Size win);

    int sideMargin_ = 0;
    int topMargin_ = 0;
    engine::Ref* listener_ = nullptr;
    std::function<void(engine::Node*)> callback_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<engine::NineSliceSprite> panel9_;
    engine::RefPtr<engine::LabelText> title_;
    engine::RefPtr<engine::LabelText> text_;

    engine::Size panelSize_;
    bool laidOut_ = false;
};

/*
 * Feeds hand-made SDL events to the text input handler and checks its return value, which tells
 * whether a focused edit box took the event. The same backspace is refused before editing begins,
 * taken during it and refused again once Return has ended it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "UiFixture.h"
#include "engine/backend/sdl/SdlTextInput.h"
#include "engine/ui/EditBox.h"

namespace {

// The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated;
// longer input is cut.
SDL_Event textEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

using SdlTextInputTest = UiFixture;

// Backspace edits a focused field and is the back key otherwise.
TEST_F(SdlTextInputTest, FocusedFieldTakesTextBackspaceAndReturn) {
    engine::EditBox* box = engine::EditBox::create({200.0f, 40.0f}, nullptr);
    scene_->addChild(box);
    EXPECT_FALSE(engine::sdl::handleTextInputEvent(keyDown(SDLK_BACKSPACE)));
    EXPECT_FALSE(engine::sdl::handleTextInputEvent(textEvent("x")));

    box->beginEditing();
    EXPECT_TRUE(engine::sdl::handleTextInputEvent(textEvent("王")));
    EXPECT_TRUE(engine::sdl::handleTextInputEvent(textEvent("ab")));
    EXPECT_TRUE(engine::sdl::handleTextInputEvent(keyDown(SDLK_BACKSPACE)));
    EXPECT_EQ(box->getText(), "王a");

    // Text still being composed is kept apart: it shows up in getComposition() while getText()
    // stays as it was.
    SDL_Event compose{};
    compose.type = SDL_TEXTEDITING;
    std::strncpy(compose.edit.text, "li", sizeof compose.edit.text - 1);
    EXPECT_TRUE(engine::sdl::handleTextInputEvent(compose));
    EXPECT_EQ(box->getComposition(), "li");
    EXPECT_EQ(box->getText(), "王a");

    // Escape is not taken even while the box is editing, and the Return after it still finds the
    // box focused.
    EXPECT_FALSE(engine::sdl::handleTextInputEvent(keyDown(SDLK_ESCAPE)));
    EXPECT_TRUE(engine::sdl::handleTextInputEvent(keyDown(SDLK_RETURN)));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getComposition(), "");
    EXPECT_FALSE(engine::sdl::handleTextInputEvent(keyDown(SDLK_BACKSPACE)));
}

}  // namespace

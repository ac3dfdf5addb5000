/*
 * Keeps one delegate as the receiver of typed text and forwards injected input to it. The delegate
 * is held by raw pointer, so it must detach before it is destroyed.
 */
#include "engine/input/TextInput.h"

namespace engine {

TextInput* TextInput::getInstance() {
    static TextInput* instance = new TextInput();
    return instance;
}

void TextInput::attach(TextInputDelegate* d) {
    if (current_ == d) return;
    // current_ changes before the old delegate is told, so an attach made inside its callback is
    // not overwritten.
    TextInputDelegate* old = current_;
    current_ = d;
    if (old) old->didDetachTextInput();
}

void TextInput::detach(TextInputDelegate* d) {
    // A delegate that was already replaced cannot detach its successor.
    if (!d || current_ != d) return;
    current_ = nullptr;
    d->didDetachTextInput();
}

bool TextInput::injectText(const std::string& utf8) {
    if (!current_) return false;
    current_->insertText(utf8);
    return true;
}

bool TextInput::injectDeleteBackward() {
    if (!current_) return false;
    current_->deleteBackward();
    return true;
}

bool TextInput::injectComposition(const std::string& utf8) {
    if (!current_) return false;
    current_->setComposition(utf8);
    return true;
}

}  // namespace engine

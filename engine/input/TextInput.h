#pragma once
// Text entry: the host forwards typed text (SDL text input, IME results) to the attached delegate.

#include <string>

namespace engine {

class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    /// UTF-8 text typed (or "\n" for Return).
    virtual void insertText(const std::string& utf8) = 0;
    /// Backspace while attached.
    virtual void deleteBackward() = 0;
    /// Text the IME is still composing (shown, not yet typed); "" when composition ends.
    virtual void setComposition(const std::string& /*utf8*/) {}
    /// Another delegate took over, or detach() was called.
    virtual void didDetachTextInput() {}
};

class TextInput {
public:
    static TextInput* getInstance();

    /// Makes d the receiver of typed text and asks the host to start text input.
    void attach(TextInputDelegate* d);
    /// Stops delivering to d (no effect if d is not attached).
    void detach(TextInputDelegate* d);
    [[nodiscard]] TextInputDelegate* current() const { return current_; }
    [[nodiscard]] bool isActive() const { return current_ != nullptr; }

    /// Host/test entry: delivers text to the attached delegate; false when none.
    bool injectText(const std::string& utf8);
    /// Host/test entry: delivers a backspace; false when none.
    bool injectDeleteBackward();
    /// Host/test entry: delivers the IME's composing text; false when none.
    bool injectComposition(const std::string& utf8);

private:
    TextInputDelegate* current_ = nullptr;
};

}  // namespace engine

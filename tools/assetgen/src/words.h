// Words on pictures. The sources hold each picture text in Chinese, marked with N_ so xgettext lists
// it; a picture with words is drawn once per language, the English from the translation table.
#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

/// Marks a picture text for xgettext; the text itself is the message id.
#define N_(text) text

namespace assetgen {

enum class Language { Chinese, English };

/// What one picture's drawing did with its words on this thread.
struct WordsRecord {
    bool worded = false;              ///< some text drawn was words (not just digits)
    std::vector<std::string> faults;  ///< texts without English, texts that do not fit their box
};

/// For as long as it lives, pictures drawn on this thread speak `language` and record their words.
class WordsScope {
public:
    WordsScope(Language language, const Translations* table);
    ~WordsScope();
    WordsScope(const WordsScope&) = delete;
    WordsScope& operator=(const WordsScope&) = delete;
    WordsRecord take();
};

/// The text to draw for a source text in the scope's language. A text with a character past ASCII is
/// words; one without (digits, "3/10") is drawn as it is in every language.
std::string spoken(const std::string& text);

/// Notes a fault of the picture being drawn (shown with its path when the generator fails).
void wordsFault(const std::string& what);

}  // namespace assetgen

#pragma once
// The language texts are shown in. Chinese is the game's own: its texts are written in the code, and they are the
// message ids. Another language comes from a message catalogue; a message it lacks shows the Chinese.

#include <string>
#include <vector>

#include "engine/text/MessageCatalogue.h"

namespace engine {

enum class Language { Chinese, English };

/// "zh" or "en": the short name kept in the record, taken by --lang and naming a language's picture tree.
const char* languageCode(Language language);
/// The language a short name names; false for any other text.
bool languageFromCode(const std::string& code, Language& out);

/// Reads the locale's variables in the order gettext does (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): the first one set
/// and not empty decides; English for any "en..." and Chinese otherwise. In LANGUAGE's list of names the first name
/// of a language the game has wins. lookup(name) gives a variable's value, or null.
Language languageFromLocale(const char* (*lookup)(const char* name));
/// The same on this process's environment.
Language languageFromEnvironment();

/// The chosen language and its catalogue (none for Chinese).
void useLanguage(Language language, MessageCatalogue catalogue);
[[nodiscard]] Language currentLanguage();

/// The shown text of a Chinese message id: the chosen language's translation, else the id itself.
const char* tr(const char* chinese);
std::string tr(const std::string& chinese);

}  // namespace engine

/// Marks a text for the translators where it is not shown at once (a table of texts); tr() translates it later.
#define N_(chinese) chinese

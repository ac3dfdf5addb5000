/*
 * Keeps one process-wide language and catalogue, which useLanguage replaces together and tr reads
 * on every call, so a switch shows in the texts asked for afterwards. The locale functions only
 * work out a language and return it; they leave the current choice alone.
 */
#include "engine/text/Translation.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

struct Chosen {
    Language language = Language::Chinese;
    MessageCatalogue catalogue;
};

// Built on first use; until useLanguage runs it is Chinese with an empty catalogue.
Chosen& chosen() {
    static Chosen state;
    return state;
}

bool isEnglish(const std::string& name) { return name.rfind("en", 0) == 0; }
bool isChinese(const std::string& name) { return name.rfind("zh", 0) == 0; }

// LANGUAGE is a list ("fr:en_GB:zh"): the first name of a language the game has decides, Chinese when none is.
Language fromLanguageList(const std::string& list) {
    size_t start = 0;
    // For "fr:en_GB:zh", "fr" matches neither language, start moves to 3, and "en_GB" gives
    // English before "zh" is read.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(start, end - start);
        if (isEnglish(name)) return Language::English;
        if (isChinese(name)) return Language::Chinese;
        start = end + 1;
    }
    return Language::Chinese;
}

const char* environmentValue(const char* name) { return std::getenv(name); }

}  // namespace

const char* languageCode(Language language) { return language == Language::English ? "en" : "zh"; }

bool languageFromCode(const std::string& code, Language& out) {
    if (code == "zh") {
        out = Language::Chinese;
    } else if (code == "en") {
        out = Language::English;
    } else {
        return false;
    }
    return true;
}

Language languageFromLocale(const char* (*lookup)(const char* name)) {
    static const char* const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* variable : kVariables) {
        const char* value = lookup(variable);
        if (value == nullptr || *value == '\0') continue;
        const std::string text = value;
        // Comparing pointers is enough, since variable was copied from this array. Even a list
        // without a known language decides: LANGUAGE=fr gives Chinese though LANG is en_US.
        if (variable == kVariables[0]) return fromLanguageList(text);
        return isEnglish(text) ? Language::English : Language::Chinese;
    }
    return Language::Chinese;
}

Language languageFromEnvironment() { return languageFromLocale(&environmentValue); }

void useLanguage(Language language, MessageCatalogue catalogue) {
    chosen().language = language;
    chosen().catalogue = std::move(catalogue);
}

Language currentLanguage() { return chosen().language; }

// A translation points into the catalogue, so the pointer lasts only until the next useLanguage.
const char* tr(const char* chinese) {
    if (chinese == nullptr || chosen().language == Language::Chinese) return chinese;
    const std::string* text = chosen().catalogue.find(chinese);
    return text != nullptr ? text->c_str() : chinese;
}

// Returns a copy, which outlives both the argument and a language switch.
std::string tr(const std::string& chinese) { return tr(chinese.c_str()); }

}  // namespace engine

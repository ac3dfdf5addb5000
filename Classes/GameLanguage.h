// The language the game is shown in. Chinese is the game's own; English comes from the message catalogue built
// from po/en.po and from the pictures drawn again with English words (the "en" tree beside "hd"). The choice made on
// the settings screen is kept in the record under "Language" and beats the system's locale; --lang beats both for
// one run.
#pragma once

#include <string>

#include "engine/text/Translation.h"

class GameLanguage {
public:
    /// The record's key for the kept choice: "zh" or "en"; absent until the player switches once.
    static constexpr const char* kStoreKey = "Language";
    /// The catalogue's name under a language's folder of the runtime tree.
    static constexpr const char* kCatalogueDomain = "radish-isles";

    /// --lang for this run ("zh" or "en"); "" lets the record and the locale decide.
    static void setRunChoice(const std::string& code);
    /// The language before the record is read: --lang, else the locale.
    static engine::Language withoutRecord();
    /// The language a launch starts in: --lang, else the kept choice, else the locale.
    static engine::Language atLaunch();

    /// Shows every text and picture from now on in language: loads its catalogue, points the resource finder at its
    /// picture tree and drops the pictures cached from the other one. Screens already built keep their texts.
    static void show(engine::Language language);
    /// The settings switch: shows language and keeps it in the record (nothing else of the record changes).
    static void choose(engine::Language language);

    /// The catalogue's path inside the runtime tree ("locale/en/LC_MESSAGES/radish-isles.mo").
    static std::string catalogueName(engine::Language language);
};

/*
 * Gives picture texts in the current language and records how that went, through one speaker per
 * thread. A WordsScope sets the speaker up, and spoken and wordsFault then fill its record. The
 * record must be taken before the scope ends, since the destructor clears it.
 */
#include "words.h"

#include <algorithm>
#include <utility>

namespace assetgen {

namespace {

struct Speaker {
    Language language = Language::Chinese;
    const Translations* table = nullptr;
    WordsRecord record;
};

thread_local Speaker speaker;

// Without the cast, a signed char holding 0xE4 would compare as -28 and be missed.
bool hasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

WordsScope::WordsScope(Language language, const Translations* table) { speaker = Speaker{language, table, {}}; }

// Goes back to the defaults, not to an enclosing scope's language and table.
WordsScope::~WordsScope() { speaker = Speaker{}; }

WordsRecord WordsScope::take() { return std::exchange(speaker.record, {}); }

std::string spoken(const std::string& text) {
    if (!hasWords(text)) return text;
    speaker.record.worded = true;
    if (speaker.language == Language::Chinese) return text;
    if (speaker.table) {
        auto found = speaker.table->find(text);
        if (found != speaker.table->end()) return found->second;
    }
    // The source text is still drawn, so one pass can collect several faults.
    wordsFault("no English for \"" + text + "\" in the translation table");
    return text;
}

void wordsFault(const std::string& what) {
    auto& faults = speaker.record.faults;
    if (std::find(faults.begin(), faults.end(), what) == faults.end()) faults.push_back(what);
}

}  // namespace assetgen

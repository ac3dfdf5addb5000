/*
 * Reads gettext PO text into a map from msgid to translation. The parser goes line by line: a
 * keyword line opens a field of the current Entry, a bare quoted line extends that field, and a
 * blank line or the next entry's first keyword hands the entry to finish, which stores or drops
 * it. Errors carry the line number, and the file reader puts the file name in front. The map is
 * not cleared first, and entries stored before an error stay in it.
 */
#include "catalogue.h"

#include "textfile.h"

#include <sstream>

namespace assetgen {

namespace {

// One entry as it is read: the field the next continuation string belongs to, and the fields so far.
struct Entry {
    std::string context, id, translation;
    // Points into this same Entry or at the parser's `ignored` string, so a copied Entry would
    // still write to the old one. Null means no string may continue here.
    std::string* open = nullptr;
    bool seen = false, fuzzy = false, hasContext = false;
};

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

int octalDigit(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// A C string literal, quotes included, to its bytes.
bool unquote(const std::string& quoted, std::string& out, std::string& why) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        why = "expected a quoted string";
        return false;
    }
    out.clear();
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '"') {
            why = "unescaped quote inside a string";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // The backslash is the last character before the closing quote, as in "a\", so the escape
        // would swallow that quote.
        if (i + 2 >= quoted.size()) {
            why = "string ends in a lone backslash";
            return false;
        }
        char e = quoted[++i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case '"':
            case '\\':
            case '\'':
            case '?':
                out += e;
                break;
            default: {
                if (octalDigit(e) < 0) {
                    why = std::string("unknown escape \\") + e;
                    return false;
                }
                int value = octalDigit(e);
                // Takes up to two more octal digits and stops before the closing quote: \101 gives
                // 1, then 8, then 65, the letter A.
                for (int k = 0; k < 2 && i + 2 < quoted.size() && octalDigit(quoted[i + 1]) >= 0; ++k)
                    value = value * 8 + octalDigit(quoted[++i]);
                out += static_cast<char>(value);
            }
        }
    }
    return true;
}

// Drops untranslated and fuzzy entries and the header, whose id is empty. A repeated id keeps its
// last translation. Calling it on an empty entry does nothing, so several blank lines are
// harmless.
void finish(Entry& e, Translations& out) {
    if (e.seen && !e.id.empty() && !e.translation.empty() && !e.fuzzy) out[e.id] = e.translation;
    e = Entry{};
}

}  // namespace

bool parseCatalogue(const std::string& text, Translations& out, std::string& error) {
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    Entry e;
    std::string ignored;        // later plural forms and msgid_plural
    bool pendingFuzzy = false;  // a flag comment belongs to the entry whose first keyword follows
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty()) {
            finish(e, out);
            continue;
        }
        if (line[0] == '#') {
            if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) pendingFuzzy = true;
            continue;
        }
        std::string value, why;
        if (line[0] == '"') {
            if (!e.open) return fail("a string that continues nothing");
            if (!unquote(line, value, why)) return fail(why);
            *e.open += value;
            continue;
        }
        size_t space = line.find_first_of(" \t");
        if (space == std::string::npos) return fail("a keyword without its string");
        const std::string keyword = line.substr(0, space);
        if (!unquote(trim(line.substr(space)), value, why)) return fail(why);
        // An entry starts at msgctxt, or at msgid when no msgctxt came before it, so entries need
        // no blank line between them. The fuzzy flag is set after finish, which would wipe it.
        if (keyword == "msgctxt" || (keyword == "msgid" && !e.hasContext)) {
            if (e.seen) finish(e, out);
            e.fuzzy = pendingFuzzy;
            pendingFuzzy = false;
        }
        if (keyword == "msgctxt") {
            e.hasContext = true;
            e.open = &e.context;
        } else if (keyword == "msgid") {
            e.hasContext = false;
            e.open = &e.id;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            e.open = &e.translation;
        } else if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0) {
            e.open = &ignored;
        } else {
            return fail("unknown keyword " + keyword);
        }
        // A keyword replaces its field, while continuation lines append to it.
        e.seen = true;
        *e.open = value;
    }
    // The last entry may have no blank line after it.
    finish(e, out);
    return true;
}

bool readCatalogue(const std::string& file, Translations& out, std::string& error) {
    std::string text;
    if (!readTextFile(file, text, error)) return false;
    if (!parseCatalogue(text, out, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

}  // namespace assetgen

/*
 * Turns manifest text into checked entries and matches file names against printf-style patterns.
 * load reads a file into a string and hands it to parse, which takes one line at a time: path,
 * size token, optional flags, then free text, with the path's extension choosing the grammar. The
 * small helpers answer with a bool, and parse adds the line number to the message. Pointers from
 * find lead into the parsed list, so they must not be kept across another parse.
 */
#include "manifest.h"

#include "textfile.h"

#include <cctype>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPicturePath(const std::string& p) { return endsWith(p, ".png") || endsWith(p, ".jpg"); }

// The used-character counts reject trailing text: "64x32" gives a = 2 and b = 2, but "64x32px"
// stops at b = 2 with 4 characters left. stoi throws on text without digits and on overflow, which
// the catch turns into false; w may already be written by then.
bool parseSize(const std::string& tok, int& w, int& h) {
    size_t x = tok.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= tok.size()) return false;
    try {
        size_t a = 0, b = 0;
        w = std::stoi(tok.substr(0, x), &a);
        h = std::stoi(tok.substr(x + 1), &b);
        return a == x && b == tok.size() - x - 1 && w > 0 && h > 0 && w <= 4096 && h <= 4096;
    } catch (...) {
        return false;
    }
}

bool parseSeconds(const std::string& tok, double& s) {
    if (tok.size() < 2 || tok.back() != 's') return false;
    try {
        size_t used = 0;
        s = std::stod(tok.substr(0, tok.size() - 1), &used);
        return used == tok.size() - 1 && s > 0 && s < 600;
    } catch (...) {
        return false;
    }
}

// "atlas:10:0" or "atlas:11:/"
bool parseAtlas(const std::string& tok, int& count, char& first) {
    if (tok.rfind("atlas:", 0) != 0 || tok.size() != 10 || tok[8] != ':') return false;
    if (tok.substr(6, 2) == "10")
        count = 10;
    else if (tok.substr(6, 2) == "11")
        count = 11;
    else
        return false;
    first = tok[9];
    // '/' comes just before '0' in ASCII, so 11 glyphs from '/' end at '9', as 10 from '0' do.
    return (count == 10 && first == '0') || (count == 11 && first == '/');
}

std::string restOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t b = rest.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : rest.substr(b);
}

}  // namespace

// On failure the entries accepted before the bad line stay in the list; on success `error` is left
// untouched.
bool Manifest::parse(const std::string& text, std::string& error) {
    entries_.clear();
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        size_t b = raw.find_first_not_of(" \t\r");
        if (b == std::string::npos || raw[b] == '#') continue;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream in(raw);
        ManifestEntry e;
        e.line = lineNo;
        std::string sizeTok;
        in >> e.path >> sizeTok;
        if (sizeTok.empty()) return fail("missing size");
        if (isPicturePath(e.path)) {
            if (!parseSize(sizeTok, e.width, e.height)) return fail("bad picture size '" + sizeTok + "'");
            // Optional words are read ahead and put back by seeking to the mark, so an ordinary
            // word becomes the start of the description. seekg clears the end-of-stream flag
            // first, which lets a one-word description be read again.
            std::streampos mark = in.tellg();
            std::string tok;
            in >> tok;
            if (tok.rfind("atlas", 0) == 0) {
                if (!parseAtlas(tok, e.glyphs, e.firstGlyph)) return fail("bad atlas '" + tok + "'");
                // Glyphs share the width evenly: 640 pixels give 64 for each of 10 glyphs, but
                // leave 2 over with 11.
                if (e.width % e.glyphs != 0) return fail("atlas width does not divide by its glyph count");
            } else {
                in.seekg(mark);
            }
            mark = in.tellg();
            tok.clear();
            in >> tok;
            if (tok == "words")
                e.words = true;
            else
                in.seekg(mark);
        } else if (endsWith(e.path, ".mp3")) {
            if (!parseSeconds(sizeTok, e.seconds)) return fail("bad length '" + sizeTok + "'");
            e.kind = AssetKind::Sound;
            std::streampos mark = in.tellg();
            std::string tok;
            in >> tok;
            if (tok == "loop")
                e.kind = AssetKind::Music;
            else
                in.seekg(mark);
        } else {
            return fail("unknown asset type '" + e.path + "'");
        }
        e.look = restOfLine(in);
        if (e.look.empty()) return fail("missing description");
        // This has to come before the move below, which empties e.path.
        if (!seen.insert(e.path).second) return fail("duplicate path " + e.path);
        entries_.push_back(std::move(e));
    }
    return true;
}

bool Manifest::load(const std::string& file, std::string& error) {
    std::string text;
    return readTextFile(file, text, error) && parse(text, error);
}

const ManifestEntry* Manifest::find(const std::string& path) const {
    for (const auto& e : entries_)
        if (e.path == path) return &e;
    return nullptr;
}

// Walks both strings together. %d takes the longest run of digits and never gives one back, so
// "%d1" does not match "21"; %s tries each split by recursion.
bool matchesPattern(const std::string& pattern, const std::string& name) {
    size_t p = 0, n = 0;
    while (p < pattern.size()) {
        if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'd') {
            size_t start = n;
            if (n < name.size() && name[n] == '-') ++n;
            while (n < name.size() && std::isdigit(static_cast<unsigned char>(name[n]))) ++n;
            if (n == start || (n == start + 1 && name[start] == '-')) return false;
            p += 2;
        } else if (pattern[p] == '%' && p + 1 < pattern.size() && pattern[p + 1] == 's') {
            // any text: try every split point
            std::string rest = pattern.substr(p + 2);
            // k starts at n, so %s may stand for nothing, and goes up to name.size(), so a final
            // %s can take the whole rest.
            for (size_t k = n; k <= name.size(); ++k)
                if (matchesPattern(rest, name.substr(k))) return true;
            return false;
        } else {
            if (n >= name.size() || name[n] != pattern[p]) return false;
            ++p;
            ++n;
        }
    }
    return n == name.size();
}

}  // namespace assetgen

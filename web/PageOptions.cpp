/*
 * Splits the query at '&', decodes name and value, and looks the name up in a fixed table that
 * tells options with a value from switches. Known names become command-line words in the query's
 * order; unknown ones go to the caller's list.
 */
#include "PageOptions.h"

#include <cstdlib>
#include <map>

namespace {

enum class Kind { Value, Switch };

// What a page may ask for; the rest of the desktop's options (window, files, headless runs) mean nothing here.
const std::map<std::string, Kind>& pageOptions() {
    static const std::map<std::string, Kind> options = {{"level", Kind::Value},
                                                        {"seed", Kind::Value},
                                                        {"lang", Kind::Value},
                                                        {"autoplay", Kind::Switch},
                                                        {"shop", Kind::Switch}};
    return options;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX and '+' as a form writes them.
std::string decoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'; a '%' without two hex digits after it is kept as
            // it stands.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool switchedOff(const std::string& value) { return value == "0" || value == "false" || value == "no"; }

}  // namespace

std::vector<std::string> pageArguments(const std::string& query, std::vector<std::string>& ignored) {
    std::vector<std::string> args{"radish-isles"};
    size_t start = 0;
    // An empty query takes one round, on an empty pair; the last round sets start to size + 1,
    // which ends the loop.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Cut before decoding, so an encoded %26 or %3D stays inside its name or value.
        const std::string name = decoded(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : decoded(pair.substr(eq + 1));
        const auto option = pageOptions().find(name);
        if (option == pageOptions().end()) {
            ignored.push_back(name);
            continue;
        }
        if (option->second == Kind::Switch) {
            // A bare "autoplay" has the value "" and so counts as on.
            if (!switchedOff(value)) args.push_back("--" + name);
            continue;
        }
        args.push_back("--" + name);
        // Pushed even when empty, so the next option is not taken for this one's value.
        args.push_back(value);
    }
    return args;
}

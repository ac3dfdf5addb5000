// A reader for gettext catalogues (.po): message id to translation, as msgfmt would compile them.
#pragma once

#include <map>
#include <string>

namespace assetgen {

using Translations = std::map<std::string, std::string>;

/// Parses .po text into `out`: the header, fuzzy entries and untranslated ones are left out; a plural
/// entry gives its first form; msgctxt entries are keyed by their id alone. Adjacent strings join, and
/// the C escapes (\n \t \" \\ \r, octal) are read. Returns false with "line N: ..." on malformed text.
bool parseCatalogue(const std::string& text, Translations& out, std::string& error);
bool readCatalogue(const std::string& file, Translations& out, std::string& error);

}  // namespace assetgen

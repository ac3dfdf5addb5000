/*
 * Picks the address at which each legal page opens. A setting that passes the web address check
 * wins; otherwise the shipped page is looked up and its path turned into a file address. An empty
 * string comes back when that page is not found, so callers must handle it. The escaping done for
 * file addresses is undone when one is shown to the player.
 */
#include "LegalPages.h"

#include "engine/Engine.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Searching backwards from position 0 tests only the start of s, without scanning the rest.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isPlainPathByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string LegalPages::privacyAddress() { return address("PrivacyURL", "legal/privacy.html"); }

std::string LegalPages::termsAddress() { return address("TermsURL", "legal/terms.html"); }

bool LegalPages::isWebAddress(const std::string& address) {
    if (!startsWith(address, "https://") && !startsWith(address, "http://")) return false;
    // Unsigned, because as negative chars the bytes of UTF-8 text would count as below a space and
    // be refused.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7f) return false;
    return address.find("://") + 3 < address.size();
}

std::string LegalPages::fileAddress(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string full = ec ? path : absolute.lexically_normal().string();
    std::string out = "file://";
    for (unsigned char c : full) {
        if (isPlainPathByte(c)) {
            out += static_cast<char>(c);
            continue;
        }
        // Room for the percent sign, two hex digits and the terminator: a space becomes "%20".
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

std::string LegalPages::readablePlace(const std::string& address) {
    constexpr const char* kFile = "file://";
    if (!startsWith(address, kFile)) return address;
    std::string path;
    for (size_t i = std::strlen(kFile); i < address.size(); ++i) {
        unsigned int byte = 0;
        // An escape cut short by the end of the text is copied as it stands.
        if (address[i] == '%' && i + 2 < address.size() && std::sscanf(address.c_str() + i + 1, "%2x", &byte) == 1) {
            path += static_cast<char>(byte);
            // With the loop's own step this passes all three characters of the escape.
            i += 2;
        } else {
            path += address[i];
        }
    }
    return path;
}

// A setting that is not a web address is ignored (it could name a program or a local file).
std::string LegalPages::address(const char* settingKey, const char* shippedPage) {
    std::string setting = engine::UserStore::getInstance()->getStringForKey(settingKey, "");
    if (isWebAddress(setting)) return setting;
    if (!setting.empty())
        engine::log("LegalPages: \"%s\" is not an http or https address; the shipped page opens", settingKey);
    const std::string path = engine::ResourceFinder::getInstance()->fullPathForFilename(shippedPage);
    if (path.empty()) engine::log("LegalPages: \"%s\" is missing from the package", shippedPage);
    return path.empty() ? std::string() : fileAddress(path);
}

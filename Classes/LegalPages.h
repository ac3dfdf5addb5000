// Where the privacy policy and the terms of use are read: the pages shipped with the game, opened
// from the package as file addresses, unless a setting in the player record names a web page
// ("PrivacyURL", "TermsURL"; only http and https addresses are taken).
#pragma once

#include <string>

class LegalPages {
public:
    /// The privacy policy's address.
    static std::string privacyAddress();
    /// The terms of use's address.
    static std::string termsAddress();
    /// A web address fit to hand to the browser: http or https, no spaces or control bytes.
    [[nodiscard]] static bool isWebAddress(const std::string& address);
    /// A file address for a path (made absolute, bytes outside the plain set percent-encoded).
    [[nodiscard]] static std::string fileAddress(const std::string& path);
    /// An address as a player would type it: a file address as its plain path, a web address as it is.
    [[nodiscard]] static std::string readablePlace(const std::string& address);

private:
    static std::string address(const char* settingKey, const char* shippedPage);
};

// Which page addresses go to the browser.
#include "LegalPages.h"

#include <gtest/gtest.h>

namespace {

// An address needs http or https, something after the slashes, and no space or line break.
TEST(LegalPages, OnlyWebAddressesAreTakenFromASetting) {
    const std::pair<const char*, bool> cases[] = {
        {"https://radish.example/privacy.html", true},
        {"http://radish.example/terms", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://radish.example/a b", false},
        {"https://radish.example/\n--x", false},
        {"", false},
    };
    for (const auto& [address, taken] : cases) EXPECT_EQ(LegalPages::isWebAddress(address), taken) << address;
}

TEST(LegalPages, FileAddressesAreAbsoluteAndEscaped) {
    // Spaces become %20 while the slashes stay as separators.
    EXPECT_EQ(LegalPages::fileAddress("/opt/Radish Isles/hd/legal/privacy.html"),
              "file:///opt/Radish%20Isles/hd/legal/privacy.html");
    // The dot segments are resolved first, giving /a, and then each UTF-8 byte of the name is
    // escaped, three for each character.
    EXPECT_EQ(LegalPages::fileAddress("/a/./b/../萝卜.html"), "file:///a/%E8%90%9D%E5%8D%9C.html");
    // The base directory depends on where the test runs, so only the two ends are compared.
    const std::string relative = LegalPages::fileAddress("hd/legal/terms.html");
    EXPECT_EQ(relative.rfind("file:///", 0), 0u);
    EXPECT_NE(relative.find("/hd/legal/terms.html"), std::string::npos);
}

// What a player is shown when no browser opens the page: the path as typed, or the web address as it is.
TEST(LegalPages, APlaceReadsAsThePathItNames) {
    for (const char* path : {"/opt/Radish Isles/hd/legal/privacy.html", "/a/萝卜 100%.html"})
        EXPECT_EQ(LegalPages::readablePlace(LegalPages::fileAddress(path)), path);
    EXPECT_EQ(LegalPages::readablePlace("https://radish.example/privacy%20policy"),
              "https://radish.example/privacy%20policy");
}

}  // namespace

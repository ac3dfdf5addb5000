// The gettext catalogue reader the asset generator takes the pictures' English from.
#include "catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using assetgen::parseCatalogue;
using assetgen::Translations;

// Each entry kind in the text tests one rule of the reader: what becomes a pair, what is joined,
// what is skipped.
TEST(Catalogue, ReadsEntriesAsMsgfmtWould) {
    // A raw string, so the backslashes reach the reader as catalogue escapes; octal \101 is 65,
    // the letter A.
    const std::string po = R"(# English
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: tools/assetgen/src/ui.cpp:31
msgid "开始游戏"
msgstr "Play"

msgid ""
"交换相邻的两个块，\n"
"三个同色"
msgstr ""
"Swap two pieces:\n"
"three \"in a row\" \\ \t\101"

#, fuzzy
msgid "确定"
msgstr "Sure"

#, c-format
msgid "萝卜 x2"
msgstr "Radishes x2"

msgid "取消"
msgstr ""

msgctxt "button"
msgid "返回"
msgstr "Back"

msgid "%d 只兔子"
msgid_plural "%d 只兔子"
msgstr[0] "%d rabbit"
msgstr[1] "%d rabbits"

#~ msgid "旧的"
#~ msgstr "Old"
)";
    Translations t;
    std::string error;
    ASSERT_TRUE(parseCatalogue(po, t, error)) << error;
    // The header, the fuzzy entry, the untranslated one and the #~ lines leave no pair. A context
    // is not part of the key, and a plural entry keeps its msgstr[0].
    const Translations want = {{"开始游戏", "Play"},
                               {"交换相邻的两个块，\n三个同色", "Swap two pieces:\nthree \"in a row\" \\ \tA"},
                               {"萝卜 x2", "Radishes x2"},
                               {"返回", "Back"},
                               {"%d 只兔子", "%d rabbit"}};
    EXPECT_EQ(t, want);
}

TEST(Catalogue, RejectsMalformedTextWithItsLineNumber) {
    const std::map<std::string, std::string> bad = {
        {"msgid \"a\"\nmsgstr \"b", "quoted string"},           {"msgid \"a\"\nmsgstr \"b\\q\"", "unknown escape"},
        {"msgid \"a\"\nmsgstr \"b\" \"c\"", "unescaped quote"}, {"\"orphan\"", "continues nothing"},
        {"msgid \"a\"\nmsgstr", "without its string"},          {"msgid \"a\"\nmsgtext \"b\"", "unknown keyword"},
    };
    for (const auto& [text, why] : bad) {
        Translations t;
        std::string error;
        EXPECT_FALSE(parseCatalogue("# header\n" + text + "\n", t, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << " gave: " << error;
        // Searching back from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

// The catalogue read from .mo bytes (as msgfmt writes them, in either byte order, and damaged), the lookups that
// fall back to the Chinese id, the locale's variables, and the resource finder's language tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/ResourceFinder.h"
#include "engine/text/MessageCatalogue.h"
#include "engine/text/Translation.h"

namespace {

using engine::Language;

// A path that can't be opened gives an empty vector rather than an error; the catalogue then
// refuses the empty bytes, so a wrong path fails at the caller's read check.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A .mo file of these (id, text) pairs, ids in the sorted order msgfmt writes, in little or big byte order.
std::vector<uint8_t> moFile(const std::map<std::string, std::string>& entries, bool bigEndian) {
    std::vector<uint8_t> out;
    // Appends one 32-bit word, lowest byte first or highest first. The value 28 becomes 1C 00 00
    // 00 in little order and 00 00 00 1C in big order.
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
    };
    const auto n = static_cast<uint32_t>(entries.size());
    // Seven header words take 28 bytes, then come two tables of 8 bytes a row. With the five
    // entries of kEntries the id table starts at 28, the text table at 68 and the strings at 108.
    const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    word(0x950412deU);
    word(0);
    word(n);
    word(originals);
    word(translations);
    // The last two header words give the size and place of the optional hash table; zero says
    // there is none.
    word(0);
    word(0);
    std::string blob;
    std::vector<std::pair<uint32_t, uint32_t>> ids, texts;
    for (const auto& [id, text] : entries) {
        // Offsets count from the start of the file, so the blob's size must be taken before the
        // string is appended. The stored length leaves out the closing NUL that follows the
        // string.
        ids.emplace_back(uint32_t(id.size()), strings + uint32_t(blob.size()));
        blob += id + '\0';
    }
    // The texts go into the same blob after the last id, in the same map order, so row i of one
    // table belongs to row i of the other.
    for (const auto& [id, text] : entries) {
        texts.emplace_back(uint32_t(text.size()), strings + uint32_t(blob.size()));
        blob += text + '\0';
    }
    for (const auto& table : {ids, texts})
        for (const auto& [length, offset] : table) {
            word(length);
            word(offset);
        }
    out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

// The map sorts ids by their bytes, which puts the empty id of the header entry first. The plural
// strings need explicit lengths (9 + 1 + 9 = 19 and 6 + 1 + 8 = 15 bytes), as a plain literal
// would end at its inner NUL.
const std::map<std::string, std::string> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"确定", "OK"},
    {"萝卜", "Radishes"},
    {std::string("个萝卜\0萝卜们", 19), std::string("radish\0radishes", 15)},  // a plural entry
    {"未译", ""},                                                              // left untranslated
};

TEST(MessageCatalogue, ReadsEitherByteOrderAndFindsOnlyTranslatedMessages) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        engine::MessageCatalogue catalogue;
        ASSERT_TRUE(catalogue.read(moFile(kEntries, bigEndian)));
        struct Case {
            std::string id;
            const char* text;  // null: not found
        };
        // The plural entry is found by the part of its id before the NUL, and its text ends there
        // too. The header and the untranslated entry are in the file, yet both must count as not
        // found.
        const Case cases[] = {
            {"确定", "OK"},    {"萝卜", "Radishes"}, {"个萝卜", "radish"},  // a plural's first form
            {"未译", nullptr}, {"", nullptr},        {"取消", nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            const std::string* found = catalogue.find(c.id);
            if (c.text == nullptr) {
                EXPECT_EQ(found, nullptr);
            } else {
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(*found, c.text);
            }
        }
    }
}

TEST(MessageCatalogue, RefusesBytesThatAreNoCatalogueAndKeepsNothingOfThem) {
    const std::vector<uint8_t> good = moFile(kEntries, false);
    // Overwrites one little-endian word in a copy of the good file, so a case differs from a
    // readable catalogue in that word alone.
    auto withWord = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
        return bytes;
    };
    // The positions follow moFile's layout: 4 is the revision, whose upper half is the major
    // number, 8 the entry count and 12 the id table's offset. 28 + 8 + 4 is the offset word in the
    // id table's second row. Dropping 8 bytes from the end cuts into the last text, "Radishes" and
    // its NUL, which takes 9.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"another magic", withWord(0, 0x12345678U)},
        {"a revision to come", withWord(4, 2U << 16)},
        {"more entries than the tables hold", withWord(8, 1000)},
        {"a table past the end", withWord(12, uint32_t(good.size()))},
        {"a string past the end", withWord(28 + 8 + 4, uint32_t(good.size()) - 1)},  // entry 1, "确定"
        {"strings cut off", std::vector<uint8_t>(good.begin(), good.end() - 8)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        engine::MessageCatalogue catalogue;
        // A good read comes first, so a size of zero afterwards proves that the refused read also
        // dropped the earlier messages.
        ASSERT_TRUE(catalogue.read(good));
        EXPECT_FALSE(catalogue.read(bytes));
        EXPECT_EQ(catalogue.size(), 0u);
    }
}

// The catalogue the build compiles from po/en.po, through tr(): English where chosen, the Chinese id otherwise
// and for a message it lacks.
TEST(Translation, ShowsTheChosenLanguageAndTheChineseIdForAMissingMessage) {
    engine::MessageCatalogue english;
    ASSERT_TRUE(english.read(fileBytes(RADISH_ENGLISH_CATALOGUE)));
    struct Case {
        Language language;
        const char* id;
        std::string shown;
    };
    const Case cases[] = {
        {Language::English, "确定", "OK"},
        {Language::English, "姓名不能为空", "The name must not be empty"},
        {Language::English, "没有这条消息", "没有这条消息"},
        {Language::Chinese, "确定", "确定"},
        {Language::Chinese, "没有这条消息", "没有这条消息"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::languageCode(c.language)) + " " + c.id);
        // The conditional yields a copy of the English catalogue, so the original stays whole for
        // the next case; Chinese gets an empty one.
        engine::useLanguage(c.language, c.language == Language::English ? english : engine::MessageCatalogue());
        // Both argument types are tried, a C string and a std::string, and must show the same
        // words.
        EXPECT_EQ(engine::tr(c.id), c.shown);
        EXPECT_EQ(engine::tr(std::string(c.id)), c.shown);
    }
    // The chosen language outlives this test, so Chinese is put back for whatever runs next in the
    // process.
    engine::useLanguage(Language::Chinese, {});
}

struct LocaleCase {
    const char* name;
    std::map<std::string, std::string> variables;
    Language expected;
};

// The lookup is passed as a plain function pointer, which can't carry state, so the current case's
// variables reach it through this global.
const std::map<std::string, std::string>* gVariables = nullptr;

// Stands in for getenv: null when the name is absent, otherwise a pointer into the map, valid
// while that case lives. gVariables must be set before the call.
const char* lookUp(const char* name) {
    const auto found = gVariables->find(name);
    return found == gVariables->end() ? nullptr : found->second.c_str();
}

TEST(LocaleChoice, TheFirstVariableSetDecidesEnglishForAnyEn) {
    // A variable that is set decides even when it names no language the game has: LANGUAGE "fr:de"
    // gives Chinese although LANG is en_US. An empty value is passed over instead.
    const LocaleCase cases[] = {
        {"nothing set", {}, Language::Chinese},
        {"LANG English", {{"LANG", "en_US.UTF-8"}}, Language::English},
        {"LANG plain en", {{"LANG", "en"}}, Language::English},
        {"LANG Chinese", {{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {"LANG C", {{"LANG", "C.UTF-8"}}, Language::Chinese},
        {"LANG German", {{"LANG", "de_DE.UTF-8"}}, Language::Chinese},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, Language::English},
        {"LC_ALL over LC_MESSAGES", {{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "en_GB"}}, Language::Chinese},
        {"LANGUAGE over LC_ALL", {{"LANGUAGE", "en_GB:en"}, {"LC_ALL", "zh_CN.UTF-8"}}, Language::English},
        {"an empty one is not set", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, Language::English},
        {"LANGUAGE: the first language the game has", {{"LANGUAGE", "fr:de:en:zh"}}, Language::English},
        {"LANGUAGE: Chinese before English", {{"LANGUAGE", "zh_CN:en"}}, Language::Chinese},
        {"LANGUAGE: none the game has", {{"LANGUAGE", "fr:de"}, {"LANG", "en_US"}}, Language::Chinese},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        gVariables = &c.variables;
        EXPECT_EQ(engine::languageFromLocale(&lookUp), c.expected);
    }
    // The cases are local to this test, so the pointer is cleared before they go.
    gVariables = nullptr;
}

// Builds a small resource tree in a fresh temporary directory and points the shared finder at it.
// Tests compare paths relative to that root.
class LanguageTree : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/radish-tree-XXXXXX";
        root_ = mkdtemp(pattern);
        // a.png lies in both the en and hd trees, b.png in hd alone and c.png directly under the
        // root, so the path found tells which step of the search answered.
        for (const char* file : {"en/title/a.png", "hd/title/a.png", "hd/title/b.png", "title/c.png"}) put(file);
        finder()->setResourceRoot(root_);
        finder()->setResourceDirectory("hd");
    }
    void TearDown() override {
        // The finder is a singleton, so its root and directories must not stay pointed at the
        // deleted tree.
        finder()->reset();
        std::filesystem::remove_all(root_);
    }
    void put(const std::string& name) const {
        const std::filesystem::path path = root_ + "/" + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << name;
    }
    static engine::ResourceFinder* finder() { return engine::ResourceFinder::getInstance(); }
    [[nodiscard]] std::string found(const std::string& name) const {
        const std::string path = finder()->fullPathForFilename(name);
        // Cuts off the root and its slash, leaving for example "hd/title/a.png"; a file that
        // wasn't found stays an empty string.
        return path.empty() ? "" : path.substr(root_.size() + 1);
    }
    std::string root_;
};

TEST_F(LanguageTree, EnglishPicturesFirstThenTheResourceDirectoryThenTheRoot) {
    // The order matters: one finder goes through all three cases without a reset, so a path kept
    // from the English step would show up in the last one.
    const std::pair<const char*, std::map<std::string, std::string>> cases[] = {
        {"", {{"title/a.png", "hd/title/a.png"}, {"title/b.png", "hd/title/b.png"}, {"title/c.png", "title/c.png"}}},
        {"en", {{"title/a.png", "en/title/a.png"}, {"title/b.png", "hd/title/b.png"}, {"title/c.png", "title/c.png"}}},
        // back again: what was found under the English tree is not remembered
        {"", {{"title/a.png", "hd/title/a.png"}, {"title/b.png", "hd/title/b.png"}, {"title/c.png", "title/c.png"}}},
    };
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(std::string("language tree '") + language + "'");
        finder()->setLanguageDirectory(language);
        for (const auto& [name, path] : expected) EXPECT_EQ(found(name), path) << name;
    }
}

}  // namespace

// The record survives a restart: one process wins level 1, a second process reads it back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

// Only standard output is captured. The status is the raw value from pclose, so 0 means the
// command ended normally with exit code 0, and -1 is also set when the pipe cannot be opened.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    // A line longer than 255 characters arrives in pieces, and appending them joins it again.
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the command to end, so the first process is gone before the next one opens
    // the record.
    status = pclose(pipe);
    return out;
}

std::map<std::string, int> parse(const std::string& text) {
    std::map<std::string, int> values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // "level=2" is stored as level -> 2. A line without '=' is skipped, a value that is not a
        // number reads as 0, and a repeated key keeps its last value.
        if (eq != std::string::npos) values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    return values;
}

TEST(Persistence, WonLevelIsStillRecordedAfterARestart) {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/radish-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string driver = LEVEL_DRIVER;

    int status = 0;
    run(driver + " win " + dir + " 2>/dev/null", status);
    ASSERT_EQ(status, 0) << "the first process did not win level 1";

    const std::map<std::string, int> record = parse(run(driver + " report " + dir, status));
    ASSERT_EQ(status, 0);
    const std::map<std::string, int> expected = {
        {"level", 2},          {"levelpassed", 1},         {"beststar1", 3},           {"bestscore1", 1234},
        {"thislevelplay1", 1}, {"thislevelbeginplay1", 1}, {"thislevelbeginplay2", 1}, {"radish", 3},
    };
    // The -99 lets a missing key fail with a value that differs from a recorded 0.
    for (const auto& [key, value] : expected) EXPECT_EQ(record.count(key) ? record.at(key) : -99, value) << key;

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(Persistence, DesktopLevelOptionRecordsTheLevelAndItsIsland) {
    struct Case {
        int level, mode;
    };
    // Levels 16 and 17 sit on either side of an island border: (16 - 1) / 16 + 1 = 1, while (17 -
    // 1) / 16 + 1 = 2.
    for (const Case& c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{160, 10}}) {
        char pattern[] = "/tmp/radish-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::string dir = pattern;
        int status = 0;
        run(std::string(DESKTOP_HOST) + " --headless --data-dir " + dir + " --level " + std::to_string(c.level) +
                " --frames 5 2>/dev/null",
            status);
        ASSERT_EQ(status, 0) << "level " << c.level;
        const std::map<std::string, int> record = parse(run(std::string(LEVEL_DRIVER) + " report " + dir, status));
        EXPECT_EQ(record.at("level"), c.level);
        EXPECT_EQ(record.at("Mode"), c.mode) << "level " << c.level;
        // With an error code, remove_all reports a file system error there instead of throwing, so
        // leftovers do not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

}  // namespace

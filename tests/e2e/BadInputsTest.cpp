// The real game fed what a damaged install, a damaged record or a careless command line can hold: it must refuse
// bad options with status 2, play on through damaged content and records without hanging or crashing, and say once
// what it refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the game as a separate headless process on throwaway files and judges it by its exit
// status, its printed log and the SQLite record it leaves. A Sandbox holds the resource tree and
// the data folder; a test damages one of them, calls run(), then reads the result and the record.
// Files must be changed between runs, not during one. A status of -1 means that the command could
// not be started or did not exit normally.
struct GameRun {
    int status = -1;
    std::string log;
};

// A run's own resource tree (links to the built one; damaged files are written over their links) and record.
class Sandbox {
public:
    Sandbox() {
        char pattern[] = "/tmp/radish-bad-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        root_ = mkdtemp(pattern) ? pattern : "/tmp/radish-bad";
        fs::create_directories(root_ / "data");
        // The target must not exist yet: cp then makes res itself the copy, where an existing
        // folder would receive the tree one level deeper. The resource root has to be an absolute
        // path for the links to resolve.
        const std::string copy = "cp -rs " + std::string(RADISH_RESOURCE_ROOT) + " " + resources().string();
        EXPECT_EQ(std::system(copy.c_str()), 0);
    }
    ~Sandbox() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    [[nodiscard]] fs::path resources() const { return root_ / "res"; }
    [[nodiscard]] fs::path data() const { return root_ / "data"; }

    void writeContent(const std::string& name, const std::string& bytes) const {
        const fs::path path = resources() / "hd" / name;
        // The link has to go first. Opening it for writing would follow it and overwrite the built
        // resource that other tests share.
        fs::remove(path);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void removeContent(const std::string& name) const { fs::remove(resources() / "hd" / name); }
    void writeRecord(const std::string& bytes) const {
        std::ofstream(data() / "RadishIsles.sqlite", std::ios::binary) << bytes;
    }

    GameRun run(const std::string& options, bool headless = true, const std::string& environment = "") const {
        const std::string command = environment + " timeout 60 " + std::string(DESKTOP_HOST) +
                                    (headless ? " --headless" : "") + " --resources " + resources().string() +
                                    " --data-dir " + data().string() + " " + options + " 2>&1";
        GameRun r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) r.log += buffer;
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    // Every value of the record, read straight from its file.
    [[nodiscard]] std::map<std::string, long long> record() const {
        // Stays empty when the file or its table is missing, so callers must expect absent keys.
        std::map<std::string, long long> values;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((data() / "RadishIsles.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &rows, nullptr) == SQLITE_OK)
                while (sqlite3_step(rows) == SQLITE_ROW)
                    values[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int64(rows, 1);
            // Statements are finalized before the close, because SQLite refuses to close a
            // connection that still has one open.
            sqlite3_finalize(rows);
        }
        sqlite3_close(db);
        return values;
    }
    // Writes integers into the record while no game runs on it.
    void setInRecord(const std::map<std::string, long long>& values) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data() / "RadishIsles.sqlite").c_str(), &db), SQLITE_OK);
        for (const auto& [key, value] : values) {
            // The table is not created here, so the game must have run once on this folder before.
            const std::string sql = "INSERT OR REPLACE INTO store (key, kind, value) VALUES ('" + key + "', 0, " +
                                    std::to_string(value) + ")";  // the test's own keys
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << key;
        }
        sqlite3_close(db);
    }

private:
    fs::path root_;
};

// Counts lines, not occurrences: a line holding the text twice adds one.
int linesWith(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.find(text) != std::string::npos;
    return n;
}

// One layer of an 8 x 8 board with the same value in all 64 cells.
std::string layer(const std::string& value) {
    std::string line = "  <data encoding=\"csv\"><Data>";
    for (int i = 0; i < 64; ++i) line += (i ? "," : "") + value;
    return line + "</Data></data>\n";
}

// Builds only the start of a PNG: the signature and a header with the given size, but no pixels.
// The size is written with its highest byte first, so 20000 becomes 00 00 4e 20.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal begins with zero bytes; without it the string would
    // be empty.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return bytes;
}

TEST(BadInputs, OptionsOutsideTheirRangeAreRefusedWithStatusTwo) {
    const char* const refused[] = {
        "--level 161",        "--level -1", "--level 999", "--level 1001",  "--level 7x", "--level 99999999999",
        "--size 16384x16384", "--size 0x0", "--size 720",  "--frames many", "--seed",     "--resources /nowhere/at/all",
        "--no-such-option"};
    Sandbox box;
    for (const char* options : refused) {
        // The valid --frames 2 comes last, so "--frames many" must be refused even though a good
        // value follows, and "--seed" is followed by an option instead of a number.
        const GameRun r = box.run(std::string(options) + " --frames 2");
        EXPECT_EQ(r.status, 2) << options << "\n" << r.log;
        EXPECT_FALSE(r.log.empty()) << options << " says nothing";
    }
    // The accepted edges beside the refused ones: 160 passes and 161 does not, 1000 passes while
    // 999 and 1001 do not.
    for (const char* options : {"--level 160", "--level 1000", "--level 0", "--size 480x800"})
        EXPECT_EQ(box.run(std::string(options) + " --frames 2").status, 0) << options;
}

// One row of the table: damage prepares a new sandbox before the game starts, and check receives
// the record after it ended.
struct ContentCase {
    const char* what;
    std::function<void(const Sandbox&)> damage;
    const char* options;
    const char* saidOnce;  // a line the game must print exactly once ("" for none)
    std::function<void(const std::map<std::string, long long>&)> check;
};

// Damaged content is told once; a level that cannot be read is refused rather than played on defaults.
TEST(BadInputs, DamagedContentIsPlayedThroughAndReportedOnce) {
    const auto noCheck = [](const std::map<std::string, long long>&) {};
    const ContentCase cases[] = {
        {"a 3 MB level line",
         [](const Sandbox& b) { b.writeContent("data/level/7.xml", "<Data>" + std::string(3 << 20, '4') + "\n"); },
         "--level 7 --frames 300", "data/level/7.xml is larger than", noCheck},
        {"numbers past the end of int in the level table",
         [](const Sandbox& b) {
             b.writeContent("data/level/config.txt", "level7,2147483648,-5,99999999999,0,0,-2147483648\n");
         },
         "--level 7 --frames 300", "", noCheck},
        {"tile codes past the end of int",
         [](const Sandbox& b) { b.writeContent("data/level/7.xml", layer("-2147483649") + layer("99999999999")); },
         "--level 7 --frames 300", "", noCheck},
        {"a move-level table with hostile scores",
         [](const Sandbox& b) {
             std::string table;
             for (int a = 1; a <= 9; ++a)
                 for (int c = 1; c <= 9; ++c)
                     table += "kind" + std::to_string(a) + ":" + std::to_string(c) + ",-2147483648,0,2147483647,1\n";
             b.writeContent("data/1000.txt", table);
         },
         "--level 1000 --frames 300", "", noCheck},
        {"a level table cut at line 65",
         [](const Sandbox& b) {
             std::ifstream shipped(std::string(RADISH_RESOURCE_ROOT) + "/hd/data/level/config.txt");
             std::string table, line;
             for (int n = 0; n < 65 && std::getline(shipped, line); ++n) table += line + "\n";
             b.writeContent("data/level/config.txt", table);
         },
         "--level 66 --autoplay --frames 3000", "data/level/config.txt has no line for level 66 (it ends at line 65)",
         [](const std::map<std::string, long long>& record) {
             EXPECT_EQ(record.count("thislevelplay66"), 0u) << "a level that cannot be read is not played";
             EXPECT_EQ(record.count("pStoreRadish") ? record.at("pStoreRadish") : 0, 0) << "nor paid";
         }},
        {"a level map of random bytes",
         [](const Sandbox& b) {
             std::string bytes(4096, '\0');
             for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
             b.writeContent("data/level/7.xml", bytes);
         },
         "--level 7 --autoplay --frames 3000", "data/level/7.xml line 1: not a level map",
         [](const std::map<std::string, long long>& record) { EXPECT_EQ(record.count("thislevelplay7"), 0u); }},
        {"a missing piece picture", [](const Sandbox& b) { b.removeContent("play/item/ball/1_1.png"); },
         "--level 1 --frames 300", "play/item/ball/1_1.png cannot be had; its pieces are drawn as a marked square",
         noCheck},
        {"a piece picture announcing 20000 x 20000 pixels",
         [](const Sandbox& b) { b.writeContent("play/item/ball/2_1.png", pngHeader(20000, 20000)); },
         "--level 1 --frames 300", "picture too large", noCheck},
        {"a board of walls that no deal can open, on a 5 s clock",
         [](const Sandbox& b) {
             b.writeContent("data/level/config.txt", "level7,5,4,0,0,0,20\n");
             b.writeContent("data/level/7.xml", layer("2"));
             // the walls' first-time page has been read, so no page waits for a tap
             b.run("--frames 1");
             b.setInRecord({{"wall", 1}});
         },
         "--level 7 --frames 3600", "no swap after",
         [](const std::map<std::string, long long>& record) {
             EXPECT_EQ(record.count("thislevelplay7") ? record.at("thislevelplay7") : 0, 1) << "the clock ended it";
         }},
    };
    for (const ContentCase& c : cases) {
        Sandbox box;
        c.damage(box);
        const GameRun r = box.run(c.options);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.log.substr(0, 2000);
        if (*c.saidOnce) {
            EXPECT_EQ(linesWith(r.log, c.saidOnce), 1) << c.what;
        }
        c.check(box.record());
    }
}

TEST(BadInputs, DamagedAndHostileRecordsAreOpenedAndPlayedOn) {
    {
        Sandbox box;
        box.writeRecord("SQLite format 3" + std::string(4096, '\xff'));
        const GameRun r = box.run("--level 1 --frames 60");
        EXPECT_EQ(r.status, 0) << r.log;
        EXPECT_EQ(linesWith(r.log, "set aside"), 1) << r.log;
        EXPECT_EQ(box.record().at("level"), 1) << "the new record is written";
    }
    {
        // A record holding the ends of int: a won level's reward and play time stop there.
        Sandbox box;
        ASSERT_EQ(box.run("--level 1 --frames 2").status, 0);
        // An adult, so that the play-time limiter's notice does not stop the bot at night.
        box.setInRecord({{"pStoreRadish", INT_MAX}, {"totalleveltime", INT_MAX}, {"life", INT_MIN}, {"UserAge", 18}});
        ASSERT_EQ(box.record().at("pStoreRadish"), INT_MAX);
        const GameRun r = box.run("--level 1 --autoplay --seed 3 --frames 20000");
        ASSERT_EQ(r.status, 0) << r.log;
        const auto record = box.record();
        ASSERT_GE(record.at("beststar1"), 1) << "the bot won level 1";
        EXPECT_EQ(record.at("pStoreRadish"), INT_MAX);
        EXPECT_EQ(record.at("totalleveltime"), INT_MAX);
        EXPECT_EQ(record.at("life"), INT_MIN);
    }
}

// ":N" for an X display nobody serves: neither its socket nor its lock file exists (other X servers may run here).
std::string displayThatIsNotThere() {
    for (int n = 197;; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (!std::filesystem::exists(socket) && !std::filesystem::exists(lock)) return ":" + std::to_string(n);
    }
}

}  // namespace

// A second copy on a record the first is writing would lose all it plays: it tells the player in a message box
// before it exits (here on a display that is not there, so the box fails after saying what it would show).
TEST(BadInputs, SecondCopyTellsThePlayerInAMessageBoxAndExits) {
    Sandbox sandbox;
    const int first = ::open((sandbox.data() / "RadishIsles.sqlite.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);  // the first copy, still running

    const GameRun windowed =
        sandbox.run("", false, "DISPLAY=" + displayThatIsNotThere() + " WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
    EXPECT_EQ(windowed.status, 1) << windowed.log;
    EXPECT_EQ(linesWith(windowed.log, "another copy of the game is running"), 1) << windowed.log;
    EXPECT_EQ(linesWith(windowed.log, "Radish Isles: 游戏已经在运行，进度无法保存"), 1) << windowed.log;
    const GameRun english = sandbox.run("--lang en", false, "DISPLAY=:97 WAYLAND_DISPLAY= SDL_VIDEODRIVER=");
    EXPECT_EQ(linesWith(english.log, "Radish Isles: The game is already running"), 1) << english.log;

    const GameRun headless = sandbox.run("--frames 5");
    EXPECT_EQ(headless.status, 1) << headless.log;
    EXPECT_EQ(linesWith(headless.log, "游戏已经在运行"), 0) << "no box without a display: " << headless.log;
    ::close(first);
}

// A screenshot that cannot be written whole is an error with a message, and no cut file is left behind.
TEST(BadInputs, ScreenshotThatCannotBeWrittenFailsWithAMessage) {
    Sandbox sandbox;
    const std::string missingDir = (sandbox.data() / "no-such-dir" / "shot.png").string();
    const struct {
        std::string file;
        const char* why;
    } cases[] = {{"/dev/full", "No space left on device"}, {missingDir, "No such file or directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const GameRun r = sandbox.run("--frames 5 --screenshot " + c.file);
        EXPECT_EQ(r.status, 1) << r.log;
        EXPECT_EQ(linesWith(r.log, "cannot write the screenshot '" + c.file + "'"), 1) << r.log;
        EXPECT_EQ(linesWith(r.log, c.why), 1) << r.log;
    }
    const std::string good = (sandbox.data() / "shot.png").string();
    EXPECT_EQ(sandbox.run("--frames 5 --screenshot " + good).status, 0);
    EXPECT_GT(fs::file_size(good), 1000u);
}

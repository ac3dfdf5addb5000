// Kills the real game (SIGKILL) at random moments while the bot plays, again and again on one record, and reads the
// record after every kill: it must open and pass SQLite's check, nothing in it may go backwards, and the radishes a
// level pays must be stored with the stars that earned them (the bot never spends radishes). Then each signal that
// asks a program to end (TERM, INT, HUP, QUIT) must end the game the orderly way, its record closed.
//
//   kill_during_play GAME KILLS [SEED]
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Record = std::map<std::string, long long>;

// A slow build (sanitizers) may take many seconds to a level's end; kills still come within this.
constexpr int kMostMillisToAKill = 4000;

bool readRecord(const std::string& file, Record& out, std::string& why) {
    out.clear();
    if (!std::filesystem::exists(file)) return true;  // killed before the first flush
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = "cannot open the record";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    const bool intact = check && sqlite3_step(check) == SQLITE_ROW &&
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_stmt* rows = nullptr;
    const bool read = sqlite3_prepare_v2(db, "SELECT key, value FROM store", -1, &rows, nullptr) == SQLITE_OK;
    while (read && sqlite3_step(rows) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = sqlite3_column_int64(rows, 1);
    sqlite3_finalize(rows);
    sqlite3_close(db);
    if (!intact || !read) why = "the record fails SQLite's check";
    return intact && read;
}

bool neverGoesDown(const std::string& key) {
    static const char* const kPrefixes[] = {"levelpassed", "beststar", "bestscore", "thislevelplay", "totalleveltime"};
    for (const char* prefix : kPrefixes)
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

// Empty when the new record is sound after the old one.
std::string compare(const Record& before, const Record& after) {
    for (const auto& [key, value] : before) {
        if (!neverGoesDown(key)) continue;
        auto it = after.find(key);
        const long long now = it == after.end() ? 0 : it->second;
        if (now < value) return key + " went back from " + std::to_string(value) + " to " + std::to_string(now);
    }
    long long stars = 0;
    for (const auto& [key, value] : after)
        if (key.rfind("beststar", 0) == 0) stars += value;
    const auto radishes = after.find("pStoreRadish");
    const long long paid = radishes == after.end() ? 0 : radishes->second;
    if (paid != stars)
        return "stars and radishes apart: " + std::to_string(stars) + " stars, " + std::to_string(paid) + " radishes";
    return {};
}

// A level's end was written between the two reads (its play count rose).
bool ended(const Record& before, const Record& after) {
    for (const auto& [key, value] : after) {
        if (key.rfind("thislevelplay", 0) != 0) continue;
        auto it = before.find(key);
        if (it == before.end() || it->second < value) return true;
    }
    return false;
}

// With the bot off the game stays in the level (then on its result panel) until its frames run out: at the headless
// loop's pace that is far longer than any signal takes to end it.
pid_t startGame(const std::string& game, const std::string& dir, int level, unsigned seed, bool bot = true) {
    std::fflush(stdout);  // or the child would print what is buffered once more
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const std::string levelText = std::to_string(level);
    const std::string seedText = std::to_string(seed);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(game.c_str(), game.c_str(), "--headless", "--level", levelText.c_str(), "--data-dir", dir.c_str(), "--seed",
          seedText.c_str(), "--frames", bot ? "20000" : "200000000", bot ? "--autoplay" : static_cast<char*>(nullptr),
          static_cast<char*>(nullptr));
    _exit(127);
}

// Waits until the level has been entered (its first start is in the record): the game's loop is running then.
bool waitForLevelInPlay(const std::string& file, int level, pid_t pid) {
    const std::string key = "thislevelbeginplay" + std::to_string(level);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Record seen;
    std::string why;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        if (readRecord(file, seen, why) && seen.count(key) != 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool waitForEnd(pid_t pid, std::chrono::seconds most, int* status) {
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (waitpid(pid, status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Every signal that asks a program to end makes the game end the orderly way: it exits with status 0 and closes its
// record (its log merged into the file and removed), so the last values are kept. Empty when all did.
std::string endEachWayOnSignals(const std::string& game, const std::string& dir, Record& record, std::mt19937& rng) {
    const std::string file = dir + "/RadishIsles.sqlite";
    const std::pair<int, const char*> signals[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};
    int level = 150;  // levels no earlier run entered, so their first start tells this run is in play
    for (const auto& [signal, name] : signals) {
        ++level;
        const pid_t pid = startGame(game, dir, level, rng(), false);
        if (!waitForLevelInPlay(file, level, pid)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return std::string("the game never got into level ") + std::to_string(level) + " before " + name;
        }
        kill(pid, signal);
        int status = 0;
        if (!waitForEnd(pid, std::chrono::seconds(20), &status)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return std::string(name) + ": the game went on playing";
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::string(name) + ": the game did not end the orderly way (" +
                   (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                        : "exit status " + std::to_string(WEXITSTATUS(status))) +
                   ")";
        if (std::filesystem::exists(file + "-wal")) return std::string(name) + ": the record was left open";
        Record next;
        std::string why;
        if (!readRecord(file, next, why)) return std::string(name) + ": " + why;
        std::string fault = compare(record, next);
        if (!fault.empty()) return std::string(name) + ": " + fault;
        record = next;
        std::printf("%s: ended the orderly way on level %d\n", name, level);
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME KILLS [SEED]\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1];
    const int kills = std::atoi(argv[2]);
    std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 20261223u);
    char pattern[] = "/tmp/radish-kill-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const std::string dir = pattern;
    const std::string file = dir + "/RadishIsles.sqlite";

    Record record;
    std::string why;
    int killed = 0, finished = 0, runs = 0, killedInPlay = 0, killedAfterEnd = 0;
    double runMillis = 0;
    while (killed < kills) {
        const long long passed = record.count("levelpassed") ? record["levelpassed"] : 0;
        const int level = static_cast<int>(std::min<long long>(passed + 1, 160));
        const auto started = std::chrono::steady_clock::now();
        const pid_t pid = startGame(game, dir, level, rng());
        // The first run goes to its end and tells how long a run takes on this machine; later ones are killed at a
        // moment drawn over that time and a little more, so most end inside a level's play and some in its writes.
        int status = 0;
        bool wasKilled = false;
        if (runs > 0) {
            const int window = std::clamp(static_cast<int>(1.3 * runMillis), 20, kMostMillisToAKill);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, window)(rng)));
        }
        if (runs > 0 && waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++killed;
            wasKilled = true;
        } else {
            if (runs == 0) waitpid(pid, &status, 0);
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            runMillis = runs == 0 ? took : 0.7 * runMillis + 0.3 * took;
            ++finished;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "run %d: the game ended with status %d on level %d\n", runs, status, level);
                return 1;
            }
        }
        ++runs;
        Record next;
        if (!readRecord(file, next, why)) {
            std::fprintf(stderr, "run %d: %s\n", runs, why.c_str());
            return 1;
        }
        const std::string fault = compare(record, next);
        if (!fault.empty()) {
            std::fprintf(stderr, "run %d (level %d): %s\n", runs, level, fault.c_str());
            return 1;
        }
        if (wasKilled) ++(ended(record, next) ? killedAfterEnd : killedInPlay);
        record = next;
    }
    const std::string signalFault = endEachWayOnSignals(game, dir, record, rng);
    if (!signalFault.empty()) {
        std::fprintf(stderr, "%s\n", signalFault.c_str());
        return 1;
    }
    std::printf(
        "%d runs: %d killed (%d before the level's end was written, %d after), %d ran to their end; "
        "levels passed %lld, radishes %lld\n",
        runs, killed, killedInPlay, killedAfterEnd, finished, record.count("levelpassed") ? record["levelpassed"] : 0LL,
        record.count("pStoreRadish") ? record["pStoreRadish"] : 0LL);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}

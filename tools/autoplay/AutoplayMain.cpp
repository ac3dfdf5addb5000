// radish-autoplay: plays levels headless through the real level scene with the autoplay bot, as fast
// as frames can be stepped, and prints per level its win rate and the means over the runs of stars,
// seconds left, score and moves, the swaps the board refused (should be 0) and frames per second.
//   radish-autoplay --levels 1-3 --runs 20 --seed 1 [--resources DIR] [--pause 0.5-1.0] [--weak] [--model]
#include "AutoplayBot.h"
#include "Gamebody.h"
#include "HelloWorld.h"
#include "ModelRun.h"
#include "PropsPackage.h"

#include "engine/Engine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/memory/MemoryBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/testing/EngineReset.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr long kMaxFramesPerRun = 30L * 60 * kFramesPerSecond;  // half an hour of play, for unlimited levels
constexpr int kSlackSeconds = 60;  // help pages, reshuffles and the closing page on top of the time limit
constexpr int kLevelsPerIsland = 16;

struct Options {
    int first = 1, last = 1;
    int runs = 20;
    long seed = 1;
    float pause_min = 0.5f, pause_max = 1.0f;
    bool weak = false;
    bool model = false;    // the rules alone: no scene, no sprites
    std::string runs_out;  // a file that gets one line per run, when set
    std::string resources = RADISH_RESOURCE_ROOT;
};

// "A-B" or "A" into two numbers; false on anything else.
bool parse_range(const char* text, int& a, int& b) {
    char* end = nullptr;
    a = int(std::strtol(text, &end, 10));
    if (end == text) return false;
    b = a;
    if (*end == '-') {
        const char* rest = end + 1;
        b = int(std::strtol(rest, &end, 10));
        if (end == rest) return false;
    }
    return *end == '\0' && a >= 0 && b >= a;
}

bool parse_pause(const char* text, float& lo, float& hi) {
    char* end = nullptr;
    lo = std::strtof(text, &end);
    if (end == text) return false;
    hi = lo;
    if (*end == '-') {
        const char* rest = end + 1;
        hi = std::strtof(rest, &end);
        if (end == rest) return false;
    }
    return *end == '\0' && lo >= 0.0f && hi >= lo;
}

bool parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--weak" || arg == "--model") {
            (arg == "--weak" ? o.weak : o.model) = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (arg == "--levels" && ok) {
            ok = parse_range(value, o.first, o.last);
        } else if (arg == "--runs" && ok) {
            o.runs = std::atoi(value);
            ok = o.runs > 0;
        } else if (arg == "--seed" && ok) {
            o.seed = std::atol(value);
        } else if (arg == "--resources" && ok) {
            o.resources = value;
        } else if (arg == "--runs-out" && ok) {
            o.runs_out = value;
        } else if (arg == "--pause" && ok) {
            ok = parse_pause(value, o.pause_min, o.pause_max);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "radish-autoplay: bad or incomplete option '%s'\n", argv[i]);
            return false;
        }
        ++i;
    }
    return true;
}

struct RunResult {
    bool won = false;
    int stars = 0;
    float time_left = 0.0f;
    int score = 0;
    long frames = 0;
    int time_total = 0;
    int moves = 0;     // swaps the bot made
    int rejected = 0;  // swaps the board sent back (a fault of the bot)
};

// A store of its own in a fresh temporary directory for one run; removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        char pattern[] = "/tmp/radish-autoplay-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir_ = made != nullptr ? made : "";
        engine::UserStore::setDataDirectory(dir_);
        PropsPackage::purgeInstance();
    }
    ~ScratchStore() {
        PropsPackage::purgeInstance();
        engine::UserStore::destroyInstance();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    [[nodiscard]] bool ok() const { return !dir_.empty(); }

private:
    std::string dir_;
};

void fresh_director(const Options& o) {
    engine::test_seam::resetEngine();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(engine::Size{720.0f, 1280.0f});
    director->setRenderer(nullptr);  // nobody looks: no drawing at all
    engine::ResourceFinder::getInstance()->setResourceRoot(o.resources);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
}

int store_int(const std::string& key) { return engine::UserStore::getInstance()->getIntegerForKey(key.c_str(), 0); }

bool shows_picture(engine::Node* root, const std::string& picture) {
    for (engine::Node* child : root->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if ((sprite != nullptr && sprite->textureName() == picture) || shows_picture(child, picture)) return true;
    }
    return false;
}

struct Run {
    int level = 1;
    long seed = 1;  // the game's lrand48 and the bot's own draws
};

// The same run on the board's rules alone: the bot's choice and pauses, the scene's clock, no stars.
RunResult play_once_on_model(const Options& o, const Run& run) {
    RunResult r;
    engine::ResourceFinder::getInstance()->setResourceRoot(o.resources);
    engine::ResourceFinder::getInstance()->setResourceDirectory("hd");
    ScratchStore scratch;
    if (!scratch.ok()) return r;
    BotSettings settings;
    settings.pause_min = o.pause_min;
    settings.pause_max = o.pause_max;
    settings.weak = o.weak;
    settings.seed = unsigned(run.seed);
    const ModelRunResult m = play_level_on_model(run.level, run.seed, settings, kMaxFramesPerRun);
    r.won = m.won;
    r.time_left = m.time_left;
    r.time_total = m.time_total;
    r.score = m.score;
    r.frames = m.frames;
    r.moves = m.moves;
    return r;
}

RunResult play_once(const Options& o, const Run& run) {
    if (o.model) return play_once_on_model(o, run);
    const int level_number = run.level;
    const long seed = run.seed;
    RunResult r;
    fresh_director(o);
    ScratchStore scratch;
    if (!scratch.ok()) return r;
    engine::UserStore* store = engine::UserStore::getInstance();
    store->setIntegerForKey("level", level_number);
    store->setIntegerForKey("Mode", level_number > 0 ? (level_number - 1) / kLevelsPerIsland + 1 : 1);
    store->flush();
    srand48(seed);
    // Silent, and it hears the bounce-back sound of a swap the board refused.
    const engine::RecordingAudioBackend* audio = engine::RecordingAudioBackend::install();

    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(HelloWorld::scene());
    // Held so its figures can be read even after it has left the screen (the tutorial level moves on by itself).
    const engine::RefPtr<HelloWorld> level(AutoplayBot::running_level());
    const engine::Scene* scene = director->getRunningScene();
    if (level.get() == nullptr) return r;
    const long limit =
        std::min(kMaxFramesPerRun, long(std::max(0, level->board->time_total) + kSlackSeconds) * kFramesPerSecond);

    BotSettings settings;
    settings.pause_min = o.pause_min;
    settings.pause_max = o.pause_max;
    settings.weak = o.weak;
    settings.seed = unsigned(seed);
    AutoplayBot bot(settings);
    bot.attach();
    while (!bot.finished() && r.frames < limit && director->getRunningScene() == scene) {
        director->stepFrame(kFrame);
        ++r.frames;
    }
    if (AutoplayBot::has_result(*level)) {
        r.won = shows_picture(level->result_panel, "play/over/title_win.png");
        r.stars = store_int("beststar" + std::to_string(level_number));
    }
    r.time_left = level->board->time_left;
    r.time_total = level->board->time_total;
    r.score = level->board->score;
    r.moves = bot.moves();
    r.rejected = int(std::count(audio->effects.begin(), audio->effects.end(), "sound/wrongmove.mp3"));
    bot.detach();
    engine::test_seam::resetEngine();  // the scene goes while its store is still open
    return r;
}

int median(std::vector<int> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One line per run: level, seed, won, seconds played, stars, moves.
void append_run(std::FILE* out, int level_number, long seed, const RunResult& r, int time_total) {
    if (out == nullptr) return;
    std::fprintf(out, "%d %ld %d %.2f %d %d\n", level_number, seed, r.won ? 1 : 0, double(time_total) - r.time_left,
                 r.stars, r.moves);
}

void report_level(const Options& o, int level_number, std::FILE* runs_out) {
    int wins = 0, stars = 0, score = 0, moves = 0, rejected = 0;
    std::vector<int> stars_of_runs;
    double time_left = 0.0;
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < o.runs; ++run) {
        const RunResult r = play_once(o, Run{level_number, o.seed + run});
        append_run(runs_out, level_number, o.seed + run, r, r.time_total);
        wins += r.won ? 1 : 0;
        stars += r.stars;
        stars_of_runs.push_back(r.stars);
        score += r.score;
        time_left += r.time_left;
        frames += r.frames;
        moves += r.moves;
        rejected += r.rejected;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double n = o.runs;
    std::printf("%5d %5d %5d %6.1f%% %6.2f %6d %9.1f %8.0f %6.1f %8d %10.0f\n", level_number, o.runs, wins,
                100.0 * wins / n, stars / n, median(stars_of_runs), time_left / n, score / n, moves / n, rejected,
                seconds > 0.0 ? double(frames) / seconds : 0.0);
    std::fflush(stdout);
}

constexpr const char* kUsage =
    "usage: radish-autoplay [--levels A-B] [--runs N] [--seed S] [--resources DIR] [--pause MIN-MAX] [--weak] "
    "[--model]\n"
    "  --levels A-B     levels to play (or one level A); default 1\n"
    "  --runs N         runs per level, seeds S, S+1, ...; default 20\n"
    "  --seed S         first seed of the game's and the bot's draws; default 1\n"
    "  --resources DIR  resource root holding hd/; default the build tree\n"
    "  --pause MIN-MAX  seconds between the bot's moves; default 0.5-1.0\n"
    "  --runs-out FILE  also write one line per run: level seed won seconds stars moves\n"
    "  --weak           make any valid swap (drawn evenly) instead of the best one\n"
    "  --model          play on the board's rules alone (no scene, no sprites; stars are not counted)\n";

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parse_options(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    engine::memory::installBackend();
    std::printf("level  runs  wins  win-%%  stars median  time-left    score  moves rejected   frames/s\n");
    std::FILE* runs_out = o.runs_out.empty() ? nullptr : std::fopen(o.runs_out.c_str(), "w");
    if (!o.runs_out.empty() && runs_out == nullptr) {
        std::fprintf(stderr, "radish-autoplay: cannot write %s\n", o.runs_out.c_str());
        return 1;
    }
    for (int level = o.first; level <= o.last; ++level) report_level(o, level, runs_out);
    if (runs_out != nullptr) std::fclose(runs_out);
    return 0;
}

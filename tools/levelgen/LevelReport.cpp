// radish-level-report: turns the bot's per-run lines at both paces into the difficulty report (a
// Markdown table per level and per island, each win rate with its 95 % interval, and the curve's
// checks) and its picture (both paces' win-rate curves over the islands).
//   radish-level-report --slower FILE --faster FILE [--weak FILE] --levels DATA_DIR --md OUT.md --png OUT.png
//                       [--bot NAME] [--seeds TEXT] [--fit TEXT]
// A runs file holds one line per run: level seed won seconds stars moves (radish-autoplay --runs-out).
// Exits 1 when a check of the curve misses (the report is written all the same).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Per-run results become one Tally per level for each pace, and the checks, tables and curves are
// all worked out from those maps. main() loads the maps, judge() runs the list from curve_checks()
// over them, and the same verdicts then feed the Markdown, the console lines and the exit code, so
// these agree on what missed. The order of the paces matters: the slower one must come last,
// because the tables take it with back(), and picture() pairs colours with paces by index. Levels
// count from 1 and islands from 0.
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 160;
constexpr int kPerIsland = 16;
constexpr int kIslands = 10;
constexpr double kLowest = 40.0;        // no level may be won less often
constexpr double kHighestLater = 93.0;  // nor more often after the first island
constexpr double kCliff = 20.0;         // nor this much less often than both its neighbours
constexpr double kFreshStart = 10.0;    // an island's first level is won this much more often than the last one before
constexpr double kLastNearMean = 15.0;  // an island's last level at the slower pace: this close to its island's mean
// The normal quantile that leaves 2.5 % in each tail, hence a two-sided 95 % interval.
constexpr double kZ95 = 1.959964;

// The runs of one level at one pace. read_runs() adds one entry to stars for each run it counts,
// won or lost, so stars.size() equals runs.
struct Tally {
    int runs = 0;
    int wins = 0;
    std::vector<int> stars;
    [[nodiscard]] double rate() const { return runs > 0 ? 100.0 * wins / runs : 0.0; }
    // Wilson's interval: sound near 0 and 100 % too, where the normal one leaves the scale.
    [[nodiscard]] std::pair<double, double> interval() const {
        // No runs say nothing about the level, so the interval is the whole scale; this also
        // avoids dividing by zero.
        if (runs == 0) return {0.0, 100.0};
        const double n = runs, p = double(wins) / n, z2 = kZ95 * kZ95;
        // With 10 wins in 10 runs, p is 1, the centre comes to 0.861 and the half width to 0.139,
        // which gives about 72 to 100 %. The normal interval would shrink to a single point here.
        const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
        const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
        // Wilson's bounds lie within 0 and 1 by their formula, so the clamps just catch rounding
        // at the ends.
        return {100.0 * std::max(0.0, centre - half), 100.0 * std::min(1.0, centre + half)};
    }
    // Averages over every run, lost ones included, with whatever star count their lines hold.
    [[nodiscard]] double mean_stars() const {
        double sum = 0.0;
        for (int v : stars) sum += v;
        return stars.empty() ? 0.0 : sum / double(stars.size());
    }
};

using Tallies = std::map<int, Tally>;

// Adds to what the map already holds, so two files read into one map would be pooled. False means
// that the file could not be opened; an empty file still returns true and leaves the map as it
// was.
bool read_runs(const std::string& path, Tallies& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int level = 0, won = 0, stars = 0, moves = 0;
        long seed = 0;
        double seconds = 0.0;
        // A line that lacks any of the six fields, such as a blank one, is skipped as a whole.
        // Seed, seconds and moves are parsed to check the line's shape and get past them, but are
        // not kept.
        if (!(fields >> level >> seed >> won >> seconds >> stars >> moves)) continue;
        // Creates the tally at a level's first run, so a level present in the map has at least one
        // run. summarise() and the drawing code use presence in the map to mean "was played".
        Tally& t = out[level];
        ++t.runs;
        t.wins += won != 0 ? 1 : 0;
        t.stars.push_back(stars);
    }
    return true;
}

struct Line {
    int seconds = 0, colours = 0, radishes = 0;
};

// A table that cannot be opened gives an empty map, not an error; markdown() then prints zeros for
// the settings.
std::map<int, Line> read_level_lines(const std::string& data_dir) {
    std::map<int, Line> lines;
    std::ifstream in(data_dir + "/level/config.txt");
    std::string line;
    while (std::getline(in, line)) {
        int n = 0;
        Line l;
        // All four numbers must convert, so headers and partial rows are dropped, while text after
        // the fourth number is ignored. "level12,90,5,3" becomes lines[12] with 90 seconds, 5
        // colours and 3 radishes. A level listed twice keeps its last row.
        if (std::sscanf(line.c_str(), "level%d,%d,%d,%d", &n, &l.seconds, &l.colours, &l.radishes) == 4) lines[n] = l;
    }
    return lines;
}

// A level without runs counts as 0 %, so the checks treat it like one that was never won.
// summarise() leaves such levels out instead.
double rate_of(const Tallies& t, int n) {
    const auto it = t.find(n);
    return it == t.end() ? 0.0 : it->second.rate();
}

// Islands count from 0: island 0 spans levels 1 to 16 and island 3 spans 49 to 64.
int first_of(int island) { return island * kPerIsland + 1; }
int last_of(int island) { return (island + 1) * kPerIsland; }

struct IslandSummary {
    double mean = 0.0;
    double stars = 0.0;           // the stars a first try of every level earns, on average
    int lowest = 0, highest = 0;  // level numbers
};

// Each played level weighs the same in the mean, however many runs it has, so the extra runs on
// some levels do not pull it. stars is a sum over the levels, not a mean: 16 levels at 2.5 stars
// each give 40.
IslandSummary summarise(const Tallies& t, int island) {
    IslandSummary s;
    double sum = 0.0;
    int count = 0;
    for (int n = first_of(island); n <= last_of(island); ++n) {
        if (t.count(n) == 0) continue;
        const double r = rate_of(t, n);
        s.stars += t.at(n).mean_stars();
        sum += r;
        ++count;
        // 0 marks "none yet", which works because level numbers start at 1. The strict comparisons
        // keep the earliest level on a tie.
        if (s.lowest == 0 || r < rate_of(t, s.lowest)) s.lowest = n;
        if (s.highest == 0 || r > rate_of(t, s.highest)) s.highest = n;
    }
    s.mean = count > 0 ? sum / count : 0.0;
    return s;
}

// ---- the checks the curve must pass, at each pace -----------------------------------------------------

struct Pace {
    // judge() compares this text with "slower" to pick the pace for slower_only checks, so
    // renaming it changes which checks run.
    const char* name;  // "slower", "faster"
    // Seconds between moves as text, printed as it stands in the report and the picture's legend.
    const char* moves;
    // Not owned: the tallies live in main() and must outlive every use of the pace.
    const Tallies* runs;
};

/// One check: what it asks, and for every case the margin by which it holds (negative: it misses).
struct Check {
    std::string asks;
    bool slower_only = false;
    // Appends one (margin in points, description) pair per case to the vector it is given; judge()
    // does the comparing.
    std::function<void(const Tallies&, std::vector<std::pair<double, std::string>>&)> cases;
};

// The attribute lets the compiler check the arguments against the pattern, as for printf. It sits
// on a separate declaration because GCC does not accept it in this place on a definition.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    // Longer results are cut at 399 characters, so long prose belongs in the stream directly, as
    // markdown() does it.
    char text[400];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Builds the list in the order the report shows it. The limits are formatted into the sentences,
// so changing a constant changes both the check and its wording.
std::vector<Check> curve_checks() {
    using Cases = std::vector<std::pair<double, std::string>>;
    return {
        {"every island is won less often on average than the one before", false,
         [](const Tallies& t, Cases& out) {
             // Starts at island 1, since island 0 has none before it. A mean of 76.5 % after 80.0
             // % gives a margin of +3.5.
             for (int i = 1; i < kIslands; ++i) {
                 const double before = summarise(t, i - 1).mean, now = summarise(t, i).mean;
                 out.emplace_back(before - now, format("island %d %.1f %% after %.1f %%", i, now, before));
             }
         }},
        {format("every island starts at least %.0f points easier than the one before ended", kFreshStart), false,
         [](const Tallies& t, Cases& out) {
             for (int i = 1; i < kIslands; ++i) {
                 const double start = rate_of(t, first_of(i)), end = rate_of(t, last_of(i - 1));
                 // If the island before ended at 55 % and this one starts at 70 %, the margin is
                 // 70 - 55 - 10 = 5 points.
                 out.emplace_back(start - end - kFreshStart, format("level %d %.1f %% after level %d %.1f %%",
                                                                    first_of(i), start, last_of(i - 1), end));
             }
         }},
        {format("no level below %.0f %%", kLowest), false,
         [](const Tallies& t, Cases& out) {
             // Walks all level numbers, not just the played ones, so a level without runs misses
             // here by the full 40 points.
             for (int n = kFirstLevel; n <= kLastLevel; ++n)
                 out.emplace_back(rate_of(t, n) - kLowest, format("level %d %.1f %%", n, rate_of(t, n)));
         }},
        {format("no level after the first island above %.0f %%", kHighestLater), false,
         [](const Tallies& t, Cases& out) {
             for (int n = first_of(1); n <= kLastLevel; ++n)
                 out.emplace_back(kHighestLater - rate_of(t, n), format("level %d %.1f %%", n, rate_of(t, n)));
         }},
        {format("no level more than %.0f points below both its neighbours", kCliff), false,
         [](const Tallies& t, Cases& out) {
             // The first and last levels are left out because they have one neighbour each.
             for (int n = kFirstLevel + 1; n < kLastLevel; ++n) {
                 // The lower of the two neighbours decides, since a cliff must lie below both. At
                 // 50 % between 75 and 90 % the margin is 50 + 20 - 75 = -5, a miss; between 65
                 // and 90 % it is +5, because the level then sits within 20 points of one
                 // neighbour.
                 const double r = rate_of(t, n), higher = std::min(rate_of(t, n - 1), rate_of(t, n + 1));
                 out.emplace_back(r + kCliff - higher, format("level %d %.1f %% between %.1f and %.1f %%", n, r,
                                                              rate_of(t, n - 1), rate_of(t, n + 1)));
             }
         }},
        {format("every island's last level within %.0f points of its island's mean", kLastNearMean), true,
         [](const Tallies& t, Cases& out) {
             for (int i = 0; i < kIslands; ++i) {
                 const double mean = summarise(t, i).mean, last = rate_of(t, last_of(i));
                 // The distance counts in both directions: a last level at 58 % on an island with
                 // mean 70 % leaves 15 - 12 = 3 points, and so does one at 82 %.
                 out.emplace_back(kLastNearMean - std::fabs(last - mean),
                                  format("level %d %.1f %%, island %d %.1f %%", last_of(i), last, i, mean));
             }
         }},
    };
}

struct Verdict {
    std::string asks, pace;
    double margin = 0.0;  // of the tightest case
    std::string tightest;
    std::vector<std::string> misses;
};

// Gives one verdict per check and pace, grouped by check, and a single one for a slower_only
// check.
std::vector<Verdict> judge(const std::vector<Pace>& paces) {
    std::vector<Verdict> verdicts;
    for (const Check& check : curve_checks()) {
        for (const Pace& pace : paces) {
            if (check.slower_only && std::strcmp(pace.name, "slower") != 0) continue;
            std::vector<std::pair<double, std::string>> cases;
            check.cases(*pace.runs, cases);
            // The margin starts far above any difference of percentages, so the first case
            // replaces it.
            Verdict v{check.asks, pace.name, 1e9, "", {}};
            for (const auto& [margin, text] : cases) {
                if (margin < v.margin) {
                    v.margin = margin;
                    v.tightest = text;
                }
                // A margin of exactly 0 still holds; just negative ones are misses. All misses are
                // kept, not merely the tightest.
                if (margin < 0.0) v.misses.push_back(text);
            }
            verdicts.push_back(v);
        }
    }
    return verdicts;
}

// ---- the Markdown report -------------------------------------------------------------------------------

struct Setting {
    std::string bot = "scene";  // which bot played: the level scene's or the board's rules alone
    std::string seeds;          // the report's seeds
    std::string fit;            // how the limits were fitted
};

// 15 wins in 20 runs read "75.0 % (53-89)".
std::string with_interval(const Tally& t) {
    const auto [lo, hi] = t.interval();
    return format("%.1f %% (%.0f-%.0f)", t.rate(), lo, hi);
}

// 0 stands for "none seen yet". Tallies from read_runs() have at least one run, so a result of 0
// means an empty map.
int fewest_runs(const Tallies& t) {
    int fewest = 0;
    for (const auto& [n, tally] : t) fewest = fewest == 0 ? tally.runs : std::min(fewest, tally.runs);
    return fewest;
}
int most_runs(const Tallies& t) {
    int most = 0;
    for (const auto& [n, tally] : t) most = std::max(most, tally.runs);
    return most;
}

// The header, the rule below it and the rows must agree on the number of cells: five per pace,
// plus one each for stars and the weak bot under the same two conditions. A column added in one
// place has to be added in all three.
void island_table(std::ostringstream& md, const std::vector<Pace>& paces, const Tallies& weak, bool stars) {
    md << "| island | levels |";
    for (const Pace& p : paces) md << " " << p.name << " mean | first | last (− mean) | lowest | highest |";
    md << (stars ? " stars (slower) |" : "") << (weak.empty() ? "" : " weak mean |") << "\n|---|---|";
    for (size_t k = 0; k < paces.size(); ++k) md << "---|---|---|---|---|";
    md << (stars ? "---|" : "") << (weak.empty() ? "" : "---|") << "\n";
    for (int i = 0; i < kIslands; ++i) {
        md << format("| %d | %d-%d |", i, first_of(i), last_of(i));
        for (const Pace& p : paces) {
            const Tallies& t = *p.runs;
            const IslandSummary s = summarise(t, i);
            // The sign is printed with the distance from the mean: a last level at 58 % with a
            // mean of 70 % shows (-12.0). An island without runs shows level 0 as its lowest and
            // highest.
            md << format(" %.1f %% | %.1f %% | %.1f %% (%+.1f) | %d: %.0f %% | %d: %.0f %% |", s.mean,
                         rate_of(t, first_of(i)), rate_of(t, last_of(i)), rate_of(t, last_of(i)) - s.mean, s.lowest,
                         rate_of(t, s.lowest), s.highest, rate_of(t, s.highest));
        }
        // back() is the slower pace, as the column's heading says.
        if (stars) md << format(" %.1f |", summarise(*paces.back().runs, i).stars);
        if (!weak.empty()) md << format(" %.1f %% |", summarise(weak, i).mean);
        md << "\n";
    }
}

void checks_section(std::ostringstream& md, const std::vector<Verdict>& verdicts) {
    md << "\n## The checks\n\nEach check at each pace, with its tightest case (the margin is in points: how far "
          "that case is from missing).\n\n| check | pace | holds | tightest case | margin |\n|---|---|---|---|---|\n";
    for (const Verdict& v : verdicts) {
        md << format("| %s | %s | %s | %s | %+.1f |\n", v.asks.c_str(), v.pace.c_str(),
                     v.misses.empty() ? "yes" : "**no**", v.tightest.c_str(), v.margin);
    }
    // Holds back the "Misses" heading until a first miss turns up, so a curve that passes gets no
    // empty section.
    bool any = false;
    for (const Verdict& v : verdicts) {
        for (const std::string& m : v.misses) {
            if (!any) md << "\nMisses:\n\n";
            any = true;
            md << "- " << v.pace << ": " << v.asks << ": " << m << "\n";
        }
    }
}

std::string markdown(const std::vector<Pace>& paces, const Tallies& weak, const std::map<int, Line>& lines,
                     const Setting& setting, const std::vector<Verdict>& verdicts) {
    // Stars are reported for the "scene" bot alone; any other name also switches the text to the
    // model bot's wording.
    const bool stars = setting.bot == "scene";
    // Relies on main() putting the slower pace last. The run counts in the text and the level
    // table come from this pace.
    const Tallies& slower = *paces.back().runs;
    std::ostringstream md;
    md << "# How hard each level is\n\n"
       << "Written by `make difficulty` (radish-autoplay over the shipped levels, then radish-level-report); do not "
          "edit by hand.\n\n"
       << "The decent bot (the swap that removes the most and brings radishes lowest) plays every level at two paces, "
       << paces.front().moves << " s and " << paces.back().moves << " s between moves, "
       << format("%d runs a level (%d on an island's first and last level)", fewest_runs(slower), most_runs(slower))
       << " on seeds " << setting.seeds << ", a fresh record each run, "
       << (stars ? "through the real level scene" : "on the board's rules alone (the model bot; no stars)") << ". "
       << setting.fit
       << " The win rate is the share of runs won within the time limit, with its 95 % interval (Wilson) in "
          "brackets"
       << (stars ? "; an island's stars are what a first try of each of its levels earns on average" : "")
       << (weak.empty() ? "" : "; the weak bot plays any valid swap at the slower pace") << ".\n\n"
       << "![win rate per level](difficulty.png)\n\n## Islands\n\n";
    island_table(md, paces, weak, stars);
    checks_section(md, verdicts);
    md << "\n## Levels\n\n| level | island | seconds | colours | radishes | runs |";
    for (const Pace& p : paces) md << " " << p.name << " win (95 %) |";
    md << (weak.empty() ? "" : " weak win |") << "\n|---|---|---|---|---|---|";
    for (size_t k = 0; k < paces.size(); ++k) md << "---|";
    md << (weak.empty() ? "" : "---|") << "\n";
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        // A level missing from the table gets zeros, so the report still has a row for every
        // level.
        const Line l = lines.count(n) ? lines.at(n) : Line{};
        // Reverses first_of() and last_of(): level 16 gives island 0 and level 17 gives island 1.
        md << format("| %d | %d | %d | %d | %d | %d |", n, (n - 1) / kPerIsland, l.seconds, l.colours, l.radishes,
                     slower.count(n) ? slower.at(n).runs : 0);
        // A level without runs is shown through an empty tally, as "0.0 % (0-100)".
        for (const Pace& p : paces) md << " " << with_interval(p.runs->count(n) ? p.runs->at(n) : Tally{}) << " |";
        if (!weak.empty()) md << format(" %.0f %% |", rate_of(weak, n));
        md << "\n";
    }
    return md.str();
}

// ---- the picture ---------------------------------------------------------------------------------------

struct Plot {
    double left = 70, right = 20, top = 50, bottom = 60;
    double width = 1400, height = 560;
    // Centres each level in a slot of its own, 1310 / 160 or about 8.2 pixels wide. Level 0.5
    // falls on the left edge at 70 and level 160.5 on the right edge at 1380, which is why callers
    // use half levels for island borders.
    [[nodiscard]] double x(double level) const { return left + (level - 0.5) / kLastLevel * (width - left - right); }
    // Cairo's y grows downwards, so the percentage is flipped: 100 % lies at 50, 40 % at 320 and 0
    // % at 500.
    [[nodiscard]] double y(double percent) const { return top + (100.0 - percent) / 100.0 * (height - top - bottom); }
};

struct Colour {
    double r, g, b;
};

// Runs along the upper limits from left to right and back along the lower ones, which makes one
// closed outline to fill. Going the same way twice would make the outline cross itself. The low
// opacity keeps the grid and the other band visible.
void draw_band(cairo_t* cr, const Plot& p, const Tallies& t, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.18);
    bool first = true;
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        // Unplayed levels add no point, so the outline runs straight across the gap.
        if (!t.count(n)) continue;
        const double px = p.x(n), py = p.y(t.at(n).interval().second);
        first ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
        first = false;
    }
    for (int n = kLastLevel; n >= kFirstLevel; --n) {
        if (t.count(n)) cairo_line_to(cr, p.x(n), p.y(t.at(n).interval().first));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void draw_curve(cairo_t* cr, const Plot& p, const Tallies& t, Colour c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 2.0);
    bool first = true;
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        if (!t.count(n)) continue;
        const double px = p.x(n), py = p.y(t.at(n).rate());
        first ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
        first = false;
    }
    // Stroking also clears the path, so the steps below start afresh with their own width and
    // dashes.
    cairo_stroke(cr);
    // The island means as steps.
    cairo_set_line_width(cr, 3.0);
    const double dash[] = {8.0, 5.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    for (int i = 0; i < kIslands; ++i) {
        const double m = summarise(t, i).mean;
        // Half a level beyond each end makes neighbouring steps meet: island 0 ends at 16.5, where
        // island 1 begins.
        cairo_move_to(cr, p.x(first_of(i) - 0.5), p.y(m));
        cairo_line_to(cr, p.x(last_of(i) + 0.5), p.y(m));
    }
    cairo_stroke(cr);
    // The dash pattern stays in the context, so without this reset the next curve would be dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// x and y give the left end of the text's baseline, and the text takes the colour set last.
// Callers set the colour first.
void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Must run before the bands and curves, because its filled island backgrounds would cover them.
void draw_frame(cairo_t* cr, const Plot& p) {
    for (int i = 0; i < kIslands; ++i) {  // island bands
        const double shade = i % 2 == 0 ? 0.93 : 0.86;
        cairo_set_source_rgb(cr, shade, shade + 0.03, shade);
        const double x0 = p.x(first_of(i) - 0.5), x1 = p.x(last_of(i) + 0.5);
        cairo_rectangle(cr, x0, p.top, x1 - x0, p.height - p.top - p.bottom);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        label(cr, x0 + 6, p.height - p.bottom + 38, "island " + std::to_string(i), 14);
    }
    cairo_set_line_width(cr, 1.0);
    for (int pc = 0; pc <= 100; pc += 10) {  // grid and scale; the bounds in red
        // The red line appears only while kLowest is a multiple of 10, the step of this grid.
        const bool bound = pc == int(kLowest);
        cairo_set_source_rgb(cr, bound ? 0.85 : 0.75, bound ? 0.4 : 0.75, bound ? 0.4 : 0.75);
        cairo_move_to(cr, p.left, p.y(pc));
        cairo_line_to(cr, p.width - p.right, p.y(pc));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        label(cr, 18, p.y(pc) + 5, std::to_string(pc) + " %", 13);
    }
    // The upper bound is drawn on its own, as 93 is not on the grid, and begins at island 1
    // because the first island is exempt from it.
    cairo_set_source_rgb(cr, 0.85, 0.4, 0.4);
    cairo_move_to(cr, p.x(first_of(1) - 0.5), p.y(kHighestLater));
    cairo_line_to(cr, p.width - p.right, p.y(kHighestLater));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    for (int n = kPerIsland; n <= kLastLevel; n += kPerIsland)
        label(cr, p.x(n) - 10, p.height - p.bottom + 18, std::to_string(n), 12);
}

// Paints from back to front: frame, both bands, then the curves, so no band tints a curve. Returns
// false when the PNG cannot be written.
bool picture(const std::vector<Pace>& paces, const Tallies& weak, const std::string& path) {
    const Plot p;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(p.width), int(p.height));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // A new RGB24 surface starts out black, so it needs a white ground first.
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    draw_frame(cr, p);
    // Matched to the paces by index, so the order must follow the vector in main(), and a third
    // pace would need a third colour.
    const Colour colours[] = {{0.10, 0.55, 0.30}, {0.10, 0.30, 0.80}};  // faster, slower
    const Colour weak_colour{0.85, 0.40, 0.10};
    for (size_t k = 0; k < paces.size(); ++k) draw_band(cr, p, *paces[k].runs, colours[k]);
    for (size_t k = 0; k < paces.size(); ++k) draw_curve(cr, p, *paces[k].runs, colours[k]);
    if (!weak.empty()) draw_curve(cr, p, weak, weak_colour);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    label(cr, p.left, 30, "Win rate per level (shaded: 95 % interval; dashed: island means)", 18);
    // The legend starts at x = 800 and moves 190 pixels per pace, which puts the weak bot's entry
    // at 1180.
    double x = p.width - 600;
    for (size_t k = 0; k < paces.size(); ++k) {
        cairo_set_source_rgb(cr, colours[k].r, colours[k].g, colours[k].b);
        const std::string text = std::string(paces[k].name) + " (" + paces[k].moves + " s)";
        label(cr, x, 30, text, 16);
        x += 190;
    }
    if (!weak.empty()) {
        cairo_set_source_rgb(cr, weak_colour.r, weak_colour.g, weak_colour.b);
        label(cr, x, 30, "weak bot", 16);
    }
    // The status is taken before the surface is destroyed, and both Cairo objects are released
    // whether or not writing worked.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

constexpr const char* kUsage =
    "usage: radish-level-report --slower FILE --faster FILE [--weak FILE] --levels DATA_DIR --md OUT.md --png "
    "OUT.png [--bot scene|model] [--seeds TEXT] [--fit TEXT]\n";

}  // namespace

// Returns 2 for missing arguments, 1 for a file that cannot be read or written or for any missed
// check, and 0 otherwise.
int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Takes the arguments as name and value pairs. A repeated name keeps its last value, a name
    // without a value at the end is dropped, and unknown names are ignored.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    for (const char* needed : {"--slower", "--faster", "--levels", "--md", "--png"}) {
        if (args.count(needed) == 0) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    Tallies slower, faster, weak;
    // The weak bot's file is optional. Without it the map stays empty, and that is what hides its
    // columns and curve later on.
    if (!read_runs(args["--slower"], slower) || !read_runs(args["--faster"], faster) ||
        (args.count("--weak") && !read_runs(args["--weak"], weak))) {
        std::fprintf(stderr, "radish-level-report: cannot read the runs files\n");
        return 1;
    }
    Setting setting;
    if (args.count("--bot")) setting.bot = args["--bot"];
    setting.seeds = args.count("--seeds") ? args["--seeds"] : "1 on";
    setting.fit = args.count("--fit") ? args["--fit"] : "";
    // Faster first, slower last: the tables and the colours depend on this order. The names must
    // stay as they are for judge().
    const std::vector<Pace> paces = {{"faster", "1.5-2.5", &faster}, {"slower", "2.0-3.0", &slower}};
    const std::vector<Verdict> verdicts = judge(paces);
    std::ofstream md(args["--md"], std::ios::binary);
    md << markdown(paces, weak, read_level_lines(args["--levels"]), setting, verdicts);
    // The picture is drawn only if the stream has reported no error so far.
    if (!md || !picture(paces, weak, args["--png"])) {
        std::fprintf(stderr, "radish-level-report: cannot write the report\n");
        return 1;
    }
    // Misses go to the console after both outputs are done, so a failing curve still leaves a full
    // report to look at.
    int misses = 0;
    for (const Verdict& v : verdicts) {
        for (const std::string& m : v.misses) {
            std::printf("radish-level-report: %s pace: %s: %s\n", v.pace.c_str(), v.asks.c_str(), m.c_str());
            ++misses;
        }
    }
    return misses == 0 ? 0 : 1;
}

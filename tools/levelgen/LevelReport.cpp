// radish-level-report: turns the bot's per-run lines of both strengths into the difficulty report (a
// Markdown table per level and per island) and its picture (both win-rate curves over the islands).
//   radish-level-report --decent FILE --weak FILE --levels DATA_DIR --md OUT.md --png OUT.png
// A runs file holds one line per run: level seed won seconds stars moves (radish-autoplay --runs-out).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 160;
// Levels count from 1 and islands from 0, so level 16 closes island 0 and level 17 opens island 1.
// kPerIsland times kIslands must equal kLastLevel, because some loops run over levels and others
// over islands.
constexpr int kPerIsland = 16;
constexpr int kIslands = 10;
constexpr double kLowest = 30.0;        // no level may be won less often by the decent bot
constexpr double kHighestLater = 97.0;  // nor more often after the first island
constexpr double kCliff = 20.0;         // nor this much less often than both its neighbours

// The runs of one level by one bot. Each run adds one entry to stars, lost runs included, so the
// star figures are taken over all runs and not over wins alone.
struct Tally {
    int runs = 0;
    int wins = 0;
    std::vector<int> stars;
    // The 100.0 keeps the division in floating point: 3 wins in 8 runs give 37.5. No runs give 0
    // instead of a division by zero.
    [[nodiscard]] double rate() const { return runs > 0 ? 100.0 * wins / runs : 0.0; }
    [[nodiscard]] double mean_stars() const {
        double sum = 0.0;
        for (int v : stars) sum += v;
        return stars.empty() ? 0.0 : sum / double(stars.size());
    }
    [[nodiscard]] int median_stars() const {
        if (stars.empty()) return 0;
        // nth_element reorders its input, so it works on a copy and the method can stay const.
        std::vector<int> s = stars;
        std::nth_element(s.begin(), s.begin() + long(s.size() / 2), s.end());
        // With an even count this is the upper of the two middle values: 0, 1, 2, 3 gives 2.
        return s[s.size() / 2];
    }
};

using Tallies = std::map<int, Tally>;

// Adds the runs in the file to whatever out already holds. It fails only when the file cannot be
// opened; an empty file succeeds and adds nothing.
bool read_runs(const std::string& path, Tallies& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int level = 0, won = 0, stars = 0, moves = 0;
        long seed = 0;
        double seconds = 0.0;
        // A line that lacks one of the six fields or has text in place of a number is skipped, so
        // blank lines and headings do no harm.
        if (!(fields >> level >> seed >> won >> seconds >> stars >> moves)) continue;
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

// Maps level number to its settings. A file that cannot be opened gives an empty map, and the
// report then shows zeros in those columns.
std::map<int, Line> read_level_lines(const std::string& data_dir) {
    std::map<int, Line> lines;
    std::ifstream in(data_dir + "/level/config.txt");
    std::string line;
    while (std::getline(in, line)) {
        int n = 0;
        Line l;
        // Only the first four numbers are read and the rest of the row is ignored. A row that
        // yields fewer is dropped, and a repeated level keeps its last row. The row for level 1000
        // is accepted too, but the report never looks past kLastLevel.
        if (std::sscanf(line.c_str(), "level%d,%d,%d,%d", &n, &l.seconds, &l.colours, &l.radishes) == 4) lines[n] = l;
    }
    return lines;
}

struct IslandSummary {
    double mean = 0.0;
    double stars = 0.0;           // the stars a first try of every level earns, on average
    int lowest = 0, highest = 0;  // level numbers
};

// Sums up the levels of one island that have runs. Levels without runs are left out of the mean
// rather than counted as 0 %, and an island with no runs at all keeps lowest and highest at 0.
IslandSummary summarise(const Tallies& t, int island) {
    IslandSummary s;
    double sum = 0.0;
    int count = 0;
    // Island 1 covers levels 17 to 32.
    for (int n = island * kPerIsland + 1; n <= (island + 1) * kPerIsland; ++n) {
        const auto it = t.find(n);
        if (it == t.end()) continue;
        const double r = it->second.rate();
        // This is a sum over levels and is not divided by count: 16 levels averaging 2 stars give
        // 32.
        s.stars += it->second.mean_stars();
        sum += r;
        ++count;
        // 0 marks that no level has been taken yet, and the test for it must come first because
        // at() throws for an absent key. The strict comparison leaves a tie with the lower level
        // number.
        if (s.lowest == 0 || r < t.at(s.lowest).rate()) s.lowest = n;
        if (s.highest == 0 || r > t.at(s.highest).rate()) s.highest = n;
    }
    s.mean = count > 0 ? sum / count : 0.0;
    return s;
}

// A level without runs counts as 0 %, so curve_faults reports it as too hard, whereas summarise
// skips it.
double rate_of(const Tallies& t, int n) {
    const auto it = t.find(n);
    return it == t.end() ? 0.0 : it->second.rate();
}

// ---- the checks the curve must pass ------------------------------------------------------------------

std::vector<std::string> curve_faults(const Tallies& decent) {
    // Faults are gathered in three passes: limits per level, cliffs between neighbours, then the
    // step from island to island. One level can appear more than once.
    std::vector<std::string> faults;
    char text[200];
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        const double r = rate_of(decent, n);
        if (r < kLowest) {
            std::snprintf(text, sizeof text, "level %d is won %.0f %% of the time (below %.0f %%)", n, r, kLowest);
            faults.emplace_back(text);
        }
        if (n > kPerIsland && r > kHighestLater) {
            std::snprintf(text, sizeof text, "level %d is won %.0f %% of the time (above %.0f %%)", n, r,
                          kHighestLater);
            faults.emplace_back(text);
        }
    }
    // The first and last level are left out because they have only one neighbour.
    for (int n = kFirstLevel + 1; n < kLastLevel; ++n) {
        const double r = rate_of(decent, n);
        // Both gaps must exceed kCliff: rates of 80, 55, 78 make the middle level a cliff, while
        // 80, 60, 80 do not, since a gap of exactly 20 passes.
        if (r + kCliff < rate_of(decent, n - 1) && r + kCliff < rate_of(decent, n + 1)) {
            std::snprintf(text, sizeof text,
                          "level %d (%.0f %%) is a cliff: more than %.0f points below both neighbours", n, r, kCliff);
            faults.emplace_back(text);
        }
    }
    // Starts at 1 because island 0 has no island before it. Equal means pass.
    for (int i = 1; i < kIslands; ++i) {
        const double before = summarise(decent, i - 1).mean, now = summarise(decent, i).mean;
        if (now > before) {
            std::snprintf(text, sizeof text, "island %d (%.1f %%) is easier on average than island %d (%.1f %%)", i,
                          now, i - 1, before);
            faults.emplace_back(text);
        }
        const int first = i * kPerIsland + 1;
        // Here a tie is a fault: level 17 must be won more often than level 16, not just as often.
        if (rate_of(decent, first) <= rate_of(decent, first - 1)) {
            std::snprintf(text, sizeof text,
                          "island %d starts (level %d, %.0f %%) no easier than island %d ended (%.0f %%)", i, first,
                          rate_of(decent, first), i - 1, rate_of(decent, first - 1));
            faults.emplace_back(text);
        }
    }
    return faults;
}

// ---- the Markdown report -------------------------------------------------------------------------------

std::string markdown(const Tallies& decent, const Tallies& weak, const std::map<int, Line>& lines, int runs) {
    std::ostringstream md;
    char row[300];
    md << "# How hard each level is\n\n"
       << "Written by `make difficulty` (radish-autoplay over the shipped levels, then radish-level-report); do not "
          "edit by hand.\n\n"
       << "Two bots play every level " << runs << " times (seeds 1.." << runs
       << ", a fresh record each run) at the slower pace of 1.5-2.5 s between moves: "
       << "the **decent** bot takes the swap that removes the most and brings radishes lowest, the **weak** one any "
          "valid swap. The win rate is the share of runs won within the time limit; stars are the stars of the "
          "run (0 for a loss), and an island's decent stars are what a first try of each of its levels earns on "
          "average (one radish a new star).\n\n"
       << "![win rate per level](difficulty.png)\n\n## Islands\n\n"
       << "| island | levels | decent mean | decent lowest | decent highest | decent stars | weak mean | weak lowest "
          "| weak highest |\n"
       << "|---|---|---|---|---|---|---|---|---|\n";
    for (int i = 0; i < kIslands; ++i) {
        // For an island without runs the lowest and highest level are 0, which rate_of turns into
        // 0 % instead of throwing.
        const IslandSummary d = summarise(decent, i), w = summarise(weak, i);
        std::snprintf(
            row, sizeof row,
            "| %d | %d-%d | %.1f %% | %d: %.0f %% | %d: %.0f %% | %.1f | %.1f %% | %d: %.0f %% | %d: %.0f %% |\n", i,
            i * kPerIsland + 1, (i + 1) * kPerIsland, d.mean, d.lowest, rate_of(decent, d.lowest), d.highest,
            rate_of(decent, d.highest), d.stars, w.mean, w.lowest, rate_of(weak, w.lowest), w.highest,
            rate_of(weak, w.highest));
        md << row;
    }
    const std::vector<std::string> faults = curve_faults(decent);
    md << "\n## The curve\n\n";
    if (faults.empty()) {
        // The limits are written out in this sentence, so a change to kLowest, kHighestLater or
        // kCliff has to be made here as well.
        md << "The decent bot's curve holds: no level below 30 %, none after the first island above 97 %, no level "
              "more "
              "than 20 points below both its neighbours, no island easier on average than the one before, and every "
              "island starts easier than the one before it ended.\n";
    } else {
        md << "The decent bot's curve misses:\n\n";
        for (const std::string& f : faults) md << "- " << f << "\n";
    }
    md << "\n## Levels\n\n| level | island | seconds | colours | radishes | decent win | decent median stars | weak "
          "win | weak median stars |\n|---|---|---|---|---|---|---|---|---|\n";
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        // The maps are const, so operator[] is not available. A level missing from one of them
        // still gets its row, filled with zeros.
        const Line l = lines.count(n) ? lines.at(n) : Line{};
        const Tally d = decent.count(n) ? decent.at(n) : Tally{};
        const Tally w = weak.count(n) ? weak.at(n) : Tally{};
        std::snprintf(row, sizeof row, "| %d | %d | %d | %d | %d | %.0f %% | %d | %.0f %% | %d |\n", n,
                      (n - 1) / kPerIsland, l.seconds, l.colours, l.radishes, d.rate(), d.median_stars(), w.rate(),
                      w.median_stars());
        md << row;
    }
    return md.str();
}

// ---- the picture ---------------------------------------------------------------------------------------

struct Plot {
    double left = 70, right = 20, top = 50, bottom = 60;
    double width = 1400, height = 560;
    // Puts a level in the middle of its own slot, so level n spans n - 0.5 to n + 0.5. The plot
    // area runs from x(0.5) = 70 to x(160.5) = 1380.
    [[nodiscard]] double x(double level) const { return left + (level - 0.5) / kLastLevel * (width - left - right); }
    // Cairo's y grows downwards, so the percentage is flipped: 100 % lies at 50 and 0 % at 500.
    [[nodiscard]] double y(double percent) const { return top + (100.0 - percent) / 100.0 * (height - top - bottom); }
};

void draw_curve(cairo_t* cr, const Plot& p, const Tallies& t, double r, double g, double b) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, 2.0);
    bool first = true;
    for (int n = kFirstLevel; n <= kLastLevel; ++n) {
        // A level without runs gets no point, and the line joins the levels on either side of it
        // directly.
        if (!t.count(n)) continue;
        const double px = p.x(n), py = p.y(t.at(n).rate());
        first ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
        first = false;
    }
    cairo_stroke(cr);
    // The island means as steps.
    cairo_set_line_width(cr, 3.0);
    const double dash[] = {8.0, 5.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    for (int i = 0; i < kIslands; ++i) {
        const double m = summarise(t, i).mean;
        // Each mean is a stroke of its own from one island edge to the next, level 0.5 to 16.5 for
        // island 0, so no upright lines join the steps.
        cairo_move_to(cr, p.x(i * kPerIsland + 0.5), p.y(m));
        cairo_line_to(cr, p.x((i + 1) * kPerIsland + 0.5), p.y(m));
    }
    cairo_stroke(cr);
    // The dash pattern stays set on the context, so it is cleared here or the next curve would be
    // drawn dashed.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// Draws in the colour and font face already set on the context. The point given is the left end of
// the text's baseline, not its top corner.
void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

bool picture(const Tallies& decent, const Tallies& weak, const std::string& path) {
    const Plot p;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(p.width), int(p.height));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // The bands are filled first because later drawing covers earlier drawing; the grid, curves
    // and labels must come after them.
    for (int i = 0; i < kIslands; ++i) {  // island bands
        const double shade = i % 2 == 0 ? 0.93 : 0.86;
        cairo_set_source_rgb(cr, shade, shade + 0.03, shade);
        const double x0 = p.x(i * kPerIsland + 0.5), x1 = p.x((i + 1) * kPerIsland + 0.5);
        cairo_rectangle(cr, x0, p.top, x1 - x0, p.height - p.top - p.bottom);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        label(cr, x0 + 6, p.height - p.bottom + 38, "island " + std::to_string(i), 14);
    }
    cairo_set_line_width(cr, 1.0);
    for (int pc = 0; pc <= 100; pc += 10) {  // grid and scale
        cairo_set_source_rgb(cr, pc == 30 || pc == 97 ? 0.8 : 0.75, pc == 30 ? 0.4 : 0.75, 0.75);
        cairo_move_to(cr, p.left, p.y(pc));
        cairo_line_to(cr, p.width - p.right, p.y(pc));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        label(cr, 18, p.y(pc) + 5, std::to_string(pc) + " %", 13);
    }
    for (int n = 16; n <= kLastLevel; n += 16) label(cr, p.x(n) - 10, p.height - p.bottom + 18, std::to_string(n), 12);
    draw_curve(cr, p, decent, 0.10, 0.35, 0.80);
    draw_curve(cr, p, weak, 0.85, 0.40, 0.10);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    label(cr, p.left, 30, "Win rate per level at 1.5-2.5 s a move (dashed: island means)", 18);
    cairo_set_source_rgb(cr, 0.10, 0.35, 0.80);
    label(cr, p.width - 420, 30, "decent bot", 16);
    cairo_set_source_rgb(cr, 0.85, 0.40, 0.10);
    label(cr, p.width - 300, 30, "weak bot (any valid swap)", 16);
    // The result is kept so that the context and surface are released on failure as well as on
    // success.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

// Takes the highest count over the levels, so one level with fewer runs does not lower the number
// quoted in the report. No levels give 0.
int runs_per_level(const Tallies& t) {
    int most = 0;
    for (const auto& [n, tally] : t) most = std::max(most, tally.runs);
    return most;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Arguments are taken in pairs of option and value. A last option without a value is dropped
    // and then found missing below, and a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    for (const char* needed : {"--decent", "--weak", "--levels", "--md", "--png"}) {
        if (args.count(needed) == 0) {
            std::fprintf(stderr,
                         "usage: radish-level-report --decent FILE --weak FILE --levels DATA_DIR --md OUT.md --png "
                         "OUT.png\n");
            return 2;
        }
    }
    Tallies decent, weak;
    if (!read_runs(args["--decent"], decent) || !read_runs(args["--weak"], weak)) {
        std::fprintf(stderr, "radish-level-report: cannot read the runs files\n");
        return 1;
    }
    std::ofstream md(args["--md"], std::ios::binary);
    md << markdown(decent, weak, read_level_lines(args["--levels"]), runs_per_level(decent));
    if (!md || !picture(decent, weak, args["--png"])) {
        std::fprintf(stderr, "radish-level-report: cannot write the report\n");
        return 1;
    }
    // Faults in the curve are printed but leave the exit status at 0; 1 stands for file trouble
    // and 2 for wrong usage.
    for (const std::string& f : curve_faults(decent)) std::printf("radish-level-report: %s\n", f.c_str());
    return 0;
}

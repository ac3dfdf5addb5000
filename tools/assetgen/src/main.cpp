// assetgen: draws every picture and synthesises every sound listed in the manifest into the runtime
// tree, and optionally renders one contact sheet per picture group.
//
//   assetgen --manifest tools/assetgen/manifest.txt --po po/en.po --out build/release/Resources/hd
//            [--english build/release/Resources/en] [--sheets docs/art] [--english-sheet pictures.png]
//            [--jobs 2] [--stamp file] [--only text]
//   assetgen --manifest tools/assetgen/manifest.txt --po po/en.po --out build/web-cmake/music --web-music
//            (only the music loops, as the browser's lighter Ogg Vorbis copies: sound/game.ogg, ...)
//
// A picture with words is drawn in Chinese into --out and in English into --english (same relative path).
#include "catalog.h"
#include "encode.h"
#include "manifest.h"
#include "preview.h"
#include "sheet.h"
#include "words.h"

#include <pango/pangocairo.h>
#include <algorithm>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The command line as read; an empty string means the option was not given, and main derives from
// that which outputs to make.
struct Options {
    std::string manifest, po, out, english, sheets, englishSheet, stamp, only;
    int jobs = 2;
    bool webMusic = false;
};

// Returns false for an unknown option, a missing value or an incomplete combination; main then
// prints the usage and exits with 2.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option.
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string jobs;
        if (a == "--manifest") {
            if (!value(o.manifest)) return false;
        } else if (a == "--po") {
            if (!value(o.po)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--english") {
            if (!value(o.english)) return false;
        } else if (a == "--english-sheet") {
            if (!value(o.englishSheet)) return false;
        } else if (a == "--sheets") {
            if (!value(o.sheets)) return false;
        } else if (a == "--stamp") {
            if (!value(o.stamp)) return false;
        } else if (a == "--only") {
            if (!value(o.only)) return false;
        } else if (a == "--web-music") {
            o.webMusic = true;
        } else if (a == "--jobs") {
            if (!value(jobs)) return false;
            // atoi gives 0 for text that is no number, so "--jobs x" and "--jobs -3" both end as
            // one thread. With none, the jobs would never run.
            o.jobs = std::max(1, std::atoi(jobs.c_str()));
        } else
            return false;
    }
    // Needs both inputs and at least one output. The web music has no use for sheets, so it
    // insists on --out.
    return !o.manifest.empty() && !o.po.empty() && (!o.out.empty() || !o.sheets.empty() || !o.englishSheet.empty()) &&
           !(o.webMusic && o.out.empty());
}

// Every manifest path needs a maker and every maker a manifest line: the two lists are one list.
// With --only, just the selected paths are checked (for drawing one group while working on it).
bool crossCheck(const Manifest& m, const Catalog& c, const std::string& only) {
    // A mismatch is noted and the search goes on, so one run reports them all.
    bool ok = true;
    auto selected = [&](const std::string& p) { return only.empty() || p.find(only) != std::string::npos; };
    for (const auto& e : m.entries()) {
        if (!selected(e.path)) continue;
        bool isPicture = e.kind == AssetKind::Picture;
        // Looked up by kind: a picture line whose path has only a sound maker counts as having
        // none.
        bool known = isPicture ? c.pictures().count(e.path) > 0 : c.sounds().count(e.path) > 0;
        if (!known) {
            std::fprintf(stderr, "assetgen: manifest line %d: nothing makes %s\n", e.line, e.path.c_str());
            ok = false;
        } else if (!isPicture && (e.kind == AssetKind::Music) != c.sounds().at(e.path).music) {
            std::fprintf(stderr, "assetgen: manifest line %d: %s loop flag disagrees with its maker\n", e.line,
                         e.path.c_str());
            ok = false;
        }
    }
    // The other direction: makers that no manifest line asks for.
    for (const auto& [path, maker] : c.pictures())
        if (selected(path) && !m.find(path)) {
            std::fprintf(stderr, "assetgen: %s is drawn but not in the manifest\n", path.c_str());
            ok = false;
        }
    for (const auto& [path, maker] : c.sounds())
        if (selected(path) && !m.find(path)) {
            std::fprintf(stderr, "assetgen: %s is rendered but not in the manifest\n", path.c_str());
            ok = false;
        }
    return ok;
}

// Words on the pictures are Chinese: without the CJK font pango would quietly draw empty boxes.
bool cjkFontInstalled() {
    // Pango answers a request for a missing font with a substitute, so a loaded font proves
    // nothing; its own family name has to be compared with the one wanted. The default font map
    // belongs to pango and is not released here.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    PangoFontDescription* want = pango_font_description_from_string("WenQuanYi Micro Hei 20");
    PangoFont* font = pango_font_map_load_font(map, ctx, want);
    bool ok = false;
    if (font) {
        PangoFontDescription* got = pango_font_describe(font);
        const char* family = pango_font_description_get_family(got);
        // The family string belongs to `got`, so it is compared before that description is freed.
        ok = family && std::strcmp(family, "WenQuanYi Micro Hei") == 0;
        pango_font_description_free(got);
        g_object_unref(font);
    }
    pango_font_description_free(want);
    g_object_unref(ctx);
    return ok;
}

// Draws onto a new, fully transparent surface in the size of the manifest entry. The caller owns
// the result and must destroy it.
cairo_surface_t* drawPicture(const ManifestEntry& e, const PictureMaker& maker) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(s);
    maker.draw(cr, e.width, e.height);
    cairo_destroy(cr);
    // Finishes pending drawing, since the JPEG writer reads the pixels directly.
    cairo_surface_flush(s);
    return s;
}

// One picture in one language, with what its words did.
cairo_surface_t* drawIn(Language language, const Translations& table, const ManifestEntry& e, const PictureMaker& maker,
                        WordsRecord& record) {
    // The scope must be open before the maker runs and asked for its record afterwards, while it
    // still exists; it sets the language the words are drawn in.
    WordsScope scope(language, &table);
    cairo_surface_t* s = drawPicture(e, maker);
    record = scope.take();
    return s;
}

// The faults of a picture's words, and a manifest that says otherwise about them.
std::vector<std::string> wordsFaults(const ManifestEntry& e, const WordsRecord& chinese, const WordsRecord* english) {
    // `english` is null when the Chinese drawing had no words, as no English one is made then. Any
    // fault returned here fails the asset.
    std::vector<std::string> faults = chinese.faults;
    if (english) faults.insert(faults.end(), english->faults.begin(), english->faults.end());
    if (chinese.worded && !e.words)
        faults.push_back("draws words, but its manifest line (" + std::to_string(e.line) + ") lacks \"words\"");
    if (!chinese.worded && e.words)
        faults.push_back("its manifest line (" + std::to_string(e.line) + ") says \"words\", but it draws none");
    return faults;
}

// English files left over from pictures that no longer carry words.
void removeStrayEnglish(const Manifest& m, const std::string& dir) {
    std::error_code ec;
    // A folder that does not exist yet is no error: there is nothing to remove.
    if (!fs::is_directory(dir, ec)) return;
    // Collected first and removed afterwards, because deleting entries while the iterator walks
    // the tree could disturb it.
    std::vector<fs::path> stray;
    for (const auto& f : fs::recursive_directory_iterator(dir, ec)) {
        if (!f.is_regular_file()) continue;
        // Manifest paths are relative with forward slashes, so the file's path is brought to that
        // form. A file the manifest does not know is removed too, so this folder must hold nothing
        // but generated pictures.
        const ManifestEntry* e = m.find(fs::relative(f.path(), dir).generic_string());
        if (!e || !e->words) stray.push_back(f.path());
    }
    for (const auto& p : stray) fs::remove(p, ec);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        std::fprintf(
            stderr,
            "usage: assetgen --manifest FILE --po FILE (--out DIR [--english DIR] [--web-music] | --sheets DIR | "
            "--english-sheet PNG)\n"
            "                [--jobs N] [--stamp FILE] [--only TEXT]\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    Manifest manifest;
    std::string error;
    if (!manifest.load(opt.manifest, error)) {
        std::fprintf(stderr, "assetgen: %s: %s\n", opt.manifest.c_str(), error.c_str());
        return 1;
    }
    if (!cjkFontInstalled()) {
        std::fprintf(stderr, "assetgen: the font \"WenQuanYi Micro Hei\" is missing (run scripts/install-deps)\n");
        return 1;
    }
    Translations english;
    if (!readCatalogue(opt.po, english, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    const Catalog catalog = buildCatalog();
    // Checked before any drawing, so a mismatch costs no rendering time and leaves the output as
    // it was.
    if (!crossCheck(manifest, catalog, opt.only)) return 1;

    // Longest jobs first so the pool finishes together: music, then sounds, then pictures.
    std::vector<const ManifestEntry*> jobs;
    // The jobs point into the manifest's own entries, so it must stay alive and unchanged until
    // the end of main.
    for (const auto& e : manifest.entries())
        if ((opt.only.empty() || e.path.find(opt.only) != std::string::npos) &&
            (!opt.webMusic || e.kind == AssetKind::Music))
            jobs.push_back(&e);
    // A stable sort keeps the manifest's order within each kind, and that is also the order of the
    // pictures on the sheets.
    std::stable_sort(jobs.begin(), jobs.end(), [](const ManifestEntry* a, const ManifestEntry* b) {
        auto rank = [](const ManifestEntry* e) {
            return e->kind == AssetKind::Music ? 0 : e->kind == AssetKind::Sound ? 1 : 2;
        };
        return rank(a) < rank(b);
    });

    const bool writeTree = !opt.out.empty();
    const bool writeEnglish = !opt.english.empty();
    const bool keepForSheets = !opt.sheets.empty();
    const bool keepEnglish = !opt.englishSheet.empty();
    // One slot per job, allocated up front: each worker writes only the slot of its own index, so
    // no lock is needed and the sheets do not depend on which thread finishes first.
    std::vector<cairo_surface_t*> kept(jobs.size(), nullptr), keptEnglish(jobs.size(), nullptr);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex logMutex;

    auto worker = [&]() {
        // The atomic increment hands each index to exactly one worker. With 3 jobs and 2 threads,
        // 0, 1 and 2 are drawn, and each thread stops at an index of 3 or more.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const ManifestEntry& e = *jobs[i];
            fs::path target = fs::path(opt.out) / e.path;
            std::string err;
            bool ok = true;
            if (e.kind == AssetKind::Picture) {
                // The lookup cannot miss, because crossCheck has found a maker for every selected
                // path.
                const PictureMaker& maker = catalog.pictures().at(e.path);
                WordsRecord chinese, inEnglish;
                // Chinese goes first, as its record tells whether the picture has words at all and
                // so needs an English drawing.
                cairo_surface_t* s = drawIn(Language::Chinese, english, e, maker, chinese);
                // Drawn even when no English output was asked for, so that faults in the English
                // words surface in every run.
                cairo_surface_t* en =
                    chinese.worded ? drawIn(Language::English, english, e, maker, inEnglish) : nullptr;
                std::vector<std::string> faults = wordsFaults(e, chinese, en ? &inEnglish : nullptr);
                // Faults are joined into one message and block the writing, but the surfaces below
                // are still kept or destroyed.
                if (!faults.empty()) {
                    ok = false;
                    for (const auto& f : faults) err += (err.empty() ? "" : "; ") + f;
                }
                if (ok && writeTree) ok = writePicture(s, target.string(), err);
                if (ok && en && writeEnglish) ok = writePicture(en, (fs::path(opt.english) / e.path).string(), err);
                // Each surface has one owner from here: the sheet slot if sheets were asked for,
                // otherwise it is released at once.
                if (keepForSheets)
                    kept[i] = s;
                else
                    cairo_surface_destroy(s);
                if (en && keepEnglish)
                    keptEnglish[i] = en;
                else if (en)
                    cairo_surface_destroy(en);
            } else if (writeTree) {
                // Sounds are rendered only when there is a tree to write to; a run for sheets
                // alone passes over them, though they count in the total printed.
                const SoundMaker& maker = catalog.sounds().at(e.path);
                Samples samples = maker.render(e.seconds);
                // The web copy keeps the manifest path and only changes its extension to .ogg.
                ok = opt.webMusic ? writeOggMusic(samples, target.replace_extension(".ogg").string(), err)
                                  : writeMp3(samples, maker.music, target.string(), err);
            }
            // A failed asset does not stop the others; the lock keeps messages from different
            // threads apart, and the run fails after the join.
            if (!ok) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: %s: %s\n", e.path.c_str(), err.c_str());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(std::max(0, opt.jobs)));
    for (int t = 0; t < opt.jobs; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // Read after all threads have ended, and before the sheets and the stamp, so neither is made
    // from an incomplete run.
    if (failed) return 1;
    // A run narrowed by --only leaves the rest of the English folder alone.
    if (writeEnglish && opt.only.empty()) removeStrayEnglish(manifest, opt.english);

    if (keepEnglish) {
        std::vector<SheetItem> items;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (keptEnglish[i])
                items.push_back({jobs[i]->path, catalog.pictures().at(jobs[i]->path).group, keptEnglish[i]});
        bool written = writeSheet(items, "Radish Isles - the pictures in English", opt.englishSheet, error);
        // The sheet items hold these same pointers, so the surfaces are freed only after the sheet
        // is written, whether or not that worked.
        for (auto* s : keptEnglish)
            if (s) cairo_surface_destroy(s);
        if (!written) {
            std::fprintf(stderr, "assetgen: English sheet: %s\n", error.c_str());
            return 1;
        }
    }

    if (keepForSheets) {
        std::vector<SheetItem> items;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (kept[i]) items.push_back({jobs[i]->path, catalog.pictures().at(jobs[i]->path).group, kept[i]});
        if (!writeSheets(items, opt.sheets, error)) {
            std::fprintf(stderr, "assetgen: sheets: %s\n", error.c_str());
            return 1;
        }
        PictureMap byPath;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (kept[i]) byPath[jobs[i]->path] = kept[i];
        // Previews are left out with --only, because byPath would then hold just the selected
        // pictures.
        if (opt.only.empty() && !writePreviews(byPath, opt.sheets, error)) {
            std::fprintf(stderr, "assetgen: previews: %s\n", error.c_str());
            return 1;
        }
        // The sheets and the previews share these surfaces, so they are released after both.
        for (auto* s : kept)
            if (s) cairo_surface_destroy(s);
    }

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu assets in %.1f s with %d threads\n", jobs.size(), secs, opt.jobs);
    // Written last, so a new stamp means that every step before it succeeded.
    if (!opt.stamp.empty()) {
        FILE* f = std::fopen(opt.stamp.c_str(), "w");
        if (!f) return 1;
        std::fprintf(f, "%zu assets\n", jobs.size());
        std::fclose(f);
    }
    return 0;
}

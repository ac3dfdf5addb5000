// What the generator knows how to make: a drawer for every picture path and a renderer for every
// sound path. Sizes, lengths and looks come from the manifest; the two must name the same paths.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

/// Contact-sheet group of a picture.
enum class Group { Pieces, Obstacles, Effects, Ui, Menus, Rabbits, Islands };
const char* groupName(Group g);
constexpr Group kAllGroups[] = {Group::Pieces, Group::Obstacles, Group::Effects, Group::Ui,
                                Group::Menus,  Group::Rabbits,   Group::Islands};

/// Draws one picture into a cleared ARGB surface of w x h pixels (y down, origin top-left).
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

/// Mono samples at kSampleRate, nominally in [-1, 1].
constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;
/// Renders a sound of the given length in seconds (the manifest's figure).
using RenderFn = std::function<Samples(double seconds)>;

struct PictureMaker {
    Group group = Group::Ui;
    DrawFn draw;
};

struct SoundMaker {
    bool music = false;  ///< looping music: encoded at the music bitrate and made seamless
    RenderFn render;
};

class Catalog {
public:
    void picture(const std::string& path, Group g, DrawFn fn) { pictures_[path] = {g, std::move(fn)}; }
    void sound(const std::string& path, RenderFn fn) { sounds_[path] = {false, std::move(fn)}; }
    void music(const std::string& path, RenderFn fn) { sounds_[path] = {true, std::move(fn)}; }
    [[nodiscard]] const std::map<std::string, PictureMaker>& pictures() const { return pictures_; }
    [[nodiscard]] const std::map<std::string, SoundMaker>& sounds() const { return sounds_; }

private:
    std::map<std::string, PictureMaker> pictures_;
    std::map<std::string, SoundMaker> sounds_;
};

/// printf into a std::string (frame and rabbit names).
std::string fmt(const char* f, int a);
std::string fmt(const char* f, int a, int b);

// One registration function per source file.
void addPieces(Catalog& c);
void addObstacles(Catalog& c);
void addEffects(Catalog& c);
void addUi(Catalog& c);
void addMenus(Catalog& c);
void addRabbits(Catalog& c);
void addIslands(Catalog& c);
void addSounds(Catalog& c);
void addMusic(Catalog& c);

inline Catalog buildCatalog() {
    Catalog c;
    addPieces(c);
    addObstacles(c);
    addEffects(c);
    addUi(c);
    addMenus(c);
    addRabbits(c);
    addIslands(c);
    addSounds(c);
    addMusic(c);
    return c;
}

}  // namespace assetgen

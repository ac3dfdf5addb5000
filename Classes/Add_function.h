#pragma once

#include "engine/Engine.h"

#include "RandomDraw.h"

#include <string>

// Small shared helpers: picture swaps, numbered frame animations, time labels, delayed sounds.
class Add_function : public engine::Node {
public:
    /// Gives the sprite the whole picture of the file; unchanged when the file cannot be loaded.
    static void setTextureByFile(engine::Sprite* sprite, const char* file);
    /// Frames prefix1.png .. prefix<count>.png, cached by file name; loops is accepted, not applied.
    static engine::Animation* createWithFileName(const char* prefix, float delay, int count, unsigned loops,
                                                 bool restore);
    /// Frames prefix<first>.png .. prefix<first+count-1>.png.
    static engine::Animation* createWithFileNameFrist(const char* prefix, float delay, int first, int count,
                                                      unsigned loops, bool restore);
    /// A digit label from an atlas of `glyphs` equal-width glyphs starting at `first`.
    static engine::DigitLabel* createDigits(const std::string& text, const char* atlas, int glyphs, char first);
    /// Writes minutes and seconds as "mm/ss" (the atlas draws '/' as the separator).
    static void setTime(engine::DigitLabel* label, float seconds);

    /// Plays file as an effect after delay seconds, run as an action on node.
    void playsound_delay(float delay, const char* file, engine::Node* node);
    /// Plays sound_file now.
    void playsound();

    const char* sound_file = nullptr;
};

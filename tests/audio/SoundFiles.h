#pragma once
// Small sound files written on the fly, so the audio tests need no generated assets.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A 16-bit mono sine tone of `seconds` as a RIFF WAVE file.
inline void writeToneWav(const std::string& path, float seconds, int rate = 22050, double hz = 440.0,
                         double amplitude = 8000.0) {
    const uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(amplitude * std::sin(i * 2.0 * M_PI * hz / rate));
    const uint32_t dataBytes = frames * 2;
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, static_cast<uint32_t>(rate));
    u32(out, static_cast<uint32_t>(rate) * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

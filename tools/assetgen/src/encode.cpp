/*
 * Writes finished pictures and sounds to disk through a temporary name next to the target, so an
 * encoding that fails leaves an earlier file untouched. A picture goes from its surface straight
 * into the PNG or JPEG writer; a sound is levelled, faded if it is an effect, encoded wholly in
 * memory and then written in one go. Both routes end in the same rename, and the target folder has
 * to be made before the temporary file is opened. Failure comes back as false with a reason in
 * `error`. Nothing is kept between calls, but two threads must not write the same path, because
 * they would share its temporary file.
 */
#include "encode.h"
#include "loudness.h"

#include <jpeglib.h>
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Success is judged by `ec`, not by the return value of create_directories, which is also false
// when the folder already exists.
bool prepareTarget(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) error = "cannot create folder: " + ec.message();
    return !ec;
}

bool commit(const std::string& tmp, const std::string& path, std::string& error) {
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) error = "cannot rename: " + ec.message();
    return !ec;
}

// Reads the pixels directly, so the surface must be a flushed 32-bit image surface, as drawPicture
// in main.cpp leaves it. Alpha is dropped.
bool writeJpeg(cairo_surface_t* s, const std::string& path, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open for writing";
        return false;
    }
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Cairo may pad its rows, so each row is found by stride and not by width times four.
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality, so that is set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which is why the loop has no step of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* px =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {  // opaque picture: premultiplied ARGB is plain RGB here
            // Cairo keeps each pixel as a native-endian word, so shifts work on any byte order:
            // 0xff3366cc gives 0x33, 0x66, 0xcc.
            row[x * 3 + 0] = (px[x] >> 16) & 0xff;
            row[x * 3 + 1] = (px[x] >> 8) & 0xff;
            row[x * 3 + 2] = px[x] & 0xff;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    return std::fclose(f) == 0;
}

}  // namespace

bool writePicture(cairo_surface_t* s, const std::string& path, std::string& error) {
    if (!prepareTarget(path, error)) return false;
    std::string tmp = path + ".tmp";
    // Tested on the final name, since the temporary one ends in ".tmp". The match is
    // case-sensitive: "a.jpg" becomes JPEG, "a.JPG" PNG.
    bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (jpeg) {
        if (!writeJpeg(s, tmp, error)) return false;
    } else if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "png write failed";
        return false;
    }
    return commit(tmp, path, error);
}

// One gain for the whole buffer, the lower of what loudness asks and what the peak allows. Music
// at -30 LUFS peaking at -6 dB wants +3.5 dB but may only take -1 dB, so it ends at -31 LUFS. An
// effect starts from 0 dB and is therefore never raised.
void levelSamples(Samples& s, bool music) {
    const double peak = peakDb(s);
    double gain = music ? kMusicLoudness - integratedLoudness(s, kSampleRate) : 0.0;
    gain = std::min(gain, (music ? kMusicPeakCeiling : kPeakCeiling) -
                              peak);   // a loud effect, or music with sharp peaks, comes down
    // For silent music both limits are +infinity, and multiplying zeros by that would fill the
    // buffer with NaN.
    if (!std::isfinite(gain)) return;  // silence stays silence
    const float factor = static_cast<float>(dbToGain(gain));
    for (float& v : s) v *= factor;
}

// Fades come after levelling; they only scale by 0 to 1, so they cannot lift a peak back over the
// ceiling.
void finishSamples(Samples& s, bool music) {
    levelSamples(s, music);
    // A music loop is already periodic and the decoder plays it sample-exact (the Info tag carries the
    // encoder's delay and padding), so its ends stay as they are: a fade would dip at every loop point.
    if (music) return;
    const size_t fadeIn = kSampleRate / 500;   // 2 ms
    const size_t fadeOut = kSampleRate / 100;  // 10 ms
    // A raised cosine: the first sample becomes 0, the middle of the fade is halved, and the gain
    // approaches 1 at its end. A sound shorter than a fade stops the loop early, and both fades
    // may then overlap.
    for (size_t i = 0; i < fadeIn && i < s.size(); ++i) s[i] *= 0.5f - 0.5f * std::cos(M_PI * i / fadeIn);
    for (size_t i = 0; i < fadeOut && i < s.size(); ++i)
        s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(M_PI * i / fadeOut);
}

namespace {

// The encoder's state, released however the encoding ends.
struct VorbisStream {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised, so an early return clears only info and
    // comment.
    bool started = false;
    VorbisStream() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Block and dsp refer to info, so they are cleared before it.
    ~VorbisStream() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Moves every finished page into out (all of them with flush, as after the headers).
    void takePages(std::vector<unsigned char>& out, bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    }
    void takePackets(std::vector<unsigned char>& out) {
        ogg_packet packet;
        // A block may yield no packet or several, as the bitrate manager decides, hence the nested
        // loops. After the closing zero-length write the same loops drain what is left.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) ogg_stream_packetin(&stream, &packet);
            takePages(out, false);
        }
    }
};

bool writeBytes(const std::vector<unsigned char>& bytes, const std::string& path, std::string& error) {
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot open for writing";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first in the condition so the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        error = "short write";
        return false;
    }
    return commit(tmp, path, error);
}

}  // namespace

bool writeOggMusic(Samples samples, const std::string& path, std::string& error) {
    if (samples.empty()) {
        error = "renderer produced no samples";
        return false;
    }
    finishSamples(samples, true);
    if (!prepareTarget(path, error)) return false;
    VorbisStream v;
    // The library takes quality on a scale a tenth of the usual one, so 3 is passed as 0.3.
    if (vorbis_encode_init_vbr(&v.info, 1, kSampleRate, kWebMusicQuality / 10.0f) != 0) {
        error = "vorbis_encode_init_vbr failed";
        return false;
    }
    vorbis_analysis_init(&v.dsp, &v.info);
    vorbis_block_init(&v.dsp, &v.block);
    ogg_stream_init(&v.stream, 1);
    v.started = true;
    std::vector<unsigned char> out;
    ogg_packet id, comments, codebooks;
    // Decoders expect these three headers in exactly this order, ahead of any audio.
    vorbis_analysis_headerout(&v.dsp, &v.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&v.stream, &id);
    ogg_stream_packetin(&v.stream, &comments);
    ogg_stream_packetin(&v.stream, &codebooks);
    v.takePages(out, true);  // the audio starts on a page of its own
    constexpr size_t kChunk = 4096;
    // Feeds the encoder piecewise: 10000 samples go in as 4096, 4096 and 1808.
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&v.dsp, static_cast<int>(n));
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                  samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
        vorbis_analysis_wrote(&v.dsp, static_cast<int>(n));
        v.takePackets(out);
    }
    vorbis_analysis_wrote(&v.dsp, 0);  // the end: the last page's position trims the padding
    v.takePackets(out);
    v.takePages(out, true);
    return writeBytes(out, path, error);
}

bool writeMp3(Samples samples, bool music, const std::string& path, std::string& error) {
    if (samples.empty()) {
        error = "renderer produced no samples";
        return false;
    }
    finishSamples(samples, music);
    if (!prepareTarget(path, error)) return false;
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_brate(gf, music ? 112 : 64);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);  // Info tag carries encoder delay and padding for gapless decoders
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        error = "lame_init_params failed";
        return false;
    }
    // LAME's worst case is 1.25 times the samples plus 7200 bytes; the extra space also serves the
    // flush, which appends behind the first n bytes.
    std::vector<unsigned char> mp3(samples.size() * 5 / 4 + 7200 + 65536);
    int n = lame_encode_buffer_ieee_float(gf, samples.data(), nullptr, static_cast<int>(samples.size()), mp3.data(),
                                          static_cast<int>(mp3.size()));
    int m = n >= 0 ? lame_encode_flush(gf, mp3.data() + n, static_cast<int>(mp3.size()) - n) : -1;
    if (n < 0 || m < 0) {
        lame_close(gf);
        error = "lame encode failed";
        return false;
    }
    size_t total = static_cast<size_t>(n) + static_cast<size_t>(m);
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    lame_close(gf);
    // LAME reserved the first frame for this tag and knows its figures only after the flush, so it
    // is copied over the start and the length stays the same.
    if (tagSize > 0 && tagSize <= total) std::copy(tag, tag + tagSize, mp3.begin());
    mp3.resize(total);
    return writeBytes(mp3, path, error);
}

}  // namespace assetgen

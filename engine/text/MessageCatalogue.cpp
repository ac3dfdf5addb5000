#include "engine/text/MessageCatalogue.h"

namespace engine {
namespace {

constexpr uint32_t kMagic = 0x950412deU;
constexpr uint32_t kSwappedMagic = 0xde120495U;
constexpr size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash size and offset

class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    bool word(size_t at, uint32_t& out) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) return false;
        const uint8_t* p = bytes_.data() + at;
        out = swapped_ ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                       : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        return true;
    }

    // Entry i of a table of (length, offset) pairs; the string must lie inside the file.
    bool string(uint32_t table, uint32_t i, std::string& out) const {
        uint32_t length = 0, offset = 0;
        const size_t at = size_t(table) + size_t(i) * 8;
        if (!word(at, length) || !word(at + 4, offset)) return false;
        if (offset > bytes_.size() || bytes_.size() - offset < length) return false;
        out.assign(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    bool swapped_;
};

// A plural entry holds its forms one after the other, each ended by a NUL; the game only asks for the first.
std::string firstForm(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool MessageCatalogue::read(const std::vector<uint8_t>& bytes) {
    messages_.clear();
    if (bytes.size() < kHeaderBytes) return false;
    uint32_t magic = 0;
    Reader(bytes, false).word(0, magic);
    if (magic != kMagic && magic != kSwappedMagic) return false;
    const Reader reader(bytes, magic == kSwappedMagic);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    reader.word(4, revision);
    reader.word(8, count);
    reader.word(12, originals);
    reader.word(16, translations);
    if ((revision >> 16) > 1) return false;  // a major revision this reader does not know
    std::unordered_map<std::string, std::string> read;
    for (uint32_t i = 0; i < count; ++i) {
        std::string id, text;
        if (!reader.string(originals, i, id) || !reader.string(translations, i, text)) return false;
        id = firstForm(id);
        text = firstForm(text);
        if (!id.empty() && !text.empty()) read.emplace(std::move(id), std::move(text));
    }
    messages_ = std::move(read);
    return true;
}

const std::string* MessageCatalogue::find(const std::string& id) const {
    const auto found = messages_.find(id);
    return found == messages_.end() ? nullptr : &found->second;
}

}  // namespace engine

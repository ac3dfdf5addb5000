/*
 * Rebuilds key and value rows from raw SQLite bytes. readableRows settles on a page size, or tries
 * each possible one, and rowsWithPageSize does one complete pass with it. A pass lays the log's
 * committed frames over the file's pages, walks the cells of each leaf page, joins each payload
 * and decodes it, then reduces the finds to one row per key. Pages stay views into the caller's
 * two buffers, which must outlive the call; the returned rows own their text. A cell that fails a
 * check is skipped, so damage costs only the rows it touches.
 */
#include "engine/storage/RecordSalvage.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_map>

namespace engine::record_salvage {

namespace {

// The length is given because the literal holds a zero byte, where a plain conversion would stop
// after 15 characters.
constexpr std::string_view kFileMagic("SQLite format 3\0", 16);
constexpr uint8_t kTableLeaf = 0x0d;
constexpr size_t kLeafHeader = 8;
constexpr size_t kFileHeader = 100;
constexpr size_t kLogHeader = 32;
constexpr size_t kFrameHeader = 24;

// The caller must make sure that at + width lies within bytes; nothing is checked here.
uint32_t bigEndian(std::string_view bytes, size_t at, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// A power of two has a single bit set, so 4096 & 4095 is 0, while 4100 & 4099 leaves 4096.
bool isPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// Reads bytes of one page, never past what the page (possibly cut short) holds.
class Cursor {
public:
    Cursor(std::string_view bytes, size_t at) : bytes_(bytes), at_(at) {}
    bool ok() const { return ok_; }
    size_t at() const { return at_; }

    // Seven bits per byte, highest first, with the top bit saying that more follow: 0x81 0x00
    // gives (1 << 7) | 0 = 128. A ninth byte gives all its eight bits, which fills the 64. Running
    // out of bytes gives nullopt.
    std::optional<uint64_t> varint() {
        uint64_t v = 0;
        for (int i = 0; i < 9; ++i) {
            if (at_ >= bytes_.size()) return fail();
            const auto b = static_cast<uint8_t>(bytes_[at_++]);
            if (i == 8) return (v << 8) | b;
            v = (v << 7) | (b & 0x7f);
            if ((b & 0x80) == 0) return v;
        }
        return v;
    }

private:
    std::nullopt_t fail() {
        ok_ = false;
        return std::nullopt;
    }
    std::string_view bytes_;
    size_t at_;
    bool ok_ = true;
};

// The usable size and the pages of the record as the last complete commit left them, plus every older copy
// of a page still on disk (a row a later commit moved elsewhere may sit only there).
struct Image {
    // Page size less the bytes reserved at the end of each page; cell and overflow sizes are
    // worked out from this, not from the page size.
    uint32_t usable = 0;
    std::map<uint32_t, std::string_view> current;
    std::vector<std::string_view> olderCopies;
};

// A log's frames, in order, up to its last commit whose checksums hold; later frames never committed.
std::vector<std::pair<uint32_t, std::string_view>> committedFrames(std::string_view log, uint32_t pageSize) {
    std::vector<std::pair<uint32_t, std::string_view>> frames;
    if (log.size() < kLogHeader) return frames;
    const uint32_t magic = bigEndian(log, 0, 4);
    // The lowest bit of the magic only picks the byte order of the checksum words, so it is masked
    // out here. A log written for another page size gives no frames, which matters when
    // readableRows is trying sizes.
    if ((magic & ~1u) != 0x377f0682u || bigEndian(log, 8, 4) != pageSize) return frames;
    const bool bigEndianSums = (magic & 1u) != 0;
    auto word = [&](std::string_view b, size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(b[at + (bigEndianSums ? i : 3 - i)]);
            v = (v << 8) | byte;
        }
        return v;
    };
    // Running sums that carry on from the log header through every frame, wrapping at 32 bits. One
    // bad frame therefore makes all later ones unverifiable, and reading stops there.
    std::array<uint32_t, 2> sum{0, 0};
    auto add = [&](std::string_view b, size_t from, size_t to) {
        for (size_t at = from; at + 8 <= to; at += 8) {
            sum[0] += word(b, at) + sum[1];
            sum[1] += word(b, at + 4) + sum[0];
        }
    };
    add(log, 0, 24);
    if (sum[0] != bigEndian(log, 24, 4) || sum[1] != bigEndian(log, 28, 4)) return frames;
    const uint32_t salt1 = bigEndian(log, 16, 4), salt2 = bigEndian(log, 20, 4);

    std::vector<std::pair<uint32_t, std::string_view>> pending;
    for (size_t at = kLogHeader; at + kFrameHeader + pageSize <= log.size(); at += kFrameHeader + pageSize) {
        // Frames left over from an earlier use of the log carry other salts than its header, so
        // the live part ends here.
        if (bigEndian(log, at + 8, 4) != salt1 || bigEndian(log, at + 12, 4) != salt2) break;
        // Only the first 8 bytes of the frame header are summed; the salts and the stored sums are
        // left out.
        add(log, at, at + 8);
        add(log, at + kFrameHeader, at + kFrameHeader + pageSize);
        if (sum[0] != bigEndian(log, at + 16, 4) || sum[1] != bigEndian(log, at + 20, 4)) break;
        pending.emplace_back(bigEndian(log, at, 4), log.substr(at + kFrameHeader, pageSize));
        if (bigEndian(log, at + 4, 4) != 0) {  // a commit: everything up to here is part of the record
            frames.insert(frames.end(), pending.begin(), pending.end());
            pending.clear();
        }
    }
    return frames;
}

Image imageOf(std::string_view file, std::string_view log, uint32_t pageSize, uint32_t reserved) {
    Image image;
    image.usable = pageSize - reserved;
    for (size_t at = 0, page = 1; at < file.size(); at += pageSize, ++page)
        image.current[static_cast<uint32_t>(page)] = file.substr(at, pageSize);  // the last one may be cut short
    for (const auto& [page, bytes] : committedFrames(log, pageSize)) {
        auto it = image.current.find(page);
        // Also keeps a copy from an earlier frame when the log holds the same page more than once.
        if (it != image.current.end()) image.olderCopies.push_back(it->second);
        image.current[page] = bytes;
    }
    return image;
}

// The payload of a cell: its local part, then its overflow chain as far as the pages are there.
std::optional<std::string> payloadOf(const Image& image, std::string_view page, size_t at, uint64_t size) {
    const uint64_t u = image.usable, most = u - 35;
    uint64_t local = size;
    // A payload too big for the page keeps a part here and spills the rest. With u = 4096, most is
    // 4061 and least is 489. A size of 5000 keeps 489 + 4511 % 4092 = 908 bytes, so the other 4092
    // fill one overflow page exactly. A size of 4100 would come to 4100, above most, so it keeps
    // 489.
    if (size > most) {
        const uint64_t least = ((u - 12) * 32 / 255) - 23;
        local = least + ((size - least) % (u - 4));
        if (local > most) local = least;
    }
    if (at + local > page.size()) return std::nullopt;
    std::string payload(page.substr(at, local));
    if (local == size) return payload;
    // The 4 bytes after the local part hold the number of the first overflow page.
    if (at + local + 4 > page.size()) return std::nullopt;
    uint32_t next = bigEndian(page, at + local, 4);
    for (uint64_t hops = 0; payload.size() < size && hops <= size / (u - 4) + 1; ++hops) {
        auto it = image.current.find(next);
        if (next == 0 || it == image.current.end() || it->second.size() < u) return std::nullopt;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(u - 4, size - payload.size()));
        // Each overflow page starts with the number of the next one, then carries up to u - 4
        // bytes of payload.
        payload.append(it->second.substr(4, take));
        next = bigEndian(it->second, 0, 4);
    }
    if (payload.size() != size) return std::nullopt;
    return payload;
}

// Type 7, a floating-point number, is left out, as the store never writes one.
bool isInteger(uint64_t type) { return (type >= 1 && type <= 6) || type == 8 || type == 9; }
bool isText(uint64_t type) { return type >= 13 && type % 2 == 1; }

int64_t integerBody(std::string_view body, uint64_t type) {
    // These two types are the values 0 and 1 themselves and have no body bytes, so body[0] must
    // not be touched.
    if (type == 8 || type == 9) return type == 9 ? 1 : 0;
    static constexpr std::array<size_t, 7> kWidth{0, 1, 2, 3, 4, 6, 8};
    const size_t width = kWidth[type];
    // Starting from all ones keeps a short negative number negative: the single byte 0xfe becomes
    // -2.
    uint64_t v = static_cast<uint8_t>(body[0]) & 0x80 ? ~uint64_t{0} : 0;  // sign-extended
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<uint8_t>(body[i]);
    return static_cast<int64_t>(v);
}

size_t bodySize(uint64_t type) {
    static constexpr std::array<size_t, 10> kSize{0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    // From 12 up the type carries the length: 23 is a text of (23 - 12) / 2 = 5 bytes.
    return type < kSize.size() ? kSize[type] : static_cast<size_t>((type - 12) / 2);
}

// A row of the store: (key text, kind 0 to 2, a value of the kind's type) and nothing else.
std::optional<Row> rowOf(std::string_view record) {
    Cursor c(record, 0);
    const std::optional<uint64_t> headerSize = c.varint();
    if (!headerSize || *headerSize > record.size()) return std::nullopt;
    std::array<uint64_t, 3> types{};
    for (uint64_t& type : types) {
        std::optional<uint64_t> t = c.varint();
        if (!t || c.at() > *headerSize) return std::nullopt;
        type = *t;
    }
    // The header size counts its own varint, so ending exactly on it proves there are three
    // columns. For example, header 4, 23, 8, 1 followed by "coins" and 0x2a is a 10-byte record:
    // key coins, kind 0, number 42.
    if (c.at() != *headerSize || !isText(types[0]) || !isInteger(types[1])) return std::nullopt;
    size_t at = c.at();
    std::array<std::string_view, 3> bodies;
    for (size_t i = 0; i < 3; ++i) {
        const size_t n = bodySize(types[i]);
        if (at + n > record.size()) return std::nullopt;
        bodies[i] = record.substr(at, n);
        at += n;
    }
    // Leftover bytes mean that this is not one of the store's rows.
    if (at != record.size()) return std::nullopt;
    Row row;
    row.key.assign(bodies[0]);
    const int64_t kind = integerBody(bodies[1], types[1]);
    if (kind < 0 || kind > 2) return std::nullopt;
    row.kind = static_cast<int>(kind);
    if (kind == 2) {
        if (!isText(types[2])) return std::nullopt;
        row.text.assign(bodies[2]);
    } else {
        if (!isInteger(types[2])) return std::nullopt;
        row.number = integerBody(bodies[2], types[2]);
    }
    return row;
}

void rowsOfPage(const Image& image, std::string_view page, std::vector<Row>& out) {
    if (page.size() < kLeafHeader || static_cast<uint8_t>(page[0]) != kTableLeaf) return;
    const size_t cells = bigEndian(page, 3, 2);
    for (size_t i = 0; i < cells; ++i) {
        const size_t pointer = kLeafHeader + 2 * i;
        // Pointers run in order, so once one lies past a page cut short, the rest do too.
        if (pointer + 2 > page.size()) return;
        const size_t at = bigEndian(page, pointer, 2);
        // A cell cannot start inside the page header or the pointer array, nor in the reserved
        // tail.
        if (at < kLeafHeader + 2 * cells || at >= image.usable) continue;
        Cursor c(page, at);
        const std::optional<uint64_t> size = c.varint();
        const std::optional<uint64_t> rowid = c.varint();
        if (!size || !rowid || *size > (uint64_t{1} << 30)) continue;
        const std::optional<std::string> payload = payloadOf(image, page, c.at(), *size);
        if (!payload) continue;
        if (std::optional<Row> row = rowOf(*payload)) {
            row->rowid = static_cast<int64_t>(*rowid);
            out.push_back(std::move(*row));
        }
    }
}

std::vector<Row> latestPerKey(std::vector<Row> found) {
    std::unordered_map<std::string, size_t> latest;
    for (size_t i = 0; i < found.size(); ++i) {
        auto [it, added] = latest.emplace(found[i].key, i);
        // On equal rowids the row found first stays.
        if (!added && found[i].rowid > found[it->second].rowid) it->second = i;
    }
    std::vector<Row> rows;
    rows.reserve(latest.size());
    // The map has its own copies of the keys and each index appears once, so rows can be moved out
    // of found.
    for (const auto& entry : latest) rows.push_back(std::move(found[entry.second]));
    return rows;
}

std::vector<Row> rowsWithPageSize(std::string_view file, std::string_view log, uint32_t pageSize, uint32_t reserved) {
    const Image image = imageOf(file, log, pageSize, reserved);
    std::vector<Row> found;
    for (const auto& [number, page] : image.current)
        if (number != 1) rowsOfPage(image, page, found);  // page 1 holds the schema, never a row of ours
    // Searched after the current pages, so that a current row wins over an older copy with the
    // same rowid.
    for (std::string_view page : image.olderCopies) rowsOfPage(image, page, found);
    return latestPerKey(std::move(found));
}

}  // namespace

std::vector<Row> readableRows(std::string_view mainFile, std::string_view logFile) {
    uint32_t pageSize = 0, reserved = 0;
    if (mainFile.size() >= kFileHeader && mainFile.substr(0, kFileMagic.size()) == kFileMagic) {
        const uint32_t stored = bigEndian(mainFile, 16, 2);
        // 65536 does not fit in the two-byte field and is stored as 1.
        pageSize = stored == 1 ? 65536 : stored;
        reserved = static_cast<uint8_t>(mainFile[20]);
    }
    // Without a usable size in the main file, the log's header may still give one.
    if (!isPageSize(pageSize) && logFile.size() >= kLogHeader) pageSize = bigEndian(logFile, 8, 4);
    if (!isPageSize(pageSize) || reserved >= pageSize / 2) {
        pageSize = 0;
        reserved = 0;
    }
    std::vector<Row> best;
    if (pageSize != 0) best = rowsWithPageSize(mainFile, logFile, pageSize, reserved);
    if (!best.empty()) return best;
    // A header that gives no page size (or a wrong one): every size a record can have is tried.
    for (uint32_t size = 512; size <= 65536; size *= 2) {
        // This size has already been tried and gave no rows.
        if (size == pageSize) continue;
        std::vector<Row> rows = rowsWithPageSize(mainFile, logFile, size, 0);
        // A wrong size puts page starts in the wrong places and tends to find fewer rows, so the
        // size with the most wins; on a tie the smaller size stays.
        if (rows.size() > best.size()) best = std::move(rows);
    }
    return best;
}

}  // namespace engine::record_salvage

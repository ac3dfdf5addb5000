#pragma once
// A translation table read from a GNU message catalogue (.mo). Our own reader rather than libintl: the browser and
// the phone have no libintl, and the game switches language while it runs, which libintl's process-wide locale
// does not do well.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class MessageCatalogue {
public:
    /// Reads a whole .mo file (either byte order). False, and the table left empty, when the bytes are not one.
    bool read(const std::vector<uint8_t>& bytes);
    /// The translation of id, or null. The header entry (empty id) and untranslated entries are never found.
    [[nodiscard]] const std::string* find(const std::string& id) const;
    [[nodiscard]] size_t size() const { return messages_.size(); }
    void clear() { messages_.clear(); }

private:
    std::unordered_map<std::string, std::string> messages_;
};

}  // namespace engine

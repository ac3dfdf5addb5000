// A damaged record read page by page: the bytes stand for the record's main file and its write-ahead log. Whatever
// they hold, reading them ends, and every row found is one the store could hold.
#include "FuzzInput.h"

#include "engine/storage/RecordSalvage.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // The first three bytes say where the main file ends and the log begins.
    const size_t cut = (static_cast<size_t>(data[0]) << 16 | static_cast<size_t>(data[1]) << 8 | data[2]) % (size - 2);
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    for (const engine::record_salvage::Row& row :
         engine::record_salvage::readableRows(rest.substr(0, cut), rest.substr(cut))) {
        if (row.kind < 0 || row.kind > 2) std::abort();
        if (row.kind != 2 && !row.text.empty()) std::abort();
    }
    return 0;
}

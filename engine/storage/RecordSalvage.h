#pragma once
// Reads the rows of a damaged record page by page, without SQLite: every table leaf page of the file (and
// of its write-ahead log, up to its last complete commit) is searched for cells shaped like the store's
// rows. Nothing the file's schema or tree pages say is trusted, so a file cut short, pages filled with
// junk or a header no reader knows lose only the rows that sat on the pages that are gone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::record_salvage {

struct Row {
    std::string key;
    int kind = 0;  // 0 integer, 1 boolean, 2 text: the store's own column
    int64_t number = 0;
    std::string text;
    int64_t rowid = 0;  // a later write of a key always gets a higher one
};

/// The rows found in a record's main file and its log ("" when it has none); for a key found more than once
/// (a page in the log and its older copy in the file) the latest write is kept. In no particular order.
std::vector<Row> readableRows(std::string_view mainFile, std::string_view logFile);

}  // namespace engine::record_salvage

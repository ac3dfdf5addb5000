// Contact sheets: one PNG per picture group (or one of any pictures) with every picture of the group as a labelled
// thumbnail.
#pragma once

#include "catalog.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct SheetItem {
    std::string path;
    Group group;
    cairo_surface_t* surface;  ///< not owned
};

/// Writes <dir>/<group>.png for every group that has items.
bool writeSheets(const std::vector<SheetItem>& items, const std::string& dir, std::string& error);
/// Writes every item onto one sheet at `path`, under `title`.
bool writeSheet(const std::vector<SheetItem>& items, const std::string& title, const std::string& path,
                std::string& error);

}  // namespace assetgen

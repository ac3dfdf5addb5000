// The shipped text files of the level set, as (path under data/, contents) pairs.
#pragma once

#include "LevelDesign.h"

#include <string>
#include <utility>
#include <vector>

namespace levelgen {

using File = std::pair<std::string, std::string>;

/// Level table, kind table, move-level table, rabbit costs and one tile map per level.
[[nodiscard]] std::vector<File> level_files(const std::vector<Level>& levels);

/// One tile map in the editor-export layout the board reads.
[[nodiscard]] std::string tile_map(const Level& level);

}  // namespace levelgen

#pragma once
// The page address's query as the desktop host's command line: "?level=1&autoplay=1" is
// "--level 1 --autoplay", so the browser starts the game the same ways (and checks them the same way).

#include <string>
#include <vector>

/// The arguments (program name first) for a query without its '?'. Unknown names are left out and
/// named in ignored; a switch given as 0, false or no is left out.
std::vector<std::string> pageArguments(const std::string& query, std::vector<std::string>& ignored);

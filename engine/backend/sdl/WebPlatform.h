#pragma once
// What the browser gives the game in place of the desktop's: a player record kept in the browser's
// IndexedDB, a font shipped in the package, the page's address for the start options.
//
// The record directory is an IndexedDB mount: loading it is asynchronous, so the host waits for
// recordLoaded() before the store is opened, and writes it back after every flush with saveRecord().

#include <string>

namespace engine {
namespace sdl {
namespace web {

/// Where the packaged runtime tree is mounted: the resource root.
constexpr const char* kPackageRoot = "/Resources";
/// Where the player record lives in the browser (the data directory installBackend() names).
constexpr const char* kRecordDirectory = "/radish-isles";
/// The font every family name resolves to, shipped in the package (relative to the resource root).
constexpr const char* kShippedFont = "fonts/RadishSans.ttf";

/// Mounts the record directory on IndexedDB and starts reading what an earlier visit kept there.
void mountRecord();
/// True once mountRecord()'s reading has finished (or failed, which leaves an empty directory).
[[nodiscard]] bool recordLoaded();
/// Writes the record directory back to IndexedDB; a request made while one is under way runs after it.
/// A write that fails is tried again on a fresh connection, which makes a new store when the site's data
/// was cleared while the page was open.
void saveRecord();
/// True while the last write-back failed even on a fresh connection: the progress is not being kept.
[[nodiscard]] bool recordSaveFailing();
/// True once the music's package (fetched by the page after the first picture) is in the file system, or
/// could not be had.
[[nodiscard]] bool musicLanded();
/// Asks the browser not to evict the record under storage pressure; a refusal is logged once.
void askForPersistentStorage();

/// Web addresses open in a new tab. A page shipped in the package (a file:// address under the resource
/// directory, as the legal pages are given) opens the site's copy of it, which the site keeps at the same
/// place relative to the game's page.
void installPageOpener();
/// The address a new tab opens for url (see installPageOpener).
[[nodiscard]] std::string siteAddress(const std::string& url);

/// The page address's query ("level=1&autoplay=1", without the '?'); "" when there is none.
[[nodiscard]] std::string pageQuery();

}  // namespace web
}  // namespace sdl
}  // namespace engine

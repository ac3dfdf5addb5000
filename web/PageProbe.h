#pragma once
// What the page (and the browser test through it) may ask the running game: which screen shows, a
// value of the player record, the language shown, the file a picture is read from, the
// pictures a screen misses, a swap the board would take, how the board's pieces lie,
// which file the music plays from. Exported to JavaScript as Module._radish*; the game itself never calls them.

/// Set once the record has been read back from IndexedDB and the first scene runs.
void markGameStarted();

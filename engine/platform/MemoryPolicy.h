#pragma once
// How the process hands freed memory back to the system.

namespace engine {

/// Large blocks (decoded pictures, window-sized surfaces) are mapped on their own and returned
/// to the system as soon as they are freed. Without this, the C library raises its threshold for
/// such blocks after the first one is freed, keeps later ones on its heap, and a game that loads
/// and lets go of a screen's pictures again and again grows in resident memory it no longer uses.
/// Call once at start-up, before the first picture is decoded.
void returnLargeFreedBlocksToTheSystem();

}  // namespace engine

#pragma once
// Test seam: puts the engine back to a fresh start between test cases. Tests, benchmarks and the
// bot link it (library engine_testing); the game and its hosts never do.

namespace engine {
namespace test_seam {

/// Tears down the running and next scenes, every action, schedule, touch handler and queued
/// event, empties the texture, sprite-frame and animation caches and the autorelease pool, and
/// gives the director its defaults back.
void resetEngine();

/// Closes the player record as a killed process would: writes not yet flushed are lost. The next
/// UserStore::getInstance() opens it again.
void closeStoreWithoutFlush();

}  // namespace test_seam
}  // namespace engine

#pragma once
// SDL turns SIGINT and SIGTERM into a quit event. A closed terminal (SIGHUP) and the quit key (SIGQUIT) would
// end the game on the spot, without the record's last flush: these end it the same orderly way instead.
namespace engine::sdl {

/// From now on SIGHUP and SIGQUIT ask the frame loop to end (pumpEvents() returns false).
void endOnHangUpAndQuit();
/// True once such a signal came in.
bool quitSignalArrived();

}  // namespace engine::sdl

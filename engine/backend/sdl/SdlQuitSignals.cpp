#include "engine/backend/sdl/SdlQuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine::sdl {

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

void onQuitSignal(int) { g_quitSignal = 1; }  // only a flag: nothing else may be done in a handler

}  // namespace

void endOnHangUpAndQuit() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
}

bool quitSignalArrived() { return g_quitSignal != 0; }

}  // namespace engine::sdl

// What LeakSanitizer (the asan preset) is told to leave out of its report for the desktop program: memory that
// SDL keeps to the end inside its own libraries, where nothing of ours can free it.
// - SDL's audio start for the mixer (SDL_InitSubSystem(SDL_INIT_AUDIO) in SdlAudioBackend::open) keeps about 130
//   bytes that only SDL_Quit() releases; the program never calls SDL_Quit(), since the exit steps (the record, the
//   sound engine) still run after the window and the mixer are closed. Debian's libSDL2 has no symbols for its
//   inner functions and the allocation's stack stops inside it, so only the library can be named.
// - The D-Bus connection SDL opens with its video keeps libdbus's read buffer (about 1 KB) until dbus_shutdown(),
//   which SDL 2.26 never calls.
// A leak allocated from our own code is still reported.
extern "C" __attribute__((used, visibility("default"))) const char*
__lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier): the name LeakSanitizer looks up
    return "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n";
}

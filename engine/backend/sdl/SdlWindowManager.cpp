// Whether a window manager runs on the window's display: without one, nothing answers a request for fullscreen.
#include "engine/backend/sdl/SdlWindowManager.h"

#ifdef RADISH_HAS_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {
namespace sdl {

bool windowManagerRuns(SDL_Window* window) {
#ifdef RADISH_HAS_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A running window manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                       &format, &count, &after, &value);
    const bool named = got == Success && type == XA_WINDOW && count == 1;
    if (value) XFree(value);
    return named;
#else
    (void)window;
    return true;
#endif
}

}  // namespace sdl
}  // namespace engine

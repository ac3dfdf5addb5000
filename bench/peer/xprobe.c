// Watches the X screen for the side-by-side measurement.
//   xprobe first-picture TIMEOUT_MS -- PROGRAM ARGS...
//       starts PROGRAM and prints "PID MS": the milliseconds from exec until the screen first shows a
//       real picture (many distinct colours, not a blank or single-colour window); MS is -1 on timeout.
//       PROGRAM keeps running.
//   xprobe pictures SECONDS
//       prints the pictures per second that reached the screen (X damage reports; reports closer
//       than 2 ms together count as one picture).
//   xprobe shot FILE.ppm [X Y WIDTH HEIGHT]
//       writes the screen, or the given part of it, as a PPM picture (the part costs the server less: a
//       shot of the whole screen is some 3 ms of its time).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

enum { kSampleStep = 6, kRealColours = 48, kColourSlots = 4096 };

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

// Distinct colours on a sample grid of the screen, counted up to kRealColours.
static int distinctColours(Display* dpy, Window root, int w, int h) {
    XImage* img = XGetImage(dpy, root, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long seen[kColourSlots];
    memset(seen, 0xff, sizeof seen);
    int count = 0;
    for (int y = 0; y < h && count < kRealColours; y += kSampleStep)
        for (int x = 0; x < w && count < kRealColours; x += kSampleStep) {
            unsigned long p = XGetPixel(img, x, y) & 0xffffff;
            unsigned slot = (unsigned)((p * 2654435761u) >> 7) % kColourSlots;
            while (seen[slot] != ~0ul && seen[slot] != p) slot = (slot + 1) % kColourSlots;
            if (seen[slot] == ~0ul) {
                seen[slot] = p;
                ++count;
            }
        }
    XDestroyImage(img);
    return count;
}

static int firstPicture(Display* dpy, int timeoutMs, char** argv) {
    Window root = DefaultRootWindow(dpy);
    int w = DisplayWidth(dpy, DefaultScreen(dpy)), h = DisplayHeight(dpy, DefaultScreen(dpy));
    double start = nowMs();
    pid_t pid = fork();
    if (pid < 0) return perror("fork"), 1;
    if (pid == 0) {
        // The program's output would hold the pipe of whoever reads ours open.
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execvp(argv[0], argv);
        perror(argv[0]);
        _exit(127);
    }
    double found = -1.0;
    while (nowMs() - start < timeoutMs) {
        if (distinctColours(dpy, root, w, h) >= kRealColours) {
            found = nowMs() - start;
            break;
        }
        usleep(1000);
    }
    printf("%d %.1f\n", (int)pid, found);
    return 0;
}

// Writes the part (x, y, w, h) of the screen as a binary PPM; w or h 0 is the whole screen.
static int shot(Display* dpy, const char* file, int x0, int y0, int w, int h) {
    Window root = DefaultRootWindow(dpy);
    if (w <= 0 || h <= 0) {
        x0 = y0 = 0;
        w = DisplayWidth(dpy, DefaultScreen(dpy));
        h = DisplayHeight(dpy, DefaultScreen(dpy));
    }
    XImage* img = XGetImage(dpy, root, x0, y0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    FILE* out = img ? fopen(file, "wb") : NULL;
    if (!out) return fprintf(stderr, "xprobe: cannot write %s\n", file), 1;
    fprintf(out, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            fwrite(rgb, 1, 3, out);
        }
    fclose(out);
    XDestroyImage(img);
    return 0;
}

static int pictures(Display* dpy, double seconds) {
    int eventBase = 0, errorBase = 0;
    if (!XDamageQueryExtension(dpy, &eventBase, &errorBase)) return fprintf(stderr, "xprobe: no DAMAGE\n"), 1;
    Window root = DefaultRootWindow(dpy);
    Damage damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
    // A new damage object reports the whole window once, drawn or not: that report is no picture.
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }
    XDamageSubtract(dpy, damage, None, None);
    XFlush(dpy);
    double start = nowMs(), last = -100.0;
    long count = 0;
    struct pollfd fd = {ConnectionNumber(dpy), POLLIN, 0};
    while (nowMs() - start < seconds * 1e3) {
        if (!XPending(dpy)) {
            poll(&fd, 1, 10);
            continue;
        }
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type != eventBase + XDamageNotify) continue;
        XDamageSubtract(dpy, damage, None, None);
        double t = nowMs();
        if (t - last > 2.0) ++count;
        last = t;
    }
    XDamageDestroy(dpy, damage);
    printf("%.2f\n", (double)count / seconds);
    return 0;
}

int main(int argc, char** argv) {
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) return fprintf(stderr, "xprobe: cannot open the display\n"), 1;
    if (argc >= 5 && strcmp(argv[1], "first-picture") == 0 && strcmp(argv[3], "--") == 0)
        return firstPicture(dpy, atoi(argv[2]), argv + 4);
    if (argc == 3 && strcmp(argv[1], "pictures") == 0) return pictures(dpy, atof(argv[2]));
    if (argc == 3 && strcmp(argv[1], "shot") == 0) return shot(dpy, argv[2], 0, 0, 0, 0);
    if (argc == 7 && strcmp(argv[1], "shot") == 0)
        return shot(dpy, argv[2], atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    fprintf(stderr,
            "usage: xprobe first-picture TIMEOUT_MS -- PROGRAM ARGS... | pictures SECONDS"
            " | shot FILE.ppm [X Y WIDTH HEIGHT]\n");
    return 2;
}

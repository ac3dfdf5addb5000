/*
 * Takes the time from the system clock or from a pinned value, chosen by one flag that now()
 * checks on each call, so localTime() follows a pinned time too.
 */
#include "engine/platform/Clock.h"

namespace engine {
namespace clock {
namespace {
bool g_fixed = false;
std::time_t g_fixedTime = 0;
}  // namespace

std::time_t now() { return g_fixed ? g_fixedTime : std::time(nullptr); }

std::tm localTime() {
    std::time_t t = now();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void setFixedTime(std::time_t t) {
    g_fixed = true;
    g_fixedTime = t;
}

void advanceFixedTime(std::time_t seconds) {
    if (g_fixed) g_fixedTime += seconds;
}

// The old pinned value stays behind but is not read again until setFixedTime() overwrites it.
void clearFixedTime() { g_fixed = false; }

bool isTimeFixed() { return g_fixed; }

}  // namespace clock
}  // namespace engine

/*
 * Gives each picture group its lower-case label and builds numbered names by printf-style
 * formatting.
 */
#include "catalog.h"

#include <cstdio>

namespace assetgen {

const char* groupName(Group g) {
    switch (g) {
        case Group::Pieces:
            return "pieces";
        case Group::Obstacles:
            return "obstacles";
        case Group::Effects:
            return "effects";
        case Group::Ui:
            return "ui";
        case Group::Menus:
            return "menus";
        case Group::Rabbits:
            return "rabbits";
        case Group::Islands:
            return "islands";
    }
    return "other";
}

// snprintf stops at 255 characters, so a longer result is cut short; f must be a pattern that
// takes exactly one int.
std::string fmt(const char* f, int a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

std::string fmt(const char* f, int a, int b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

}  // namespace assetgen

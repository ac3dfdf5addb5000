#pragma once
// A second copy of the game started on a record another copy is writing would lose all it plays: it says so,
// in a message box when there is a display, and exits.
#include "desktop/DesktopOptions.h"

/// Tells the player and returns the exit status (1).
int refuseSecondCopy(const DesktopOptions& options, const char* program);

#pragma once

#include <cstdlib>

/// Every random draw of the game: lrand48() / 2^31, uniform in [0, 1). Kept in double so that
/// int(n * r) never reaches n.
inline double rand01() { return static_cast<double>(lrand48()) / 2147483648.0; }
/// A random integer in [0, n).
inline int rand_below(int n) { return static_cast<int>(n * rand01()); }

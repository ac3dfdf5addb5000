// Counts that come from the player record may hold anything a damaged file put there; arithmetic on them stops at the
// ends of int instead of wrapping.
#pragma once

#include <climits>

inline int addClamped(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int subtractClamped(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}

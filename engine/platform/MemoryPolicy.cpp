#include "engine/platform/MemoryPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnLargeFreedBlocksToTheSystem() {
#if defined(__GLIBC__)
    constexpr int kOwnMappingFromBytes = 128 * 1024;
    // A fixed threshold also turns off the C library's sliding one.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
    mallopt(M_TRIM_THRESHOLD, kOwnMappingFromBytes);
#endif
}

}  // namespace engine

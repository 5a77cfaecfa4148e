#include "Allocator.h"

// Any header of the C library defines __GLIBC__; without one first the test below is always
// false and the thresholds are never set.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    // Large blocks (pictures) from the heap too, so that they are reused rather than mapped
    // and unmapped one by one.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}

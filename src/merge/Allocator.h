#pragma once

// Lets the C library keep freed memory for the next sheet instead of handing it back to the
// system after each one. A merge allocates and frees about the same few megabytes for every
// sheet it paints; with the default thresholds the heap is trimmed and faulted in again each
// time, a tenth of a large merge's time. Process-wide: called once by the program's main().
void keepFreedMemoryForReuse();

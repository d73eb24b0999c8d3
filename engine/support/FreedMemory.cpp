// glibc's malloc_trim gives back free pages from anywhere in the heap, not only from its top.
#include "engine/support/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>  // also names the C library (__GLIBC__)
#endif

namespace tk {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tk

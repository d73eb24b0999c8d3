// Handing freed heap memory back to the system. The C library keeps the pages of freed blocks for reuse;
// what a closed window, a dropped texture or a replaced text freed would otherwise stay counted against
// the process between uses, a little more after each.
#pragma once

namespace tk {

// Returns the whole free pages of the heap to the system; nothing where the C library cannot.
void returnFreedMemory();

}  // namespace tk

// The remembered window geometry: any file gives a usable geometry, which is written back and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "DesktopOptions.h"
#include "FuzzDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeFuzzInput("window.txt", data, size);
    const tk::WindowGeometry geometry = tessark::loadWindowGeometry(file);
    if (geometry.width < 1 || geometry.height < 1) std::abort();
    tessark::saveWindowGeometry(file, geometry);
    const tk::WindowGeometry again = tessark::loadWindowGeometry(file);
    if (again.width != geometry.width || again.height != geometry.height) std::abort();
    return 0;
}

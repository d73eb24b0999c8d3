// The property-list reader (atlases, particle files, string tables): any bytes give a value or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/support/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    tk::PlistReader::parse(xml);
    tk::PlistReader::parseDictionary(xml);
    return 0;
}

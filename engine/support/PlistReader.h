// Reads XML property lists (dict, array, string, integer, real, true/false, date as text, data as bytes).
// Anything malformed gives an empty result, never a partial one.
#pragma once

#include <string_view>

#include "engine/base/Value.h"

namespace tk {

class PlistReader {
  public:
    // The root value of the document; a null Value when the text is not a valid property list.
    static Value parse(std::string_view xml);
    // The root dictionary / array; empty when the root is missing, malformed or of another kind.
    static ValueMap parseDictionary(std::string_view xml);
    static ValueVector parseArray(std::string_view xml);
};

}  // namespace tk

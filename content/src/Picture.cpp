// The process-wide list of registered pictures, filled by the TK_PICTURE registrars before main runs.
#include "Picture.h"

namespace content {

std::vector<PictureDef>& pictureRegistry() {
    static std::vector<PictureDef> registry;
    return registry;
}

}  // namespace content

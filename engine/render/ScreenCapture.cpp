// Screen capture through the director's renderer.
#include "engine/render/ScreenCapture.h"

#include "engine/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace tk {

void captureScreen(const std::function<void(bool, const std::string&)>& done, const std::string& fileName) {
    std::string path = writableFilePath(fileName);
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        if (done) done(false, path);
        return;
    }
    renderer->requestCapture(path, done);
}

}  // namespace tk

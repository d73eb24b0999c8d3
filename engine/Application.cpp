// The one application delegate of the process.
#include "engine/Application.h"

#include <cassert>

namespace tk {

namespace {
Application* instance = nullptr;
}

Application::Application() {
    assert(!instance && "only one Application may exist");
    instance = this;
}

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

}  // namespace tk

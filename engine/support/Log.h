// Warnings about missing or damaged resources. Each distinct message reaches stderr once, so code that
// keeps asking for a missing picture every frame does not flood the terminal; the caller goes on with its
// safe default (an empty sprite, a silent sound, the text key).
#pragma once

#include <string>

namespace tk {

void warnOnce(const std::string& message);

}  // namespace tk

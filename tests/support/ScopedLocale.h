// Test helper: sets LC_ALL (what the engine reads as the device language) for one scope and restores the
// previous value, or its absence, when the scope ends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class ScopedLocale {
  public:
    explicit ScopedLocale(const std::string& value) {
        if (const char* old = std::getenv("LC_ALL")) previous_ = old;
        setenv("LC_ALL", value.c_str(), 1);
    }
    ~ScopedLocale() {
        if (previous_) {
            setenv("LC_ALL", previous_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

  private:
    std::optional<std::string> previous_;
};

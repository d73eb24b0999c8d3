// Standard error held aside around a call into libraries that print their own diagnostics (the sound
// libraries when there is no sound card), so that the caller's one line can stand in for them.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace tk {

// While it lives, whatever any thread or library writes to standard error (file descriptor 2) goes to an
// unlinked temporary file instead. Nothing is lost: release() writes the lines back, leaving out only those
// the caller names; the destructor writes back every line when release() was not called. When no temporary
// file can be made, nothing is held and writes go through as before.
class StandardErrorHold {
  public:
    StandardErrorHold();
    ~StandardErrorHold();
    StandardErrorHold(const StandardErrorHold&) = delete;
    StandardErrorHold& operator=(const StandardErrorHold&) = delete;

    // Stops holding and writes back, in order, each held line for which `leaveOut` is false.
    void release(const std::function<bool(const std::string& line)>& leaveOut);

  private:
    std::FILE* held_ = nullptr;
    int saved_ = -1;
};

}  // namespace tk

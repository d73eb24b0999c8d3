// Standard error sent to a temporary file and written back line by line.
#include "engine/support/StandardErrorHold.h"

#include <unistd.h>

namespace tk {

// Points descriptor 2 at a temporary file and keeps a duplicate of the old target in saved_, which
// release() puts back before replaying the file. The destructor runs release() too; a null held_
// marks nothing held and makes a second call do nothing.
StandardErrorHold::StandardErrorHold() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (held_) saved_ = dup(STDERR_FILENO);
    if (held_ && saved_ >= 0 && dup2(fileno(held_), STDERR_FILENO) >= 0) return;
    if (saved_ >= 0) close(saved_);
    if (held_) std::fclose(held_);
    held_ = nullptr;
    saved_ = -1;
}

StandardErrorHold::~StandardErrorHold() {
    release([](const std::string&) { return false; });
}

void StandardErrorHold::release(const std::function<bool(const std::string& line)>& leaveOut) {
    if (!held_) return;
    // Must precede dup2, so that text still buffered in stderr lands in the file, in order.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::rewind(held_);
    std::string line;
    for (int c; (c = std::fgetc(held_)) != EOF;) {
        line.push_back(char(c));
        if (c != '\n') continue;
        if (!leaveOut(line)) std::fputs(line.c_str(), stderr);
        line.clear();
    }
    // A last line without a newline is replayed too.
    if (!line.empty() && !leaveOut(line)) std::fputs(line.c_str(), stderr);
    std::fclose(held_);
    held_ = nullptr;
}

}  // namespace tk

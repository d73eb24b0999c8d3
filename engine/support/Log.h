// The one way failures (and the few lines of what the program does) are reported. Every message is one
// line on standard error, "<program>: note: <text>", "<program>: warning: <text>" or "<program>: error:
// <text> (<source file>:<line>)" (the program name is handed in by the application; without one the line
// starts at the level).
//   note      a step worth a line in the log (a request sent to a service); standard output stays clean.
//   warn      bad outside input or a missing resource; the caller goes on with its safe default.
//   warnOnce  a warning said once per distinct text, for code that asks every frame (a missing picture).
//   error     the operation or the program cannot go on; the line names the caller's file and line.
//   TK_GUARD  the log-and-return guard: unless `condition` holds, warns `message` with its file and line
//             and returns what follows it (nothing in a void function):
//             TK_GUARD(file.good(), "cannot read " + path, false);
// Programmer errors (a broken invariant, a call out of order) are asserts, not messages.
#pragma once

#include <string>

namespace tk {

void setLogProgramName(std::string name);
void note(const std::string& message);
void warn(const std::string& message);
void warnOnce(const std::string& message);
// The defaults are the caller's place (the source path from the repository's root).
void error(const std::string& message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
// What TK_GUARD says when its condition fails.
void guardFailed(const std::string& message, const char* file, int line);

}  // namespace tk

#define TK_GUARD(condition, message, ...)                   \
    do {                                                    \
        if (!(condition)) {                                 \
            ::tk::guardFailed(message, __FILE__, __LINE__); \
            return __VA_ARGS__;                             \
        }                                                   \
    } while (false)

// A private writable directory for a fuzz target's process, and the input written to a file in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Made once (and set as the engine's writable path), removed when the process ends; ends in "/".
const std::string& fuzzDirectory();
// Writes the input to `name` in the fuzz directory and returns the file's path.
std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size);

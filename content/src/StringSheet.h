// Review sheets of the string tables: every key and its text as the player's language renders it, one PNG
// per language, written beside the contact sheets.
#pragma once

#include <filesystem>

namespace content {

// Reads <stringsDir>/strings_<locale>.plist for each locale and writes <outDir>/strings_<locale>.png; a table
// that is missing or malformed is reported on stderr and skipped.
void writeStringSheets(const std::filesystem::path& stringsDir, const std::filesystem::path& outDir);

}  // namespace content

// A look into the store file behind the game's back, keyed as the game keys it, for the reliability
// programs: SQLite's own integrity verdict and the number of rows of a table.
#pragma once

#include <string>

// "ok", or SQLite's complaint (or the error that kept it from looking).
std::string storeIntegrity(const std::string& path);
// Rows of the table; -1 when it cannot be read.
int storeRowCount(const std::string& path, const std::string& table);

// A look into the store file behind the game's back, keyed as the game keys it (or with another key), for
// the store tests, the reliability programs and the store's fuzz target: a value read, SQLite's own integrity
// verdict, the number of rows of a table, and rows planted in it.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "DataManager.h"
#include "tessark_config.h"

// A connection to the file keyed as the game keys its store (an empty key: plain SQLite), with the game's
// lock wait; the caller closes it. Null when the file cannot be opened.
sqlite3* storeOpen(const std::string& path, int flags, const std::string& key = TESSARK_DB_KEY);
// The first column of the first row of `sql` as text; "error: ..." when it fails. An empty key reads the
// file as plain SQLite.
std::string storeScalar(const std::string& path, const std::string& sql,
                        const std::string& key = TESSARK_DB_KEY);
// "ok", or SQLite's complaint (or the error that kept it from looking).
std::string storeIntegrity(const std::string& path);
// Rows of the table; -1 when it cannot be read.
int storeRowCount(const std::string& path, const std::string& table);
// Inserts the rows into the table (created when missing); false at the first failure.
bool storeInsert(const std::string& path, const std::string& table, const std::vector<keyValue>& rows);

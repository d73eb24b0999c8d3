// Where the server keeps its data, as the operator names it: "sqlite:PATH" (one machine), a PostgreSQL URI
// "postgresql://..." or "postgres://..." (a database shared by several server processes), or nothing: the
// SQLite file in the data folder.
#pragma once

#include <memory>
#include <string>

#include "server/Store.h"

namespace tessark::server {

// True for the two forms above (an empty location is the default, not a form).
bool isStoreLocation(const std::string& location);
// Opens and migrates the store; null with `error` set (never holding a password) on failure. `threads` is
// the number of workers that may use it at once.
std::unique_ptr<Store> openStore(const std::string& location, const std::string& dataDir, int threads,
                                 std::string& error);
// The location fit for a log or an error: any password in it replaced by "***".
std::string redactedStoreLocation(const std::string& location);

}  // namespace tessark::server

// Choosing the store from its location, and keeping the database password out of everything shown.
#include "server/StoreLocation.h"

#include <libpq-fe.h>

#include <algorithm>
#include <filesystem>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace tessark::server {

namespace {

constexpr const char* kSqlitePrefix = "sqlite:";
// PostgreSQL connections one process keeps at most; several processes share the database's limit.
constexpr int kMaxPostgresConnections = 16;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool isPostgresUri(const std::string& location) {
    return startsWith(location, "postgresql://") || startsWith(location, "postgres://");
}

// The password the connection string holds, if any; false when libpq cannot parse it.
bool passwordOf(const std::string& location, std::string& password) {
    char* parseError = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.c_str(), &parseError);
    PQfreemem(parseError);  // may quote the password
    if (!options) return false;
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string(option->keyword) == "password" && option->val) password = option->val;
    PQconninfoFree(options);
    return true;
}

void replaceAll(std::string& text, const std::string& secret, const std::string& by) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + by.size()))
        text.replace(at, secret.size(), by);
}

std::unique_ptr<Store> openPostgres(const std::string& location, int threads, std::string& error) {
    const std::string shown = redactedStoreLocation(location);
    std::string password;
    if (!passwordOf(location, password)) {
        error = shown + ": not a valid PostgreSQL connection URI";
        return nullptr;
    }
    std::unique_ptr<Store> store =
        PostgresStore::open(location, std::min(std::max(threads, 1), kMaxPostgresConnections), error);
    if (!store) {
        replaceAll(error, password, "***");
        error = shown + ": " + error;
    }
    return store;
}

}  // namespace

bool isStoreLocation(const std::string& location) {
    return (startsWith(location, kSqlitePrefix) && location.size() > std::string(kSqlitePrefix).size()) ||
           isPostgresUri(location);
}

std::unique_ptr<Store> openStore(const std::string& location, const std::string& dataDir, int threads,
                                 std::string& error) {
    if (isPostgresUri(location)) return openPostgres(location, threads, error);
    std::filesystem::path file = std::filesystem::path(dataDir) / SqliteStore::FILE_NAME;
    if (!location.empty()) {
        if (!isStoreLocation(location)) {
            error = "--db wants sqlite:PATH or postgresql://...";
            return nullptr;
        }
        file = location.substr(std::string(kSqlitePrefix).size());
    }
    std::error_code made;
    // A folder made here holds the players' data: for the server's account alone.
    if (file.has_parent_path() && std::filesystem::create_directories(file.parent_path(), made))
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, made);
    return SqliteStore::open(file.string(), error);
}

std::string redactedStoreLocation(const std::string& location) {
    if (!isPostgresUri(location)) return location;
    std::string shown = location;
    // postgresql://user:PASSWORD@host/...
    const size_t authority = shown.find("://") + 3;
    const size_t authorityEnd = std::min(shown.find('/', authority), shown.find('?', authority));
    const size_t at = shown.rfind('@', authorityEnd);
    if (at != std::string::npos && at >= authority) {
        const size_t colon = shown.find(':', authority);
        if (colon < at) shown.replace(colon + 1, at - colon - 1, "***");
    }
    // ...?password=PASSWORD&...
    const size_t query = shown.find('?');
    if (query == std::string::npos) return shown;
    for (size_t key = shown.find("password=", query); key != std::string::npos;
         key = shown.find("password=", key + 1)) {
        if (shown[key - 1] != '?' && shown[key - 1] != '&') continue;
        const size_t value = key + 9;
        const size_t end = shown.find('&', value);
        shown.replace(value, end == std::string::npos ? std::string::npos : end - value, "***");
    }
    return shown;
}

}  // namespace tessark::server

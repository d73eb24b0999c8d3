// Test databases: one PostgreSQL database per case, named after the process, created from the cluster's
// maintenance database and dropped (connections and all) afterwards.
#include "server/TestDatabase.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

// Runs SQL on `conninfo`; the rows, or the error as the only row prefixed "error: ".
std::vector<std::string> run(const std::string& conninfo, const std::string& sql) {
    PGconn* connection = PQconnectdb(conninfo.c_str());
    std::vector<std::string> rows;
    if (PQstatus(connection) != CONNECTION_OK) {
        rows.push_back(std::string("error: ") + PQerrorMessage(connection));
        PQfinish(connection);
        return rows;
    }
    PGresult* result = PQexec(connection, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        rows.push_back(std::string("error: ") + PQerrorMessage(connection));
    } else {
        for (int row = 0; row < PQntuples(result); ++row) {
            std::string line;
            for (int column = 0; column < PQnfields(result); ++column)
                line += (column ? "|" : "") + std::string(PQgetvalue(result, row, column));
            rows.push_back(line);
        }
    }
    PQclear(result);
    PQfinish(connection);
    return rows;
}

bool failed(const std::vector<std::string>& rows) {
    return !rows.empty() && rows[0].compare(0, 7, "error: ") == 0;
}

}  // namespace

std::string storeKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

TestDatabase::TestDatabase(StoreKind kind) {
    if (kind == StoreKind::Sqlite) return;
    const char* admin = std::getenv("TESSARK_TEST_POSTGRESQL");
    const char* why = std::getenv("TESSARK_TEST_POSTGRESQL_UNAVAILABLE");
    const std::string uri = admin ? admin : "";
    const size_t query = uri.find('?');
    if (uri.compare(0, 13, "postgresql://") != 0 || query == std::string::npos) {
        unavailable_ =
            why ? why
                : "no PostgreSQL cluster: TESSARK_TEST_POSTGRESQL is not set (scripts/run-tests.sh "
                  "starts one through scripts/with-postgresql.sh)";
        return;
    }
    static std::atomic<int> counter{0};
    name_ = "tessark_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    admin_ = uri;
    const std::vector<std::string> made = run(admin_, "CREATE DATABASE " + name_);
    if (failed(made)) {
        unavailable_ = "the PostgreSQL cluster of TESSARK_TEST_POSTGRESQL refused a database: " + made[0];
        name_.clear();
        return;
    }
    location_ = "postgresql:///" + name_ + uri.substr(query);
}

TestDatabase::~TestDatabase() {
    if (!name_.empty()) run(admin_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
}

std::vector<std::string> TestDatabase::query(const std::string& sql) const {
    EXPECT_FALSE(location_.empty()) << "query() is for the PostgreSQL store";
    return location_.empty() ? std::vector<std::string>{} : run(location_, sql);
}

void TestDatabase::allowConnections() const {
    EXPECT_FALSE(failed(run(admin_, "ALTER DATABASE " + name_ + " ALLOW_CONNECTIONS true")));
}

void TestDatabase::refuseConnections() const {
    EXPECT_FALSE(failed(run(admin_, "ALTER DATABASE " + name_ +
                                        " ALLOW_CONNECTIONS false; SELECT pg_terminate_backend(pid) "
                                        "FROM pg_stat_activity WHERE datname = '" +
                                        name_ + "'")));
}

// The libpq connection pool: connections opened on demand up to the bound, a broken one dropped on return
// (the next lease opens a fresh one, so a restarted database is found again).
#include "server/PostgresConnections.h"

#include <libpq-fe.h>

namespace tessark::server {

namespace {

// Type ids sent with bound numbers and byte values. Text goes out with id 0, which leaves the
// server to infer its type from the statement.
constexpr Oid kInt8 = 20;
constexpr Oid kBytea = 17;

// A connection that gives up after 10 s unless the connection string says otherwise (libpq waits as long as
// the system does); the database's notices ("already exists, skipping") are not the server's to print.
PGconn* connect(const std::string& conninfo) {
    // The order matters: libpq keeps the last value given for a keyword, and with the final
    // argument 1 it expands dbname as a whole connection string. A connect_timeout inside conninfo
    // therefore replaces the 10 set before it.
    const char* keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {"10", conninfo.c_str(), nullptr};
    PGconn* connection = PQconnectdbParams(keywords, values, 1);
    // Null means libpq could not allocate the object. A failed connection is still an object, so
    // the caller must check PQstatus and call PQfinish either way.
    if (connection)
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
    return connection;
}

// libpq ends its messages with a newline, which would break up the text they are put into; a null
// message becomes an empty string.
std::string trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

// Takes ownership of the result; null is allowed and reads as a failed statement.
PgRows::PgRows(pg_result* result) : result_(result) {}
PgRows::~PgRows() { PQclear(result_); }
// The source is left null, so that the result is cleared once only.
PgRows::PgRows(PgRows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

// A statement that returns rows ends in TUPLES_OK, one without rows in COMMAND_OK.
bool PgRows::ok() const {
    const ExecStatusType status = result_ ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

// A failed statement counts as no rows, so callers that must tell failure from an empty answer
// check ok() first.
int PgRows::size() const { return ok() ? PQntuples(result_) : 0; }

// Builds the number from its most significant byte down: the last bytes 01 2C give 1 * 256 + 44 =
// 300. The row must be below size().
int64_t PgRows::integer(int row, int column) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row, column));
    const int length = PQgetlength(result_, row, column);
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) value = value << 8 | bytes[i];
    // Network order; a 4-byte integer is sign-extended.
    if (length == 4) return int64_t(int32_t(uint32_t(value)));
    return int64_t(value);
}

std::string PgRows::text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), size_t(PQgetlength(result_, row, column)));
}

// The result is in binary form, so these are the raw bytes, with no hex text to decode.
std::vector<uint8_t> PgRows::bytes(int row, int column) const {
    const auto* data = reinterpret_cast<const uint8_t*>(PQgetvalue(result_, row, column));
    return std::vector<uint8_t>(data, data + PQgetlength(result_, row, column));
}

std::unique_ptr<PostgresConnections> PostgresConnections::open(const std::string& conninfo,
                                                               int maxConnections, std::string& error) {
    // A bound of 0 would make acquire() wait forever, hence at least one.
    std::unique_ptr<PostgresConnections> pool(new PostgresConnections(conninfo, std::max(1, maxConnections)));
    PGconn* first = connect(conninfo);
    if (PQstatus(first) != CONNECTION_OK) {
        // Read before PQfinish, which frees the message.
        error = first ? trimmed(PQerrorMessage(first)) : "out of memory";
        PQfinish(first);
        return nullptr;
    }
    // The test connection becomes the first idle one and is counted in open_.
    pool->idle_.push_back(first);
    pool->open_ = 1;
    return pool;
}

// Closes idle connections only; each lease must end before the pool does, since it returns its
// connection here.
PostgresConnections::~PostgresConnections() {
    for (PGconn* connection : idle_) PQfinish(connection);
}

// open_ counts idle, leased and still connecting ones together. Null means the connection attempt
// failed.
PGconn* PostgresConnections::acquire() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
        PGconn* connection = idle_.back();
        idle_.pop_back();
        return connection;
    }
    // The place is taken before the lock is dropped, so that threads connecting at the same time
    // cannot exceed the bound.
    ++open_;
    lock.unlock();
    PGconn* connection = connect(conninfo_);
    if (PQstatus(connection) == CONNECTION_OK) return connection;
    PQfinish(connection);
    lock.lock();
    // Gives the place back and wakes one waiter, which may then try to connect itself.
    --open_;
    released_.notify_one();
    return nullptr;
}

void PostgresConnections::release(PGconn* connection) {
    // acquire() has already given back the place of a failed connection.
    if (!connection) return;
    std::lock_guard lock(mutex_);
    // A connection left inside a transaction is closed as well; otherwise the next lease would run
    // its statements in that transaction.
    if (PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE) {
        idle_.push_back(connection);
    } else {
        PQfinish(connection);
        --open_;
    }
    released_.notify_one();
}

PostgresConnections::Lease::Lease(PostgresConnections& pool) : pool_(pool), connection_(pool.acquire()) {}
PostgresConnections::Lease::~Lease() { pool_.release(connection_); }

PgRows PostgresConnections::Lease::run(const char* sql, const std::vector<SqlValue>& values) {
    if (!connection_) return PgRows(nullptr);
    // Owns the characters that data points to, so it must outlive both possible calls of execute.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> data(values.size());
    std::vector<int> lengths(values.size()), formats(values.size());
    std::vector<Oid> types(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        if (const auto* number = std::get_if<int64_t>(&values[i])) {
            texts[i] = std::to_string(*number);
            types[i] = kInt8;
        } else if (const auto* text = std::get_if<std::string>(&values[i])) {
            texts[i] = *text;
        }
        // Bytes go in binary format and need their length; libpq ignores the length of text
        // values, which end at their terminator.
        if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&values[i])) {
            data[i] = reinterpret_cast<const char*>(bytes->data());
            lengths[i] = int(bytes->size());
            formats[i] = 1;
            types[i] = kBytea;
        } else {
            data[i] = texts[i].c_str();
        }
    }
    auto execute = [&] {
        // The last argument asks for binary results, the form PgRows decodes.
        return PgRows(PQexecParams(connection_, sql, int(values.size()), types.data(), data.data(),
                                   lengths.data(), formats.data(), 1));
    };
    PgRows rows = execute();
    // A connection the database dropped (a restart, an idle timeout): once more on a fresh one.
    if (!rows.ok() && PQstatus(connection_) == CONNECTION_BAD) {
        PQreset(connection_);
        if (PQstatus(connection_) == CONNECTION_OK) return execute();
    }
    return rows;
}

bool PostgresConnections::Lease::script(const std::string& sql, std::string& error) {
    if (!connection_) {
        error = "the database cannot be reached";
        return false;
    }
    // PQexec takes several statements in one string, which PQexecParams does not.
    PgRows result(PQexec(connection_, sql.c_str()));
    if (!result.ok()) error = trimmed(PQerrorMessage(connection_));
    return result.ok();
}

}  // namespace tessark::server

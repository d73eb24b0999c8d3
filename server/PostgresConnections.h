// A bounded pool of libpq connections to one database, shared by the worker threads, and the one way the
// store runs SQL on them: every value bound as a parameter, results in binary form.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tessark::server {

// One bound value: a number, a text or bytes (sent as bytea).
using SqlValue = std::variant<int64_t, std::string, std::vector<uint8_t>>;

// The rows of one statement; empty and not ok when it failed.
class PgRows {
  public:
    explicit PgRows(pg_result* result);
    ~PgRows();
    PgRows(PgRows&& other) noexcept;
    PgRows(const PgRows&) = delete;
    PgRows& operator=(const PgRows&) = delete;

    bool ok() const;
    int size() const;
    // Columns of type bigint, text and bytea.
    int64_t integer(int row, int column) const;
    std::string text(int row, int column) const;
    std::vector<uint8_t> bytes(int row, int column) const;

  private:
    pg_result* result_;
};

class PostgresConnections {
  public:
    // Checks that the database answers with one connection; null with `error` set otherwise.
    static std::unique_ptr<PostgresConnections> open(const std::string& conninfo, int maxConnections,
                                                     std::string& error);
    ~PostgresConnections();

    // One connection, held by one thread until destroyed; waits while all are in use.
    class Lease {
      public:
        explicit Lease(PostgresConnections& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        // Null when the database cannot be reached.
        pg_conn* connection() const { return connection_; }
        PgRows run(const char* sql, const std::vector<SqlValue>& values = {});
        // Several statements without values (a migration); false with `error` set on failure.
        bool script(const std::string& sql, std::string& error);

      private:
        PostgresConnections& pool_;
        pg_conn* connection_;
    };

  private:
    PostgresConnections(std::string conninfo, int maxConnections)
        : conninfo_(std::move(conninfo)), maxConnections_(maxConnections) {}
    pg_conn* acquire();
    void release(pg_conn* connection);

    std::string conninfo_;
    int maxConnections_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<pg_conn*> idle_;
    int open_ = 0;
};

}  // namespace tessark::server

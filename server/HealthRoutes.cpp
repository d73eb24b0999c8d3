// The health probe of operators and of the game's embedded start. The database is asked at most once a
// second (a schema read and a small write); probes in between answer what it said, so that a probe costs
// about what a bare handler does and never waits on the database's lock.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "server/Routes.h"
#include "server/Store.h"

namespace tessark::server {

namespace {

constexpr auto kRecheck = std::chrono::seconds(1);

class HealthProbe {
  public:
    explicit HealthProbe(Store& store) : store_(store) {}

    // The schema version while the store reads and writes, -1 otherwise; at most kRecheck old.
    int schema() {
        const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
        if (now - checkedAt_.load(std::memory_order_relaxed) < kRecheckTicks) return schema_.load();
        // One probe asks; the others answer the last word meanwhile (the very first waits for it).
        std::unique_lock lock(mutex_, std::defer_lock);
        if (checkedAt_.load() == kNever) {
            lock.lock();
        } else if (!lock.try_lock()) {
            return schema_.load();
        }
        if (now - checkedAt_.load() >= kRecheckTicks) {
            const int version = store_.schemaVersion();
            schema_ = version >= 0 && store_.acceptsWrites() ? version : -1;
            checkedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
        }
        return schema_.load();
    }

  private:
    static constexpr int64_t kNever = INT64_MIN / 2;
    static constexpr int64_t kRecheckTicks =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(kRecheck).count();
    Store& store_;
    std::mutex mutex_;
    std::atomic<int64_t> checkedAt_{kNever};
    std::atomic<int> schema_{-1};
};

}  // namespace

void addHealthRoutes(httplib::Server& http, Store& store) {
    auto probe = std::make_shared<HealthProbe>(store);
    http.Get("/healthz", [probe](const httplib::Request&, httplib::Response& response) {
        const int schema = probe->schema();
        if (schema < 0) {
            response.status = 503;
            response.set_content("{\"ok\":false,\"error\":\"the database does not answer or take writes\"}",
                                 "application/json; charset=utf-8");
            return;
        }
        response.set_content("{\"ok\":true,\"schema\":" + std::to_string(schema) + "}",
                             "application/json; charset=utf-8");
    });
}

}  // namespace tessark::server

// The health probe of operators and of the game's embedded start.
#include <httplib.h>

#include "server/Routes.h"
#include "server/Store.h"

namespace tessark::server {

void addHealthRoutes(httplib::Server& http, Store& store) {
    http.Get("/healthz", [&store](const httplib::Request&, httplib::Response& response) {
        const int schema = store.schemaVersion();
        if (schema < 0) {
            response.status = 503;
            response.set_content("{\"ok\":false,\"error\":\"the database does not answer\"}",
                                 "application/json; charset=utf-8");
            return;
        }
        response.set_content("{\"ok\":true,\"schema\":" + std::to_string(schema) + "}",
                             "application/json; charset=utf-8");
    });
}

}  // namespace tessark::server

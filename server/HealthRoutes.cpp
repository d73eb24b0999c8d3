// The health probe of operators and of the game's embedded start.
#include <httplib.h>

#include "server/Routes.h"
#include "server/Store.h"

namespace tessark::server {

void addHealthRoutes(httplib::Server& http, Store& store) {
    http.Get("/healthz", [&store](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"ok\":true,\"schema\":" + std::to_string(store.schemaVersion()) + "}",
                             "application/json; charset=utf-8");
    });
}

}  // namespace tessark::server

// The clock the game checks the device's time against.
#include <httplib.h>

#include <cstdio>

#include "server/Routes.h"

namespace tessark::server {

void addTimeRoutes(httplib::Server& http, std::function<double()> clock) {
    http.Get("/ntpjson/", [clock](const httplib::Request&, httplib::Response& response) {
        char body[64];
        std::snprintf(body, sizeof body, "{\"st\":%.3f}", clock());
        response.set_header("Cache-Control", "no-store");
        response.set_content(body, "application/json; charset=utf-8");
    });
}

}  // namespace tessark::server

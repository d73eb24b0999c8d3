// The server's endpoints, one function per area. Each adds its handlers to the HTTP server; handlers run
// on the worker threads and share only what they are given.
#pragma once

#include <functional>

namespace httplib {
class Server;
}

namespace tessark::server {

class FeedSource;
class Store;

// GET /ntpjson/?<device seconds>: {"st": <server time, seconds with fraction>}.
void addTimeRoutes(httplib::Server& http, std::function<double()> clock);
// GET /tessark/info.php?<n>: the feed; GET /tessark/images/<name>: one of its pictures.
void addFeedRoutes(httplib::Server& http, FeedSource& feed);
// GET /healthz: {"ok": true, "schema": <version>} while the store answers, 503 otherwise.
void addHealthRoutes(httplib::Server& http, Store& store);

}  // namespace tessark::server

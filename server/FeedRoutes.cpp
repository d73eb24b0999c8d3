// The info feed and its pictures.
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "server/FeedSource.h"
#include "server/Routes.h"

namespace tessark::server {

// Registers the GET routes that serve the feed's text and its pictures. Both handlers keep a
// reference to the feed, so it must outlive the server.
void addFeedRoutes(httplib::Server& http, FeedSource& feed) {
    http.Get("/tessark/info.php", [&feed](const httplib::Request&, httplib::Response& response) {
        response.set_header("Cache-Control", "no-store");
        response.set_content(feed.body(), "application/json; charset=utf-8");
    });
    http.Get(R"(/tessark/images/([^/]+))",
             [&feed](const httplib::Request& request, httplib::Response& response) {
                 const auto path = feed.imagePath(request.matches[1]);
                 std::ifstream in;
                 // The stream stays closed for a refused name, and a file that has vanished since
                 // the check fails to open; both end in the 404 below.
                 if (path) in.open(*path, std::ios::binary);
                 if (!path || !in.is_open()) {
                     response.status = 404;
                     return;
                 }
                 std::ostringstream bytes;
                 bytes << in.rdbuf();
                 response.set_content(bytes.str(), FeedSource::imageContentType(*path).c_str());
             });
}

}  // namespace tessark::server

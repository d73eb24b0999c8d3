// The JSON answers shared by the server's routes.
#include "server/JsonReplies.h"

#include <httplib.h>

#include "common/JsonText.h"

namespace tessark::server {

// Writes JSON answers and checks what requests carry. Errors pass through fail to answer, so when
// jsonBody or rowLimit returns nothing the 400 is already in the response, and the caller only has
// to return.
void answer(httplib::Response& response, int status, const picojson::value& body) {
    response.status = status;
    response.set_content(body.serialize(), "application/json");
}

void fail(httplib::Response& response, int status, const std::string& error) {
    answer(response, status, picojson::value(picojson::object{{"error", picojson::value(error)}}));
}

std::optional<picojson::object> jsonBody(const httplib::Request& request, httplib::Response& response) {
    picojson::value body;
    // The type is tested before the get below, which picojson allows only on a value of that type.
    if (!parseJson(request.body, body) || !body.is<picojson::object>()) {
        fail(response, 400, "the body is not a JSON object");
        return std::nullopt;
    }
    return body.get<picojson::object>();
}

// A caller cannot tell a missing key, a number or a real empty text apart: all three give "".
std::string textMember(const picojson::object& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->second.is<std::string>() ? found->second.get<std::string>() : "";
}

std::optional<int> rowLimit(const httplib::Request& request, httplib::Response& response) {
    constexpr int kDefaultLimit = 10;
    constexpr int kMaxLimit = 100;
    if (!request.has_param("limit")) return kDefaultLimit;
    const std::string text = request.get_param_value("limit");
    // At most three digits keep std::stoi from throwing. Everything else becomes 0 and fails the
    // range check: "007" gives 7, while "-5", "101" and "1000" answer 400.
    const bool digits =
        !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
    const int limit = digits ? std::stoi(text) : 0;
    if (limit < 1 || limit > kMaxLimit) {
        fail(response, 400, "limit is 1 to 100");
        return std::nullopt;
    }
    return limit;
}

picojson::value entriesJson(const std::vector<LeaderboardEntry>& entries) {
    picojson::array rows;
    for (const LeaderboardEntry& entry : entries) {
        // Numbers go out as doubles, exact for whole numbers up to 2^53.
        rows.emplace_back(picojson::object{{"rank", picojson::value(double(entry.rank))},
                                           {"name", picojson::value(entry.name)},
                                           {"score", picojson::value(double(entry.score))}});
    }
    return picojson::value(rows);
}

}  // namespace tessark::server

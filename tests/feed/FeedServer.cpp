// Loopback feed for the feed tests.
#include "feed/FeedServer.h"

#include "LumoAdManager.h"
#include "ServerAddress.h"
#include "engine/network/HttpClient.h"
#include "engine/support/FileUtils.h"

// The old address is read in the initialiser list, before the body points the game at this server.
// The destructor puts it back, so a later test does not ask a server that is gone.
FeedServer::FeedServer() : previousAddress_(ServerAddress::get()) {
    ServerAddress::set(server_.url());
    server_.addFeedImage("ad_a.png", picture());
}

FeedServer::~FeedServer() { ServerAddress::set(previousAddress_); }

std::string FeedServer::imageUrl(const std::string& name) const {
    return server_.url() + "/tessark/images/" + name;
}

bool FeedServer::deliver(const std::string& json) {
    // The feed has to be in place before the request goes out. The result is that of the wait:
    // false means the requests were still pending when its limit ran out.
    server_.setFeed(json);
    LumoAdManager::getInstance()->requestInfo();
    return settle();
}

bool FeedServer::settle() {
    return stepUntil([] { return tk::HttpClient::getInstance()->pendingCount() == 0; });
}

std::string FeedServer::picture(const std::string& name) {
    return tk::FileUtils::getInstance()->getStringFromFile(std::string(TESSARK_TEST_FIXTURES) + "/images/" +
                                                           name);
}

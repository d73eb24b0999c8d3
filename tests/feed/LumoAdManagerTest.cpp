// The info feed against the game's real server on loopback: the request and its counter, what an answer
// adds, the pop-up's version rules, where pictures are stored (hostile names included), what a failure
// leaves, and the ad that may be shown.
#include <filesystem>
#include <fstream>
#include <map>

#include "Loading.h"
#include "LumoAdManager.h"
#include "ServerAddress.h"
#include "engine/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/support/FileUtils.h"
#include "feed/FeedServer.h"
#include "platform/HostMethodIds.h"
#include "platform/RecordingHost.h"
#include "support/GameFixture.h"
#include "tessark_config.h"

namespace fs = std::filesystem;
using tk::platform::HostMethods;
using tk::platform::HostValue;
using tk::platform::RecordingHost;

namespace {

class LumoAdManagerTest : public GameFixture<> {
  protected:
    void SetUp() override {
        // The director is reset before the base set-up and again before the base tear-down, so no
        // scene state passes from one test to the next.
        tk::Director::reset();
        GameFixture::SetUp();
        data = DataManager::getInstance();
        // State 23 stands for a finished tutorial throughout these tests, and 5 for one still
        // running. Pop-ups are held back until it is over, so the default here is the finished
        // state.
        data->setTutorialState(23);
        setAppVersion("1.0");
    }
    void TearDown() override {
        tk::Director::reset();
        GameFixture::TearDown();
    }

    void setAppVersion(const std::string& name) {
        host.answer(tk::platform::host::kGetVersionName, HostValue{name});
    }
    // A feed whose pop-up has the picture "ad_a.png" and the members given (JSON text without braces).
    std::string popupFeed(const std::string& members) const {
        // The picture's address comes first, and further members follow after a comma that is
        // written only if there are some. Empty members thus give
        // {"popupimage":{"imageurl":"..."}}, which is still valid JSON.
        return R"({"popupimage":{"imageurl":")" + feed.imageUrl("ad_a.png") + "\"" +
               (members.empty() ? "" : "," + members) + "}}";
    }
    std::string adsFeed(const std::vector<std::pair<std::string, std::string>>& idsAndPictures) const {
        // The number 2 between the two strings is there to be skipped: one such feed adds two
        // tweets, "one" and "two".
        std::string json = R"({"tweets":["one",2,"two"],"lumoad":[)";
        for (const auto& [id, picture] : idsAndPictures)
            json += R"({"urlschemes":")" + id + R"(","androidurl":"https://store.example/)" + id +
                    R"(","imageurl1":")" + feed.imageUrl(picture) + "\"},";
        // The 7 also closes the list properly: each ad above ends in a comma, which would be
        // invalid JSON right before the bracket. With no ads the list is just [7].
        json += "7]}";  // an element that is no object is skipped
        return json;
    }
    static LumoAdManager* manager() { return LumoAdManager::getInstance(); }

    FeedServer feed;
    RecordingHost host{HostMethods::instance(), TESSARK_HOST_CLASS};
    DataManager* data = nullptr;
};

TEST_F(LumoAdManagerTest, EachRequestCarriesTheStartCounterWhichThenGoesUp) {
    // The counter's value is read first instead of assumed. If it is 4, the two requests must
    // carry 4 and 5 and leave 6 in the data.
    const int first = data->getStartNum();
    ASSERT_TRUE(feed.deliver("{}"));
    ASSERT_TRUE(feed.deliver("{}"));
    EXPECT_EQ(data->getStartNum(), first + 2);
    std::vector<std::string> targets;
    // The server logs picture requests too, so only the lines for the feed itself are kept, in the
    // order they arrived.
    for (const std::string& line : feed.server().log())
        if (line.find("/tessark/info.php") != std::string::npos) targets.push_back(line);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(targets[0].find("GET /tessark/info.php?" + std::to_string(first) + " 200"), std::string::npos)
        << targets[0];
    EXPECT_NE(targets[1].find("GET /tessark/info.php?" + std::to_string(first + 1) + " 200"),
              std::string::npos)
        << targets[1];
}

TEST_F(LumoAdManagerTest, EveryLoadingPassAsksForTheFeed) {
    feed.server().setFeed(adsFeed({{"com.example.loading", "ad_a.png"}}));
    // Both passes are started before anything is waited for. Each answer appends the feed's one
    // ad, which is why two passes end with two ads rather than one.
    for (int pass = 0; pass < 2; ++pass) ASSERT_NE(Loading::create(), nullptr);
    ASSERT_TRUE(FeedServer::settle());
    EXPECT_EQ(manager()->getAds().size(), 2u);

    // Without a server there is nothing to ask.
    ServerAddress::set("");
    // The counter is read again after the two passes above. It must stand still here, as it goes
    // up only with a request that is really made.
    const int counter = data->getStartNum();
    Loading::create();
    EXPECT_EQ(tk::HttpClient::getInstance()->pendingCount(), 0u);
    EXPECT_EQ(data->getStartNum(), counter);
}

TEST_F(LumoAdManagerTest, ThePopUpShowsOncePerNewVersionToAppVersionsUpToItsLimit) {
    struct Case {
        const char* what;
        bool popup;
        std::string members;
        int storedVersion;
        std::string appVersion;
        bool shows;
    };
    // A pop-up shows if its whole version is above the stored one and the app's version is not
    // above the limit. For instance, feed version 4.9 counts as 4, which is above the stored 3,
    // and app 1.0 is within limit 2, so it shows. A missing or mistyped version never gets above
    // the stored 0.
    const Case cases[] = {
        {"no pop-up in the feed", false, "", 0, "1.0", false},
        {"a pop-up without a version", true, R"("ignore_version":9)", 0, "1.0", false},
        {"limit 1.5, app 1.5", true, R"("version":1,"ignore_version":1.5)", 0, "1.5", true},
        {"limit 1.5, app 1.6", true, R"("version":1,"ignore_version":1.5)", 0, "1.6", false},
        {"limit 1.2, app 1.2.3 (read as 1.2)", true, R"("version":1,"ignore_version":1.2)", 0, "1.2.3", true},
        {"no version name (read as 0)", true, R"("version":1)", 0, "", true},
        {"stored 3, feed 3", true, R"("version":3,"ignore_version":2)", 3, "1.0", false},
        {"stored 3, feed 4.9 (read as 4)", true, R"("version":4.9,"ignore_version":2)", 3, "1.0", true},
        {"members of the wrong type are ignored", true, R"("version":"5","ignore_version":[2])", 0, "1.0",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An answer without a pop-up leaves the earlier one in place, so each case needs a new
        // manager. Otherwise a pop-up from the case before could decide the result.
        LumoAdManager::destroyInstance();
        setAppVersion(c.appVersion);
        // This also matters for the check after the loop. The last case sets the version to 0 and
        // shows nothing, yet 4 is expected after the restart: the version kept by the case before
        // it, when its pop-up was shown. A plain set like this one must therefore not reach the
        // store by itself.
        data->setPopupImageVersion(c.storedVersion);
        ASSERT_TRUE(feed.deliver(c.popup ? popupFeed(c.members) : R"({"tweets":[]})"));
        EXPECT_EQ(manager()->getLumoPopupImage().present, c.popup);
        // The check has an effect: when it answers true it also records the version as shown. That
        // is why the same call right after it must answer false, and why a caller may ask only
        // when it is ready to show the window.
        EXPECT_EQ(manager()->checkLumoPopupImage(), c.shows);
        EXPECT_FALSE(manager()->checkLumoPopupImage()) << "never twice";
    }
    // The version shown is kept in the store.
    EXPECT_EQ(restartGame()->getPopupImageVersion(), 4);
}

TEST_F(LumoAdManagerTest, ThePopUpWaitsForTheTutorialAndForItsPicture) {
    data->setTutorialState(5);
    ASSERT_TRUE(feed.deliver(popupFeed(R"("version":1,"ignore_version":2)")));
    EXPECT_FALSE(manager()->checkLumoPopupImage());
    data->setTutorialState(23);
    // The picture is deleted after it was downloaded, so the feed still has its pop-up while the
    // file is gone. The refusal must not use up the version: it stays 0, and the pop-up can show
    // once the picture is back.
    fs::remove(manager()->getLumoPopupImage().imagePath);
    EXPECT_FALSE(manager()->checkLumoPopupImage());
    EXPECT_EQ(data->getPopupImageVersion(), 0);
    // The next answer's caching pass fetches it again.
    ASSERT_TRUE(feed.deliver(popupFeed(R"("version":1,"ignore_version":2)")));
    EXPECT_TRUE(manager()->checkLumoPopupImage());
}

TEST_F(LumoAdManagerTest, PictureFileNamesAreTheLastPlainSegmentOfTheUrl) {
    // Query and fragment are cut off before the last slash is looked for. In "x?y=../../z" the
    // name is therefore "x"; taking the last segment first would give "z". An empty name means
    // that no file may be written: for a trailing slash, a name starting with a dot, or a control
    // character such as a line break.
    const std::pair<const char*, const char*> cases[] = {
        {"http://cdn.example/img/ad_a.png", "ad_a.png"},
        {"img/ad_a.png", "ad_a.png"},
        {"ad_b.png", "ad_b.png"},
        {"../data.sqlite", "data.sqlite"},  // inside the pictures' folder, far from the store
        {"data.sqlite", "data.sqlite"},
        {"..", ""},
        {"img/.", ""},
        {"x?y=../../z", "x"},
        {"http://cdn.example/a.png?v=2#/../../UserDefault.xml", "a.png"},
        {"http://cdn.example/img/", ""},
        {"", ""},
        {"http://cdn.example/.hidden", ""},
        {"http://cdn.example/a\nb.png", ""},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(LumoAdManager::getFileName(url), name) << url;
    EXPECT_EQ(LumoAdManager::imagePathFor("http://cdn.example/img/ad_a.png"),
              dataDir + LumoAdManager::IMAGE_FOLDER + "ad_a.png");
    // A refused name gives an empty path, not the path of the folder. A caller has to treat the
    // empty path as no picture.
    EXPECT_EQ(LumoAdManager::imagePathFor(".."), "");
}

// Every file under `root` with its contents.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    // The paths are kept relative to the root and the map is sorted, so two snapshots of a folder
    // can be compared with a plain ==. Empty folders do not appear in it.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] =
                tk::FileUtils::getInstance()->getStringFromFile(entry.path().string());
    }
    return files;
}

TEST_F(LumoAdManagerTest, HostileOrBrokenPicturesTouchNoOtherFile) {
    // The store has to be on disk before the snapshot is taken, or an overwritten data.sqlite
    // could not be noticed. The other two files stand for further things a picture's name might
    // hit.
    data->save();
    std::ofstream(dataDir + "UserDefault.xml") << "<settings/>";
    std::ofstream(dataDir + "screenshot.png") << "mine";
    const auto before = filesUnder(dataDir);
    ASSERT_TRUE(before.count("data.sqlite"));
    feed.server().addFeedImage("fake.png", "not a picture at all");
    // One byte over the limit is the smallest body that must be refused.
    feed.server().addFeedImage("huge.png", std::string(LumoAdManager::MAX_IMAGE_BYTES + 1, 'x'));
    feed.server().addFeedImage("wide.png", FeedServer::picture("wide.png"));
    const std::string images = feed.server().url() + "/tessark/images/";
    const std::string hostile[] = {
        images + "ad_a.png?/../data.sqlite",
        images + "ad_a.png?/data.sqlite",
        images + "ad_a.png#/UserDefault.xml",
        images + "..",
        images,
        "../data.sqlite",
        "data.sqlite",
        "..",
        "x?y=../../z",
        images + "fake.png",
        images + "huge.png",
        images + "wide.png",  // 2049 pixels wide
        images + "missing.png",
    };
    // The pop-up takes the first address of the list, whose name comes down to ad_a.png once the
    // query is cut off. It therefore has a real picture and can still be shown at the end.
    std::string json =
        R"({"popupimage":{"version":1,"ignore_version":2,"imageurl":")" + hostile[0] + R"("},"lumoad":[)";
    for (const std::string& url : hostile) json += R"({"urlschemes":"a","imageurl1":")" + url + "\"},";
    // The last ad left a comma at the end of the text. It is turned into the closing bracket, and
    // the outer brace is added on delivery.
    json.back() = ']';
    ASSERT_TRUE(feed.deliver(json + "}"));

    auto after = filesUnder(dataDir);
    // Indexing adds an empty entry if the file is missing, so a picture that was not stored fails
    // this comparison instead of throwing. The entry is then erased, and what remains must equal
    // the snapshot taken before.
    EXPECT_EQ(after[std::string(LumoAdManager::IMAGE_FOLDER) + "ad_a.png"], FeedServer::picture());
    after.erase(std::string(LumoAdManager::IMAGE_FOLDER) + "ad_a.png");
    EXPECT_EQ(after, before) << "only the one real picture was added";
    EXPECT_TRUE(manager()->checkLumoPopupImage());
}

TEST_F(LumoAdManagerTest, AnswersAppendTheirAdsAndTweetsAndCacheEachPictureOnce) {
    feed.server().addFeedImage("ad_b.png", FeedServer::picture());
    const std::string json =
        adsFeed({{"com.example.append.a", "ad_a.png"}, {"com.example.append.b", "ad_b.png"}});
    ASSERT_TRUE(feed.deliver(json));
    ASSERT_EQ(manager()->getAds().size(), 2u);
    // This reference is used only before the second delivery, because the ads appended then can
    // move the elements of the list.
    const LumoAd& first = manager()->getAds()[0];
    EXPECT_EQ(first.urlSchemes, "com.example.append.a");
    EXPECT_EQ(first.androidUrl, "https://store.example/com.example.append.a");
    EXPECT_EQ(first.imagePaths, std::vector<std::string>{dataDir + LumoAdManager::IMAGE_FOLDER + "ad_a.png"});
    EXPECT_EQ(manager()->getTweets(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(manager()->getLumoPopupImage().present);

    ASSERT_TRUE(feed.deliver(json));
    ASSERT_EQ(manager()->getAds().size(), 4u);
    EXPECT_EQ(manager()->getAds()[2].urlSchemes, "com.example.append.a");
    EXPECT_EQ(manager()->getTweets().size(), 4u);
    // Two answers with two pictures each name four downloads, but only the first answer may cause
    // any. The comparison counts as 1 for each matching line.
    std::size_t pictureFetches = 0;
    for (const std::string& line : feed.server().log())
        pictureFetches += line.find("/tessark/images/") != std::string::npos;
    EXPECT_EQ(pictureFetches, 2u) << "a picture on the device is not fetched again";
}

TEST_F(LumoAdManagerTest, AFailedOrUnreadableAnswerLeavesWhatWasThere) {
    ASSERT_TRUE(feed.deliver(popupFeed(R"("version":2,"ignore_version":5)")));
    // This second feed has no pop-up, so the state checked below is built from two answers: the
    // pop-up of the first, and the ad and the tweets of the second.
    ASSERT_TRUE(feed.deliver(adsFeed({{"com.example.kept", "ad_a.png"}})));
    // The checked values are version 2, one ad and two tweets. Any answer that was applied even in
    // part would change at least one of them: an ad list would grow, and a pop-up would replace
    // the version.
    const auto kept = [] {
        const LumoPopup popup = manager()->getLumoPopupImage();
        return popup.present && popup.version == 2 && manager()->getAds().size() == 1 &&
               manager()->getTweets().size() == 2;
    };
    ASSERT_TRUE(kept());

    // The server turns a broken feed file into an empty object; a broken body never reaches a change.
    ASSERT_TRUE(feed.deliver(R"({"popupimage": {"version": 9)"));
    EXPECT_TRUE(kept());
    // This text is well formed, but 1e700 lies far beyond the range of a double, which ends near
    // 1.8e308.
    ASSERT_TRUE(feed.deliver(R"({"popupimage": {"version": 1e700}})"));
    EXPECT_TRUE(kept());
    // These bodies go straight to the parser, as the server would not pass a broken one on.
    // "[1,2]" and "\"text\"" are valid JSON but no objects, so they must be refused as well.
    for (const char* body :
         {"", "{\"lumoad\":[{}]", "[1,2]", "\"text\"", "{\"popupimage\":{\"version\":-1e700}}"})
        EXPECT_FALSE(manager()->readInfo(body)) << body;
    EXPECT_TRUE(kept());

    // The server stops while its address stays set, so a request is really sent and fails. With an
    // empty address none would be sent at all.
    feed.server().stop();
    manager()->requestInfo();
    ASSERT_TRUE(FeedServer::settle());
    EXPECT_TRUE(kept());
}

TEST_F(LumoAdManagerTest, TheAdShownIsTheFirstShuffledOneNotInstalledWithItsPicturesCached) {
    EXPECT_FALSE(manager()->checkLumoAd()) << "no ads yet";
    EXPECT_FALSE(manager()->getNotInstallLumoAd());

    // The three ads share one picture, so each of them can be shown after a single download and
    // they differ only in their ids.
    ASSERT_TRUE(feed.deliver(adsFeed({{"com.example.ad1", "ad_a.png"},
                                      {"com.example.ad2", "ad_a.png"},
                                      {"com.example.ad3", "ad_a.png"}})));
    std::set<std::string> firsts;
    // Each check shuffles the list again. With a fair shuffle a given ad misses the front 30 times
    // in a row with a chance of (2/3)^30, about 1 in 190,000, so seeing all three is practically
    // certain.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(manager()->checkLumoAd());
        firsts.insert(manager()->getAds().front().urlSchemes);
        // No app counts as installed yet, so the first ad of the shuffled list is the one
        // returned. This call must not shuffle again, or the two ids could differ.
        EXPECT_EQ(manager()->getNotInstallLumoAd()->urlSchemes, manager()->getAds().front().urlSchemes);
    }
    EXPECT_EQ(firsts.size(), 3u) << "the shuffle puts every ad first at times";

    // Every advertised app installed: there is no ad to show.
    host.answer(tk::platform::host::kIsInstalled, HostValue{true});
    EXPECT_FALSE(manager()->getNotInstallLumoAd());
}

TEST_F(LumoAdManagerTest, AnAdWhosePictureIsMissingIsNotShown) {
    // The server has no such picture, so the ad itself arrives but its file does not. An ad in the
    // list is not enough for it to be shown.
    ASSERT_TRUE(feed.deliver(adsFeed({{"com.example.nopicture", "missing.png"}})));
    EXPECT_FALSE(manager()->checkLumoAd());
}

}  // namespace

// A game-services plug-in for tests of the game's side: it records each request as one line and answers
// nothing by itself; the test delivers the answers through the registered listener.
#pragma once

#include <string>
#include <vector>

#include "platform/GameServicesPlugin.h"

// Each call the game makes is turned into a line of text in `requests`, in call order, so a test
// can check both what was asked and when. Nothing changes as a result of a request: asking for
// sign-in leaves `signedIn` as the test set it.
class RecordingGameServices final : public tk::platform::GameServicesPlugin {
  public:
    bool isSignedIn() const override { return signedIn; }
    void beginUserInitiatedSignIn() override { requests.push_back("sign in"); }
    void signOut() override { requests.push_back("sign out"); }
    void loadAllGameData() override { requests.push_back("load all"); }
    void saveGameData(const std::string& name, const uint8_t* data, std::size_t length) override {
        requests.push_back("save " + name);
        // Taken by length, so zero bytes in the data survive. Each save replaces the payload of
        // the one before.
        savedPayload.assign(reinterpret_cast<const char*>(data), length);
    }
    void showLeaderboard(const std::string& leaderboard) override {
        requests.push_back("show " + leaderboard);
    }
    void submitScore(const std::string& leaderboard, long long score, const std::string& record) override {
        // Only the presence of a record is noted, not its contents.
        requests.push_back("submit " + leaderboard + " " + std::to_string(score) +
                           (record.empty() ? "" : " with record"));
    }
    void requestPlayerCenteredScores(const std::string& leaderboard, int timeScope, int collection,
                                     int maxResults) override {
        requests.push_back("centred " + leaderboard + " " + std::to_string(timeScope) + " " +
                           std::to_string(collection) + " " + std::to_string(maxResults));
    }
    // Counts whole lines that are equal, so "save" does not match "save slot".
    int count(const std::string& request) const {
        int n = 0;
        for (const std::string& line : requests) n += line == request;
        return n;
    }

    bool signedIn = false;
    std::vector<std::string> requests;
    std::string savedPayload;
};

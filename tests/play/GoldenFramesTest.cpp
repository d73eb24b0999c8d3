// Frames and store values of a seeded played game and of the whole tutorial, compared with the ones
// recorded in tests/fixtures/golden: a change to how a turn is carried out must leave every pixel and every
// stored value as it was. TESSARK_RECORD_GOLDEN=1 writes the files anew (do so only for an intended change).
// The pixels depend on the compiler's arithmetic, so each compiler has its own file (none recorded: skipped);
// the caches a damage-drawing test leaves behind round differently, so each runs in a process of its own.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../tutorial/TutorialFixture.h"
#include "Modal.h"
#include "PlayFixture.h"
#include "engine/ui/Button.h"

namespace {

std::uint64_t fnv1a(const void* bytes, std::size_t size, std::uint64_t hash = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The lines of one golden file and the comparison (or recording) of a run's lines with them.
class GoldenLog {
  public:
    explicit GoldenLog(std::string name) : name_(std::move(name)) {}

    void add(const std::string& line) { lines_.push_back(line); }

    void check() const {
        const std::string path =
            std::string(TESSARK_TEST_FIXTURES) + "/golden/" + name_ + "." + TESSARK_TEST_COMPILER + ".txt";
        if (const char* record = std::getenv("TESSARK_RECORD_GOLDEN"); record && std::string(record) == "1") {
            std::ofstream out(path);
            for (const std::string& line : lines_) out << line << '\n';
            ASSERT_TRUE(out.good()) << path;
            return;
        }
        std::ifstream in(path);
        if (!in) GTEST_SKIP() << "no golden frames recorded for this compiler: " << path;
        std::vector<std::string> expected;
        for (std::string line; std::getline(in, line);) expected.push_back(line);
        ASSERT_GT(expected.size(), 100u);
        for (std::size_t i = 0; i < std::min(expected.size(), lines_.size()); ++i)
            ASSERT_EQ(lines_[i], expected[i]) << "first difference at line " << i + 1 << " of " << path;
        EXPECT_EQ(lines_.size(), expected.size());
    }

  private:
    std::string name_;
    std::vector<std::string> lines_;
};

std::string frameLine(tk::HeadlessDisplay& display, int frame) {
    const std::vector<std::uint32_t> pixels = display.pixels();
    return "frame " + std::to_string(frame) + " " + hex(fnv1a(pixels.data(), pixels.size() * 4));
}

std::string storeLine(DataManager* data, int turn) {
    std::string all;
    for (const auto& rows : {data->getSaveData(), data->getSaveBoardData()})
        for (const keyValue& row : rows)
            if (row.key != "_gameRecord") all += row.key + "=" + row.value + ";";  // kept since
    return "turn " + std::to_string(turn) + " moves " + std::to_string(data->getMoveNum()) + " score " +
           data->getScore().str() + " store " + hex(fnv1a(all.data(), all.size()));
}

class GoldenPlayTest : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        observeFrames([this] { log.add(frameLine(display(), frame++)); });
    }
    void stepLogged(float seconds) { stepFor(seconds, 0.05f); }
    // Plays the first legal move; false when there is none. A window in the way (a mission reached) is
    // closed with its first button first.
    bool playTurn() {
        for (int i = 0; i < 3 && game->getChildByTag(Game::TAG_WINDOW); ++i) {
            tapFirstButton(dynamic_cast<Modal*>(game->getChildByTag(Game::TAG_WINDOW)));
            stepLogged(0.6f);
        }
        const int moves = data->getMoveNum();
        const auto [from, to] = firstMove();
        if (from < 0) return false;
        dragCell(from, to);
        stepLogged(0.8f);
        log.add(storeLine(data, ++turn));
        EXPECT_EQ(data->getMoveNum(), moves + 1) << "turn " << turn;
        return data->getMoveNum() == moves + 1;
    }
    void tapFirstButton(Modal* modal) {
        if (!modal || !modal->getChildLayer()) return;
        for (tk::Node* item : modal->getChildLayer()->getChildren()) {
            auto* button = dynamic_cast<tk::ui::Button*>(item);
            if (!button) continue;
            const tk::Size size = button->getContentSize();
            tap(button->convertToWorldSpace(tk::Vec2(size.width, size.height) * 0.5f));
            return;
        }
    }
    // Taps the continue window's button that pays with diamonds.
    void payToContinue() {
        for (tk::Node* child : game->getChildren()) {
            auto* modal = dynamic_cast<Modal*>(child);
            if (modal && modal->getName() == "continueWindow") return tapFirstButton(modal);
        }
        ADD_FAILURE() << "no continue window";
    }

    GoldenLog log{"played_game"};
    int frame = 0;
    int turn = 0;
};

TEST_F(GoldenPlayTest, ASeededPlayedGameDrawsAndStoresWhatItAlwaysHas) {
    data->setUnitLv(0, 20);
    data->addUnit(0);
    data->setUnitLv(1, 5);
    data->addUnit(1);
    data->setDiamond(40);
    start();
    stepLogged(3);  // the deal
    for (int i = 0; i < 40 && playTurn(); ++i) {
    }
    data->addSkillGauge(400);
    game->showSkillProgress();
    game->execSkill(0);  // enemies to skill cards
    stepLogged(1);
    log.add(storeLine(data, ++turn));
    game->execSkill(1);  // enemies to weapons
    stepLogged(1);
    for (int i = 0; i < 25 && playTurn(); ++i) {
    }
    // A lost board: every cell an enemy no weapon reaches; the continue window opens and is paid.
    const cpp_int score = data->getScore();
    setBoard({}, data->getMoveNum());
    data->addScore(score);
    start();
    stepLogged(1);
    payToContinue();
    stepLogged(1);
    log.add(storeLine(data, ++turn));
    for (int i = 0; i < 10 && playTurn(); ++i) {
    }
    EXPECT_GT(turn, 40);
    log.check();
}

class GoldenTutorialTest : public TutorialFixture {};

TEST_F(GoldenTutorialTest, TheLessonDrawsAndStoresWhatItAlwaysHas) {
    GoldenLog log{"tutorial"};
    int frame = 0;
    int lastState = -1;
    observeFrames([&] {
        log.add(frameLine(display(), frame++));
        if (state() != lastState) {
            lastState = state();
            log.add(storeLine(data(), lastState));
        }
    });
    playUntil(23);
    observeFrames(nullptr);
    log.check();
}

}  // namespace

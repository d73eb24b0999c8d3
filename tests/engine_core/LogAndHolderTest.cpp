// The failure log (one line per message, one format, the guard) and the reference holder.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/support/Log.h"

namespace {

// Returns what `write` puts on standard error.
template <class F>
std::string stderrOf(F write) {
    testing::internal::CaptureStderr();
    write();
    return testing::internal::GetCapturedStderr();
}

// The guard in a function with a result and in one without.
int halfOf(int even) {
    TK_GUARD(even % 2 == 0, std::to_string(even) + " is odd", -1);
    return even / 2;
}
void countEven(int value, int& evens) {
    TK_GUARD(value % 2 == 0, "skipped " + std::to_string(value));
    ++evens;
}

class Counted : public tk::Ref {
  public:
    explicit Counted(bool& deleted) : deleted_(deleted) {}
    ~Counted() override { deleted_ = true; }

  private:
    bool& deleted_;
};

}  // namespace

TEST(Log, EveryMessageIsOneLineOfProgramLevelAndText) {
    tk::setLogProgramName("");
    EXPECT_EQ(stderrOf([] { tk::warn("the image 'a.png' is missing"); }),
              "warning: the image 'a.png' is missing\n");
    tk::setLogProgramName("prog");
    EXPECT_EQ(stderrOf([] { tk::warn("cannot read x"); }), "prog: warning: cannot read x\n");
    // An error names the file and line that said it (said outside the macro, whose lines compilers count
    // differently).
    const int line = __LINE__ + 1;
    const std::string said = stderrOf([] { tk::error("no display"); });
    EXPECT_EQ(said, "prog: error: no display (tests/engine_core/LogAndHolderTest.cpp:" +
                        std::to_string(line) + ")\n");
    // Quoted outside text cannot break the line, forge a second one or send terminal escapes.
    EXPECT_EQ(stderrOf([] { tk::warn("bad 'a.png\nprog: error: forged\x1b[2J'"); }),
              "prog: warning: bad 'a.png?prog: error: forged?[2J'\n");
    // Said once per distinct text.
    EXPECT_EQ(stderrOf([] {
                  for (int i = 0; i < 3; ++i) tk::warnOnce("log test: asked every frame");
                  tk::warnOnce("log test: another");
              }),
              "prog: warning: log test: asked every frame\nprog: warning: log test: another\n");
    EXPECT_EQ(stderrOf([] { tk::warnOnce("log test: asked every frame"); }), "");
    tk::setLogProgramName("");
}

TEST(Log, TheGuardWarnsAndReturnsUnlessItsConditionHolds) {
    int result = 0;
    EXPECT_EQ(stderrOf([&] { result = halfOf(8); }), "");
    EXPECT_EQ(result, 4);
    EXPECT_EQ(stderrOf([&] { result = halfOf(7); }),
              "warning: 7 is odd (tests/engine_core/LogAndHolderTest.cpp:22)\n");
    EXPECT_EQ(result, -1);
    int evens = 0;
    EXPECT_EQ(stderrOf([&] {
                  for (int value : {2, 3, 4}) countEven(value, evens);
              }),
              "warning: skipped 3 (tests/engine_core/LogAndHolderTest.cpp:26)\n");
    EXPECT_EQ(evens, 2);
}

TEST(RefPtr, HoldsOneReferenceForAsLongAsAnyCopyLives) {
    bool deleted = false;
    auto* object = new Counted(deleted);  // the creator's reference
    {
        tk::RefPtr<Counted> held(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        tk::RefPtr<Counted> copy = held;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        tk::RefPtr<Counted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved.get(), object);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        object->release();  // the creator lets go: the holders keep it
        EXPECT_FALSE(deleted);
        held.reset();
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);

    deleted = false;
    {
        auto adopted = tk::RefPtr<Counted>::adopt(new Counted(deleted));
        EXPECT_EQ(adopted->getReferenceCount(), 1u);
        tk::RefPtr<Counted> other;
        other = adopted;
        EXPECT_EQ(other->getReferenceCount(), 2u);
    }
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(tk::RefPtr<Counted>(nullptr));
}

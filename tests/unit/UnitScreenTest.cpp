// The unit screen on a live scene: construction, roster columns, level-ups, skill members, pictures and the
// total bonus, driven by taps and the stepped clock.
#include "unit/UnitFixture.h"

using namespace tk;

namespace {

class UnitScreenTest : public UnitFixture {};

TEST_F(UnitScreenTest, FreshPlayerRoster) {
    start();
    stepFor(1.0f);
    savePng("unit_fresh_en");
}

}  // namespace

// The refusal flash of a price.
#include "PriceFlash.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

using namespace tk;

void PriceFlash::run(Node* price, const Color3B& restColor) {
    if (!price) return;
    // Each call builds fresh actions, since the sequence below needs two separate jumps.
    auto jump = [] {
        return Sequence::create(ScaleTo::create(0.1f, 1.0f, 1.2f), ScaleTo::create(0.1f, 1.0f, 1.0f));
    };
    // Stopped first, or two flashes would pull at the same scale and colour. The new one still
    // ends at scale 1.0 and `restColor`.
    price->stopActionByTag(ACTION_TAG);
    Action* flash =
        Sequence::create(TintTo::create(0, REFUSED_TINT), jump(), jump(), TintTo::create(0, restColor));
    flash->setTag(ACTION_TAG);
    flash->setKeepsItsTime(true);  // seen at every animation speed
    price->runAction(flash);
}

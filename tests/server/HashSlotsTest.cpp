// The bound on password hashes at once: a full gate makes callers wait their turn, a bounded number of them.
#include <gtest/gtest.h>

#include <thread>

#include "server/HashSlots.h"

using tessark::server::HashSlots;
using namespace std::chrono_literals;

TEST(HashSlotsTest, AFullGateQueuesABoundedNumberAndTheRestAreBusy) {
    HashSlots slots(1, 1);
    auto held = std::make_unique<HashSlots::Slot>(slots, 0ms);
    ASSERT_TRUE(*held);
    EXPECT_FALSE(HashSlots::Slot(slots, 20ms)) << "waited its bounded time";

    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        held.reset();
    });
    HashSlots::Slot waiting(slots, 5s);
    EXPECT_TRUE(waiting) << "the freed slot goes to the one waiting";
    release.join();
    EXPECT_EQ(HashSlots(0, 0).slots(), int(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(HashSlotsTest, BeyondTheQueueAnswersAtOnce) {
    HashSlots slots(1, 0);
    HashSlots::Slot held(slots, 0ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(HashSlots::Slot(slots, 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

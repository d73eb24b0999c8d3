// Test helper: whether a drawn colour matches the expected one within a tolerance per channel (alpha
// aside), with both colours in the failure message.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Types.h"

inline ::testing::AssertionResult nearColor(tk::Color4B actual, tk::Color4B expected, int tolerance) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") want ("
               << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

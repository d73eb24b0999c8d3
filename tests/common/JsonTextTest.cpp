// Outside JSON: one value, white space around it allowed, nothing else after it.
#include <gtest/gtest.h>

#include "common/JsonText.h"

TEST(JsonTextTest, OneValueAndOnlyWhiteSpaceAfterIt) {
    picojson::value value;
    for (const char* good : {"{}", " {\"a\":1} \n", "[1,2]\r\n", "3"})
        EXPECT_TRUE(tessark::parseJson(good, value)) << good;
    for (const char* bad : {"{}x", "{} {}", "{\"a\":1}garbage", "[1]]", "1e999", ""}) {
        EXPECT_FALSE(tessark::parseJson(bad, value)) << bad;
        EXPECT_TRUE(value.is<picojson::null>()) << bad;
    }
}

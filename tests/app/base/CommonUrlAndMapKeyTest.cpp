#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/GoogleMapAPICommon.h"
#include "platform/Value.h"
#include "tests/support/TestCase.h"

namespace common_url_and_map_key_test {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::GoogleMapAPICommon;
using platform::Value;

class CommonUrlAndMapKey : public platform::testing::TestCase {};

TEST_F(CommonUrlAndMapKey, TextThatIsNoUrlIsPercentEncodedForAFragment) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a whole URL stays", "https://maps.example/dir?a=1&b=2#top", "https://maps.example/dir?a=1&b=2#top"},
        {"escapes already made stay", "a%20b", "a%20b"},
        {"blanks", "Main Street 4", "Main%20Street%204"},
        {"non-ASCII as UTF-8 bytes", "Größe", "Gr%C3%B6%C3%9Fe"},
        {"a broken escape escapes the percent", "100%", "100%25"},
        {"a second fragment mark", "a#b#c", "a%23b%23c"},
        {"brackets outside a host", "x [1] y", "x%20%5B1%5D%20y"},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Common::URLEncodedValue(c.text), c.expected);
    }
}

TEST_F(CommonUrlAndMapKey, MapKeyComesFromTheCompanySettingsOnceHeld) {
    GoogleMapAPICommon::shared()->setGoogleApiKey("earlier");
    AppDelegate::shared()->settings->setDict({});
    Common::initGoogleMapAPI();
    EXPECT_EQ(GoogleMapAPICommon::google_api_key(), "earlier");

    AppDelegate::shared()->settings->setDict({{"APIKeyiOS", Value("key-123")}, {"Other", Value("x")}});
    Common::initGoogleMapAPI();
    EXPECT_EQ(GoogleMapAPICommon::google_api_key(), "key-123");

    // Settings without a key clear the one held before.
    AppDelegate::shared()->settings->setDict({{"Other", Value("x")}});
    Common::initGoogleMapAPI();
    EXPECT_EQ(GoogleMapAPICommon::google_api_key(), "");
}

// A segment's group may arrive as one record rather than a list of them; it merges the same.
TEST_F(CommonUrlAndMapKey, ALoneRecordMergesLikeAListOfOne) {
    const Value lone = Value::dictionary({{"SONumber", Value(" SO  1 ")},
                                          {"travelinfo", Value::list({Value::dictionary({{"DestinationLatitude", Value("59.9")}})})}});
    const Value merged = Common::createdictionarywithdata(lone);
    EXPECT_EQ(merged, Common::createdictionarywithdata(Value::list({lone})));
    EXPECT_EQ(merged["SONumber"].stringValue(), "SO 1");
    EXPECT_EQ(merged["travelinfo"]["DestinationLatitude"].stringValue(), "59.9");
    EXPECT_EQ(Common::createdictionarywithdata(Value("text")), Value(Value::Dictionary{}));
}

}  // namespace common_url_and_map_key_test

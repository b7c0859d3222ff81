#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/ValueCoding.h"

namespace value_coding_test {

using platform::Date;
using platform::Value;
using platform::ValueCoding;

Value sample() {
    Value deep = Value::list({"bottom"});
    for (int i = 0; i < 40; ++i) deep = Value::list({deep, i});
    return Value::dictionary({
        {"int", 1},
        {"real", 1.0},
        {"bool", true},
        {"zero", false},
        {"min", Value(std::numeric_limits<std::int64_t>::min())},
        {"max", Value(std::numeric_limits<std::int64_t>::max())},
        {"tiny", 5e-324},
        {"negzero", -0.0},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"text", "caf\u00e9 \xF0\x9F\x94\xA7 with \"quotes\"\n"},
        {"nul", std::string("a\0b", 3)},
        {"bytes", Value(Value::Bytes{0, 1, 0xff, 0x80, 0})},
        {"date", Value(Date(736000000.123456))},
        {"null", Value()},
        {"emptyText", ""},
        {"emptyBytes", Value(Value::Bytes{})},
        {"emptyList", Value::list({})},
        {"emptyDictionary", Value(Value::Dictionary{})},
        {"\u00fcnits", Value::list({Value::dictionary({{"kg", 2.5}}), Value::list({Value(), 3})})},
        {"deep", deep},
    });
}

TEST(ValueCodingFormat, EveryKindSurvivesExactly) {
    const Value original = sample();
    const auto decoded = ValueCoding::decode(ValueCoding::encode(original));
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription();
    // Equality is kind-exact, so 1 and 1.0 and bytes and dates keep their kinds.
    EXPECT_TRUE(*decoded == original);
    EXPECT_TRUE((*decoded)["int"].isInteger());
    EXPECT_TRUE((*decoded)["real"].isReal());
    EXPECT_TRUE(std::signbit(*(*decoded)["negzero"].asReal()));
    EXPECT_EQ((*decoded)["date"].asDate(), Date(736000000.123456));
    EXPECT_EQ((*decoded)["nul"].stringPtr()->size(), 3u);
}

TEST(ValueCodingFormat, LayoutIsStable) {
    // Stored files and columns depend on this layout; changing it needs a new version byte.
    const Value::Bytes expected = {'C', 'V', 'a', 'l', 1, 9, 2, 1, 'a', 3, 3, 1, 'b', 8, 2, 5, 1, 'x', 0};
    EXPECT_EQ(ValueCoding::encode(Value::dictionary({{"a", -2}, {"b", Value::list({"x", Value()})}})), expected);
}

TEST(ValueCodingFormat, EveryTruncationIsRefused) {
    const auto full = ValueCoding::encode(sample());
    for (std::size_t n = 0; n < full.size(); ++n) {
        // An exact-size copy, so reading past its end is an address-sanitizer fault.
        const Value::Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const auto result = ValueCoding::decode(prefix);
        ASSERT_FALSE(result.ok()) << "prefix of " << n << " bytes decoded";
        EXPECT_EQ(result.error().domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(result.error().code(), 4864);
    }
}

struct GarbageCase {
    const char* name;
    Value::Bytes bytes;
};

TEST(ValueCodingFormat, MalformedInputIsRefused) {
    std::vector<GarbageCase> cases = {
        {"empty", {}},
        {"wrong magic", {'C', 'V', 'a', 'x', 1, 0}},
        {"future version", {'C', 'V', 'a', 'l', 2, 0}},
        {"unknown tag", {'C', 'V', 'a', 'l', 1, 0x42}},
        {"trailing byte", {'C', 'V', 'a', 'l', 1, 0, 0}},
        {"string longer than data", {'C', 'V', 'a', 'l', 1, 5, 0xff, 0xff, 0xff, 0xff, 0x0f, 'a'}},
        {"list count beyond data", {'C', 'V', 'a', 'l', 1, 8, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {"overlong varint", {'C', 'V', 'a', 'l', 1, 3, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 1}},
        {"varint beyond 64 bits", {'C', 'V', 'a', 'l', 1, 3, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x02}},
        {"keys out of order", {'C', 'V', 'a', 'l', 1, 9, 2, 1, 'b', 0, 1, 'a', 0}},
        {"duplicate keys", {'C', 'V', 'a', 'l', 1, 9, 2, 1, 'a', 0, 1, 'a', 0}},
    };
    Value::Bytes tooDeep = {'C', 'V', 'a', 'l', 1};
    tooDeep.insert(tooDeep.end(), 100000, 8);  // lists of one list each, far beyond the limit
    cases.push_back({"nesting beyond the limit", tooDeep});
    for (const auto& c : cases) {
        const auto result = ValueCoding::decode(c.bytes);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().code(), 4864) << c.name;
        EXPECT_TRUE(result.error().userInfo().count("NSDebugDescription")) << c.name;
    }
}

TEST(ValueCodingFormat, NestingAtTheLimitDecodes) {
    Value v = Value::list({});
    for (int i = 1; i < ValueCoding::kMaxDepth; ++i) v = Value::list({v});
    const auto result = ValueCoding::decode(ValueCoding::encode(v));
    ASSERT_TRUE(result.ok()) << result.error().localizedDescription();
    EXPECT_TRUE(*result == v);
}

TEST(ValueCodingFormat, CorruptedBytesNeverCrash) {
    const auto full = ValueCoding::encode(sample());
    std::uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        auto bytes = full;
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int f = 0; f < flips; ++f) bytes[5 + next() % (bytes.size() - 5)] = static_cast<std::uint8_t>(next() >> 24);
        const auto result = ValueCoding::decode(bytes);
        if (!result.ok()) ++refused;
    }
    // Most random damage is caught by lengths, tags and key order; none of it may crash.
    EXPECT_GT(refused, 0);
}

}  // namespace value_coding_test

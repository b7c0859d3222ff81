#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/Value.h"

namespace value_test {

using platform::Date;
using platform::Value;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct IntCase {
    Value value;
    std::int64_t expected;
};

TEST(ValueLenient, IntValueReadsLeadingDigitsAndTruncates) {
    const IntCase cases[] = {
        {"12abc", 12}, {" 42", 42}, {"\n\t-7x", -7}, {"+5", 5}, {"abc", 0}, {"", 0}, {"3.9", 3},
        {"1e3", 1}, {"0x1A", 0}, {"- 3", 0}, {"99999999999999999999", kMax}, {"-99999999999999999999", kMin},
        {"-9223372036854775808", kMin}, {3.9, 3}, {-3.9, -3}, {1e30, kMax}, {-1e30, kMin}, {kNaN, 0},
        {true, 1}, {false, 0}, {Value(kMax), kMax}, {Value(), 0}, {Value::list({1}), 0},
        {Value(Date(5)), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.intValue(), c.expected) << c.value.describe();
}

struct DoubleCase {
    Value value;
    double expected;
};

TEST(ValueLenient, DoubleValueReadsLeadingDecimalNumber) {
    const DoubleCase cases[] = {
        {"3.25abc", 3.25}, {" 1e3", 1000}, {".5", 0.5}, {"-0.5", -0.5}, {"1e", 1}, {"1e+", 1},
        {"2E-2x", 0.02}, {"abc", 0}, {".", 0}, {"0x10", 0}, {"inf", 0}, {"", 0},
        {7, 7}, {true, 1}, {Value(), 0}, {0.1, 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.doubleValue(), c.expected) << c.value.describe();
}

struct BoolCase {
    Value value;
    bool expected;
};

TEST(ValueLenient, BoolValueAsTextAndNumbersAnswerIt) {
    const BoolCase cases[] = {
        {"Y", true}, {"y", true}, {"T", true}, {"t", true}, {"yes", true}, {"true", true}, {"1", true},
        {"-1", true}, {"007", true}, {"+0009", true}, {"  9", true}, {"0", false}, {"no", false},
        {"false", false}, {"", false}, {"abc", false}, {"00", false}, {"0.5", false}, {"N", false},
        {"  x", false}, {0, false}, {2, true}, {-1, true}, {0.5, true}, {0.0, false}, {kNaN, false},
        {true, true}, {false, false}, {Value(), false}, {Value::dictionary({{"a", 1}}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.boolValue(), c.expected) << c.value.describe();
}

struct TextCase {
    Value value;
    const char* expected;
};

TEST(ValueLenient, StringValueWritesNumbersAsThePhoneDoes) {
    const TextCase cases[] = {
        {0.1, "0.1"}, {3.0, "3"}, {-2.5, "-2.5"}, {1e20, "1e+20"}, {1e16, "10000000000000000"},
        {1e17, "1e+17"}, {1.5e300, "1.5e+300"}, {0.0001, "0.0001"}, {0.00001, "1e-05"},
        {1.0 / 3.0, "0.3333333333333333"}, {123456789.125, "123456789.125"}, {0.1 + 0.2, "0.30000000000000004"},
        {5e-324, "5e-324"}, {-0.0, "-0"}, {0.0, "0"}, {kNaN, "nan"},
        {std::numeric_limits<double>::infinity(), "inf"}, {true, "1"}, {false, "0"}, {-42, "-42"},
        {Value(kMin), "-9223372036854775808"}, {"text", "text"}, {Value(), ""}, {Value::list({1}), ""},
        {Value(Date(0)), "2001-01-01 00:00:00 +0000"}, {Value(Date(-1.5)), "2000-12-31 23:59:58 +0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.stringValue(), c.expected) << c.value.describe();
}

TEST(ValueStrict, NumbersStandInOnlyWhenExact) {
    EXPECT_EQ(Value(1).asBool(), true);
    EXPECT_EQ(Value(0.0).asBool(), false);
    EXPECT_EQ(Value(2).asBool(), std::nullopt);
    EXPECT_EQ(Value(true).asInteger(), 1);
    EXPECT_EQ(Value(3.0).asInteger(), 3);
    EXPECT_EQ(Value(3.5).asInteger(), std::nullopt);
    EXPECT_EQ(Value(1e19).asInteger(), std::nullopt);
    EXPECT_EQ(Value(-9223372036854775808.0).asInteger(), kMin);
    EXPECT_EQ(Value(kNaN).asInteger(), std::nullopt);
    EXPECT_EQ(Value(7).asReal(), 7.0);
    EXPECT_EQ(Value((std::int64_t{1} << 53) + 1).asReal(), std::nullopt);
    EXPECT_EQ(Value(kMax).asReal(), std::nullopt);
    EXPECT_EQ(Value(false).asReal(), 0.0);
}

TEST(ValueStrict, OtherKindsNeverConvert) {
    const Value text("12");
    EXPECT_EQ(text.asInteger(), std::nullopt);
    EXPECT_EQ(text.asBool(), std::nullopt);
    EXPECT_EQ(Value(12).asString(), std::nullopt);
    EXPECT_EQ(Value("x").asBytes(), std::nullopt);
    EXPECT_EQ(Value(5.0).asDate(), std::nullopt);
    EXPECT_EQ(Value(Date(5)).asReal(), std::nullopt);
    EXPECT_EQ(Value(Value::Bytes{1, 2}).asBytes(), (Value::Bytes{1, 2}));
    EXPECT_EQ(Value(Date(5)).asDate(), Date(5));
    EXPECT_EQ(Value(std::optional<int>()).kind(), Value::Kind::Null);
    EXPECT_EQ(Value(std::optional<int>(4)).asInteger(), 4);
}

TEST(ValueAccess, MissesAnswerTheSharedNull) {
    const Value v = Value::dictionary({{"list", Value::list({1, "two"})}, {"n", 5}});
    EXPECT_EQ(&v["absent"], &Value::null());
    EXPECT_TRUE(v["list"][1] == Value("two"));
    EXPECT_TRUE(v["list"][2].isNull());
    EXPECT_TRUE(v["list"][-1].isNull());
    EXPECT_TRUE(v["n"]["deeper"][0]["still"].isNull());
    EXPECT_TRUE(v[0].isNull());
    EXPECT_TRUE(v.contains("n"));
    EXPECT_FALSE(v.contains("absent"));
    EXPECT_FALSE(v["list"].contains("0"));
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v["list"].size(), 2u);
    EXPECT_EQ(v["n"].size(), 0u);
    EXPECT_TRUE(Value::null().isNull());
}

TEST(ValueAccess, SetAndPushBackGrowNullAndIgnoreOtherKinds) {
    Value dictionary;
    dictionary.set("b", 2).set("a", 1).set("b", 3);
    EXPECT_TRUE(dictionary == Value::dictionary({{"a", 1}, {"b", 3}}));
    EXPECT_TRUE(dictionary.erase("a"));
    EXPECT_FALSE(dictionary.erase("a"));
    EXPECT_EQ(dictionary.size(), 1u);

    Value list;
    list.push_back(1);
    list.push_back("x");
    EXPECT_TRUE(list == Value::list({1, "x"}));
    list.set("k", 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(list.erase("k"));

    Value number(5);
    number.set("k", 1);
    number.push_back(2);
    EXPECT_TRUE(number == Value(5));
    dictionary.push_back(9);
    EXPECT_EQ(dictionary.size(), 1u);
}

TEST(ValueEquality, KindsMustMatchAndNaNEqualsItself) {
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value(1) == Value(true));
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_FALSE(Value() == Value(0));
    EXPECT_TRUE(Value(kNaN) == Value(kNaN));
    EXPECT_TRUE(Value(0.0) == Value(-0.0));
    EXPECT_TRUE(Value::list({Value::dictionary({{"a", kNaN}})}) == Value::list({Value::dictionary({{"a", kNaN}})}));
    EXPECT_TRUE(Value::list({1, 2}) != Value::list({2, 1}));
    EXPECT_TRUE(Value(Date(1)) != Value(Date(2)));
}

TEST(ValueDescribe, NestedDescriptionIsDeterministic) {
    const Value v = Value::dictionary({
        {"name", "Pump 7"},
        {"codes", Value::list({1, 2.5, true})},
        {"blob", Value(Value::Bytes{0x0a, 0xff})},
        {"at", Value(Date(0))},
        {"none", Value()},
        {"empty", Value::list({})},
        {"plain", "word"},
    });
    EXPECT_EQ(v.describe(),
              "{\n"
              "    at = 2001-01-01 00:00:00 +0000;\n"
              "    blob = {length = 2, bytes = 0x0aff};\n"
              "    codes = (\n"
              "        1,\n"
              "        2.5,\n"
              "        1\n"
              "    );\n"
              "    empty = (\n"
              "    );\n"
              "    name = \"Pump 7\";\n"
              "    none = <null>;\n"
              "    plain = word;\n"
              "}");
}

}  // namespace value_test

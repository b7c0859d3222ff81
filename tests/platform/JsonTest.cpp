#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "platform/Json.h"

namespace json_test {

using platform::Date;
using platform::Value;
namespace json = platform::json;

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(CORVANTA_FIXTURES_DIR) + "/json/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value behind the fixtures: nested containers, empty ones, escapes, a non-ASCII
// character, keys whose byte order differs from a case-blind order.
Value record() {
    return Value::dictionary({
        {"\u00fcnits", "kg"},
        {"z", "last ascii"},
        {"ratio", 0.1},
        {"note", "a/b \"quoted\"\nnext line caf\u00e9"},
        {"missing", Value()},
        {"details", Value::dictionary({
                        {"none", Value::list({})},
                        {"items", Value::list({1, 2.5, "x", Value::list({false})})},
                        {"empty", Value(Value::Dictionary{})},
                    })},
        {"count", -42},
        {"active", true},
        {"Zeta", 3.0},
    });
}

TEST(JsonWrite, PrettySortedMatchesThePhoneByteForByte) {
    const auto text = json::write(record(), {.prettyPrinted = true, .sortedKeys = true});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, fixture("pretty-sorted.json"));
}

TEST(JsonWrite, CompactHasNoWhiteSpace) {
    const auto text = json::write(record(), {.sortedKeys = true});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, fixture("compact-sorted.json"));
    EXPECT_EQ(json::write(Value::dictionary({{"a", 1}, {"b", Value::list({1, 2})}})), "{\"a\":1,\"b\":[1,2]}");
}

struct WriteCase {
    Value value;
    json::WriteOptions options;
    const char* expected;
};

TEST(JsonWrite, ScalarsEscapesAndEmptyContainers) {
    const json::WriteOptions fragment{.fragmentsAllowed = true};
    const WriteCase cases[] = {
        {Value::list({}), {}, "[]"},
        {Value(Value::Dictionary{}), {}, "{}"},
        {Value::list({}), {.prettyPrinted = true}, "[\n\n]"},
        {Value(Value::Dictionary{}), {.prettyPrinted = true}, "{\n\n}"},
        {Value::list({Value::list({})}), {.prettyPrinted = true}, "[\n  [\n\n  ]\n]"},
        {Value::list({"a/b"}), {}, "[\"a\\/b\"]"},
        {Value::list({"a/b"}), {.withoutEscapingSlashes = true}, "[\"a/b\"]"},
        {Value::list({"\b\f\n\r\t\x01\x1f\x7f\\\""}), {}, "[\"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\\\\\\\"\"]"},
        {Value::list({std::string("nul\0!", 5)}), {}, "[\"nul\\u0000!\"]"},
        {Value::list({"\u00e9\u20ac\xF0\x9F\x94\xA7\u2028"}), {}, "[\"\u00e9\u20ac\xF0\x9F\x94\xA7\u2028\"]"},
        {3.0, fragment, "3"},
        {0.1, fragment, "0.1"},
        {-0.5, fragment, "-0.5"},
        {1e20, fragment, "1e+20"},
        {1e-7, fragment, "1e-07"},
        {0.1 + 0.2, fragment, "0.30000000000000004"},
        {Value(std::numeric_limits<std::int64_t>::min()), fragment, "-9223372036854775808"},
        {true, fragment, "true"},
        {false, fragment, "false"},
        {Value(), fragment, "null"},
        {"s", fragment, "\"s\""},
    };
    for (const auto& c : cases) {
        const auto text = json::write(c.value, c.options);
        ASSERT_TRUE(text) << c.value.describe();
        EXPECT_EQ(*text, c.expected) << c.value.describe();
    }
}

TEST(JsonWrite, RefusesWhatJsonCannotHold) {
    const Value refused[] = {
        Value::list({Value(Value::Bytes{1})}),
        Value::list({Value(Date(0))}),
        Value::dictionary({{"deep", Value::list({std::numeric_limits<double>::quiet_NaN()})}}),
        Value::list({std::numeric_limits<double>::infinity()}),
        Value::list({"bad \xff utf-8"}),
        Value::dictionary({{"\xc3", 1}}),
    };
    for (const auto& v : refused) {
        EXPECT_FALSE(json::write(v)) << v.describe();
        EXPECT_FALSE(json::isValidJSONObject(v)) << v.describe();
    }
    // Top-level scalars only as fragments.
    EXPECT_FALSE(json::write(Value(1)));
    EXPECT_FALSE(json::write(Value("s")));
    EXPECT_FALSE(json::isValidJSONObject(Value(1)));
    EXPECT_TRUE(json::isValidJSONObject(record()));
    EXPECT_EQ(json::writeData(Value::list({1})), (Value::Bytes{'[', '1', ']'}));
}

TEST(JsonRoundTrip, EveryJsonKindSurvives) {
    // An integral real is written without ".0" and so reads back as an integer, as on the phone.
    const auto integral = json::read(*json::write(Value::list({3.0})));
    ASSERT_TRUE(integral.ok());
    EXPECT_TRUE((*integral)[0] == Value(3));

    Value withoutIntegralReals = record();
    withoutIntegralReals.set("Zeta", 3);
    const Value v = Value::dictionary({
        {"record", withoutIntegralReals},
        {"limits", Value::list({Value(std::numeric_limits<std::int64_t>::max()),
                                Value(std::numeric_limits<std::int64_t>::min()), 1.7976931348623157e308, 5e-324,
                                -0.1, 123456.789, 1e20, 1e-7, 2.5})},
        {"text", Value::list({"", "\x01\x1f", "\xF0\x9F\x94\xA7 / \\ \"", std::string("\0", 1)})},
        {"nested", Value::list({Value::list({Value::list({})}), Value::dictionary({{"", Value()}})})},
    });
    for (const bool pretty : {false, true}) {
        for (const bool slashes : {false, true}) {
            const auto text = json::write(v, {.prettyPrinted = pretty, .withoutEscapingSlashes = slashes});
            ASSERT_TRUE(text);
            const auto back = json::read(*text);
            ASSERT_TRUE(back.ok()) << back.error().localizedDescription();
            EXPECT_TRUE(*back == v) << *text;
        }
    }
}

struct NumberCase {
    const char* text;
    Value expected;
};

TEST(JsonRead, IntegersFittingInt64StayIntegers) {
    const NumberCase cases[] = {
        {"[1]", 1},
        {"[-0]", 0},
        {"[1.0]", 1.0},
        {"[1e2]", 100.0},
        {"[1E-2]", 0.01},
        {"[-2.5e+1]", -25.0},
        {"[9223372036854775807]", Value(std::numeric_limits<std::int64_t>::max())},
        {"[-9223372036854775808]", Value(std::numeric_limits<std::int64_t>::min())},
        {"[9223372036854775808]", 9223372036854775808.0},
        {"[123456789012345678901234567890]", 1.2345678901234568e29},
        {"[1e-400]", 0.0},
    };
    for (const auto& c : cases) {
        const auto result = json::read(c.text);
        ASSERT_TRUE(result.ok()) << c.text;
        EXPECT_TRUE((*result)[0] == c.expected) << c.text << " read as " << (*result)[0].describe();
    }
}

TEST(JsonRead, StringsEscapesAndDuplicateKeys) {
    const auto result = json::read(
        "\xEF\xBB\xBF {\"a\":\"\\u00e9\\ud83d\\ude00\\/\\\\\\\"\\b\\f\\n\\r\\t\\u0000\", \"caf\u00e9\":1, \"a2\":[] ,"
        " \"d\":1, \"d\":2}\r\n");
    ASSERT_TRUE(result.ok()) << result.error().userInfo().at("NSDebugDescription").stringValue();
    EXPECT_EQ((*result)["a"].stringValue(), std::string("\u00e9\xF0\x9F\x98\x80/\\\"\b\f\n\r\t\0", 15));
    EXPECT_EQ((*result)["caf\u00e9"].intValue(), 1);
    EXPECT_TRUE((*result)["a2"].isList());
    EXPECT_EQ((*result)["d"].intValue(), 2);
}

TEST(JsonRead, FragmentsOnlyWhenAllowed) {
    const char* fragments[] = {"5", " \"s\" ", "null", "true", "-1.5"};
    for (const char* text : fragments) {
        const auto refused = json::read(text);
        ASSERT_FALSE(refused.ok()) << text;
        EXPECT_EQ(refused.error().code(), 3840);
        const auto allowed = json::read(text, {.fragmentsAllowed = true});
        EXPECT_TRUE(allowed.ok()) << text;
    }
    EXPECT_TRUE(*json::read(" \"s\" ", {.fragmentsAllowed = true}) == Value("s"));
    EXPECT_TRUE(json::read("[5]").ok());
}

TEST(JsonRead, MalformedTextAnswersError3840) {
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        "", "   ", "[1,]", "[,1]", "{\"a\" 1}", "{\"a\":1,}", "{a:1}", "{'a':1}", "[1 2]", "[01]", "[1.]", "[.5]",
        "[-]", "[1e]", "[+1]", "[\"abc", "[\"\\x\"]", "[\"\\u12\"]", "[\"\\ud800\"]", "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]", "[tru]", "[nul]", "[1] x", "[1][2]", "[\"a\tb\"]", "[\"\xff\"]",
        "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[1e999]", "[NaN]", "[Infinity]", "{\"a\":1", "[1 // c\n]",
        "{1:2}", tooDeep,
    };
    for (const auto& text : cases) {
        const auto result = json::read(text);
        ASSERT_FALSE(result.ok()) << text.substr(0, 40);
        EXPECT_EQ(result.error().domain(), "NSCocoaErrorDomain");
        EXPECT_EQ(result.error().code(), 3840);
        EXPECT_EQ(result.error().localizedDescription(),
                  "The data couldn\u2019t be read because it isn\u2019t in the correct format.");
        EXPECT_FALSE(result.error().userInfo().at("NSDebugDescription").stringValue().empty());
    }
}

TEST(JsonRead, ErrorNamesThePlaceOfTheFault) {
    const auto result = json::read("{\n  \"a\": 1,\n  \"b\": tru\n}");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().userInfo().at("NSDebugDescription").stringValue(),
              "Invalid value around line 3, column 8.");
    const auto bytes = json::read(Value::Bytes{'[', '1', ']'});
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(*bytes == Value::list({1}));
}

}  // namespace json_test

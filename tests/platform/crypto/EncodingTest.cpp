#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"

namespace encoding_test {

using platform::Value;
using platform::crypto::Base64;
using platform::crypto::Hex;

Value::Bytes bytesOf(std::string_view text) { return Value::Bytes(text.begin(), text.end()); }

TEST(CryptoBase64, MatchesRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64::decode(encoded), bytesOf(plain));
    }
    // Every byte value and both high alphabet characters survive a round trip.
    Value::Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    const std::string text = Base64::encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::decode(text), all);
}

TEST(CryptoBase64, BreaksLinesAsAsked) {
    struct Case {
        std::size_t bytes;
        Base64::LineLength length;
        bool cr;
        bool lf;
        std::size_t lineLength;
        std::string ending;
        std::size_t lines;
    };
    const Case cases[] = {
        {48, Base64::LineLength::Length64, false, false, 64, "\r\n", 1},  // exactly one full line
        {49, Base64::LineLength::Length64, false, false, 64, "\r\n", 2},
        {200, Base64::LineLength::Length64, true, true, 64, "\r\n", 5},
        {57, Base64::LineLength::Length76, false, false, 76, "\r\n", 1},
        {58, Base64::LineLength::Length76, false, true, 76, "\n", 2},
        {300, Base64::LineLength::Length76, true, false, 76, "\r", 6},
        {0, Base64::LineLength::Length64, false, false, 64, "\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, lines of " + std::to_string(c.lineLength));
        Value::Bytes data(c.bytes);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31);
        const std::string text = Base64::encode(data, {c.length, c.cr, c.lf});

        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(c.ending, start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + c.ending.size();
        }
        ASSERT_EQ(lines.size(), c.lines) << text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos);
            if (i + 1 < lines.size()) EXPECT_EQ(lines[i].size(), c.lineLength);
            else EXPECT_LE(lines[i].size(), c.lineLength);
        }
        // No ending after the last line; the unbroken text is the plain encoding.
        std::string joined;
        for (const auto& line : lines) joined += line;
        EXPECT_EQ(joined, Base64::encode(data));

        EXPECT_EQ(Base64::decode(text, {.ignoreUnknownCharacters = true}), data);
        if (c.lines > 1) {
            EXPECT_EQ(Base64::decode(text), std::nullopt);
        }
    }
}

TEST(CryptoBase64, DecodingIsStrictUnlessToldToSkipUnknownCharacters) {
    struct Case {
        const char* text;
        std::optional<std::string> strict;
        std::optional<std::string> tolerant;
    };
    const Case cases[] = {
        {"Zm9vYmFy", "foobar", "foobar"},
        {"Zm9v\r\nYmFy", std::nullopt, "foobar"},
        {" Zm9v YmE= \n", std::nullopt, "fooba"},
        {"Zm9v*YmFy", std::nullopt, "foobar"},
        {"Zm9vYmFy-_", std::nullopt, "foobar"},  // URL-safe letters are not of this alphabet
        {"Zm9", std::nullopt, std::nullopt},     // unpadded
        {"Zm9vYmF", std::nullopt, std::nullopt},
        {"Zg=", std::nullopt, std::nullopt},
        {"Z===", std::nullopt, std::nullopt},
        {"Zm9v=", std::nullopt, std::nullopt},
        {"Zg==Zm9v", std::nullopt, std::nullopt},  // padding in the middle
        {"=Zm9", std::nullopt, std::nullopt},
        {"Zg= =", std::nullopt, "f"},
        {"", "", ""},
        {"\r\n", std::nullopt, ""},
    };
    auto asText = [](const std::optional<Value::Bytes>& bytes) -> std::optional<std::string> {
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(asText(Base64::decode(c.text)), c.strict);
        EXPECT_EQ(asText(Base64::decode(c.text, {.ignoreUnknownCharacters = true})), c.tolerant);
    }
}

TEST(CryptoHex, EncodesAndDecodesBothCases) {
    const Value::Bytes bytes = {0x00, 0x0f, 0xa5, 0xff, 0x10};
    EXPECT_EQ(Hex::encode(bytes), "000fa5ff10");
    EXPECT_EQ(Hex::encode(bytes, Hex::Case::Upper), "000FA5FF10");
    EXPECT_EQ(Hex::encode(Value::Bytes{}), "");
    EXPECT_EQ(Hex::decode("000fa5ff10"), bytes);
    EXPECT_EQ(Hex::decode("000FA5fF10"), bytes);
    EXPECT_EQ(Hex::decode(""), Value::Bytes{});
    for (const char* bad : {"0", "abc", "0g", "0x0f", " 0f", "0f "}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Hex::decode(bad), std::nullopt);
    }
}

}  // namespace encoding_test

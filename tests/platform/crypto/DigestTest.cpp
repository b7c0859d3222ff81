#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"

namespace digest_test {

using platform::Value;
using platform::crypto::Digest;
using platform::crypto::Hex;

TEST(CryptoDigest, Md5MatchesRfc1321Suite) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input.substr(0, 30));
        EXPECT_EQ(Digest::md5Hex(input), expected);
        EXPECT_EQ(Digest::md5(input), Hex::decode(expected).value());
    }
}

TEST(CryptoDigest, Sha256MatchesFips180Examples) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input.substr(0, 30));
        EXPECT_EQ(Digest::sha256Hex(input), expected);
        EXPECT_EQ(Digest::sha256(input).size(), 32u);
    }
}

TEST(CryptoDigest, DigestsEveryByteOfBinaryInput) {
    // A zero byte inside the input is data, not an end marker.
    const Value::Bytes withZero = {'a', 'b', 0, 'c'};
    EXPECT_NE(Digest::md5Hex(withZero), Digest::md5Hex(std::string_view("ab")));
    EXPECT_EQ(Digest::md5Hex(withZero), Digest::md5Hex(std::string_view("ab\0c", 4)));
    EXPECT_EQ(Digest::compute(Digest::Algorithm::SHA256, withZero), Digest::sha256(withZero));
    // Text goes in as its UTF-8 bytes.
    EXPECT_EQ(Digest::md5Hex(std::string_view("\xC3\xA9")), Digest::md5Hex(Value::Bytes{0xC3, 0xA9}));
}

}  // namespace digest_test

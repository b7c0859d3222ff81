// The two AES-128 groups: ECB with PKCS#7 (stored offline passwords) and CBC with a zero
// vector that keeps the padding on decryption.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/base/AesCrypt.h"
#include "platform/crypto/Hex.h"

namespace aes_crypt_test {

using corvanta::AesCrypt;
using platform::Value;
using platform::crypto::Hex;

Value::Bytes bytes(const std::string& text) { return Value::Bytes(text.begin(), text.end()); }
std::string hex(const std::optional<Value::Bytes>& data) { return data ? Hex::encode(*data) : "(none)"; }

// Vectors made with an independent AES implementation under the zero-filled key block.
TEST(AesCrypt, EcbMatchesKnownVectorsAndReadsBack) {
    struct Case {
        const char* name;
        std::string key;
        std::string plain;
        std::string cipher;
    };
    const Case cases[] = {
        {"short key is zero-filled", "abcde", "password123", "41511fc01fee3f787e08cc29c84ed2c3"},
        {"nothing gives one padding block", "abcde", "", "38afd07aa58db68944af1a846f1e1169"},
        {"over-long key uses its first 16 bytes", "0123456789abcdefXYZ", "password123",
         "36e65fdc176e76cb67db3c09ff940135"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = bytes(c.plain);
        const auto cipher = AesCrypt::AES128EncryptedDataWithKey(plain, c.key);
        EXPECT_EQ(hex(cipher), c.cipher);
        // A vector text changes nothing in ECB.
        EXPECT_EQ(hex(AesCrypt::AES128EncryptedDataWithKey(plain, c.key, std::string_view("any vector"))), c.cipher);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(AesCrypt::AES128DecryptedDataWithKey(*cipher, c.key), plain);
        EXPECT_EQ(AesCrypt::AES128DecryptedDataWithKey(*cipher, c.key, std::string_view("other")), plain);
    }
    EXPECT_EQ(hex(AesCrypt::AES128EncryptedDataWithKey(bytes("password123"), "0123456789abcdef")),
              "36e65fdc176e76cb67db3c09ff940135");
}

TEST(AesCrypt, EcbSizesEqualBlocksAndFailures) {
    const auto sixteen = bytes("0123456789ABCDEF");
    const auto doubled = bytes("0123456789ABCDEF0123456789ABCDEF");
    const auto one = AesCrypt::AES128EncryptedDataWithKey(sixteen, "key");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 32u);
    const auto two = AesCrypt::AES128EncryptedDataWithKey(doubled, "key");
    ASSERT_TRUE(two);
    EXPECT_TRUE(std::equal(two->begin(), two->begin() + 16, two->begin() + 16));

    // Another key: never the plain bytes back.
    const auto other = AesCrypt::AES128DecryptedDataWithKey(*one, "yek");
    EXPECT_TRUE(!other || *other != sixteen);
    EXPECT_FALSE(AesCrypt::AES128DecryptedDataWithKey(Value::Bytes(15, 1), "key"));
    EXPECT_FALSE(AesCrypt::AES128Operation(7, sixteen, "key", std::nullopt));
    EXPECT_EQ(AesCrypt::AES128Operation(AesCrypt::kEncrypt, sixteen, "key", std::nullopt), one);
}

TEST(AesCrypt, CbcUsesZeroVectorAndDecryptionKeepsPadding) {
    const auto plain = bytes("Service call 42!Service call 42!");
    const auto cipher = AesCrypt::AES128EncryptWithKey("abcde", plain);
    EXPECT_EQ(hex(cipher),
              "d242eb4427db3ab13ede26038b8a7c17cdc4894c3c6d3bdedd9476c25f41db84"
              "1a05af427596023dab6a2c3e63652b0e");
    ASSERT_TRUE(cipher);

    auto expected = plain;
    expected.insert(expected.end(), 16, 16);
    EXPECT_EQ(AesCrypt::AES128DecryptWithKey("abcde", *cipher), expected);

    // Short texts keep their 1 to 15 padding bytes too.
    for (std::size_t length : {1u, 11u, 15u}) {
        SCOPED_TRACE(length);
        const Value::Bytes text(length, 'x');
        const auto sealed = AesCrypt::AES128EncryptWithKey("k", text);
        ASSERT_TRUE(sealed);
        const auto opened = AesCrypt::AES128DecryptWithKey("k", *sealed);
        ASSERT_TRUE(opened);
        ASSERT_EQ(opened->size(), 16u);
        EXPECT_TRUE(std::equal(text.begin(), text.end(), opened->begin()));
        for (std::size_t i = length; i < 16; ++i) EXPECT_EQ((*opened)[i], 16 - length);
    }
    EXPECT_FALSE(AesCrypt::AES128DecryptWithKey("abcde", Value::Bytes(15, 1)));
}

}  // namespace aes_crypt_test

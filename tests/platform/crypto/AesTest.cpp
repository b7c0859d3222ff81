#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Hex.h"

namespace aes_test {

using platform::Value;
using platform::crypto::Aes;
using platform::crypto::Hex;

Value::Bytes hex(const std::string& text) { return Hex::decode(text).value(); }

// NIST SP 800-38A, appendix F.1 (ECB) and F.2 (CBC): four blocks under each key length.
const std::string kPlain =
    "6bc1bee22e409f96e93d7e117393172a" "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef" "f69f2445df4f9b17ad2b417be66c3710";
const std::string kIv = "000102030405060708090a0b0c0d0e0f";
const std::string kKey128 = "2b7e151628aed2a6abf7158809cf4f3c";
const std::string kKey192 = "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b";
const std::string kKey256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";

struct KnownAnswer {
    const char* name;
    Aes::Mode mode;
    std::string key;
    std::string cipher;
};

const KnownAnswer kKnownAnswers[] = {
    {"ECB-AES128", Aes::Mode::ECB, kKey128,
     "3ad77bb40d7a3660a89ecaf32466ef97" "f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed030688" "7b0c785e27e8ad3f8223207104725dd4"},
    {"ECB-AES192", Aes::Mode::ECB, kKey192,
     "bd334f1d6e45f25ff712a214571fa5cc" "974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e" "9a4b41ba738d6c72fb16691603c18e0e"},
    {"ECB-AES256", Aes::Mode::ECB, kKey256,
     "f3eed1bdb5d2a03c064b5a7e3db181f8" "591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d" "23304b7a39f9f3ff067d8d8f9e24ecc7"},
    {"CBC-AES128", Aes::Mode::CBC, kKey128,
     "7649abac8119b246cee98e9b12e9197d" "5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e22229516" "3ff1caa1681fac09120eca307586e1a7"},
    {"CBC-AES192", Aes::Mode::CBC, kKey192,
     "4f021db243bc633d7178183a9fa071e8" "b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e0" "08b0e27988598881d920a9e64f5615cd"},
    {"CBC-AES256", Aes::Mode::CBC, kKey256,
     "f58c4c04d6e5f1ba779eabfb5f7bfbd6" "9cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461" "b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(CryptoAes, MatchesNistVectorsBothWays) {
    for (const KnownAnswer& vector : kKnownAnswers) {
        SCOPED_TRACE(vector.name);
        const auto key = hex(vector.key);
        const auto iv = hex(kIv);
        auto encrypted = Aes::encrypt(hex(kPlain), key, vector.mode, Aes::Padding::None, iv);
        ASSERT_TRUE(encrypted.ok()) << encrypted.error().localizedDescription();
        EXPECT_EQ(Hex::encode(*encrypted), vector.cipher);
        auto decrypted = Aes::decrypt(hex(vector.cipher), key, vector.mode, Aes::Padding::None, iv);
        ASSERT_TRUE(decrypted.ok());
        EXPECT_EQ(Hex::encode(*decrypted), kPlain);

        // With padding the same blocks come first, then one whole block of padding.
        auto padded = Aes::encrypt(hex(kPlain), key, vector.mode, Aes::Padding::PKCS7, iv);
        ASSERT_TRUE(padded.ok());
        ASSERT_EQ(padded->size(), 80u);
        EXPECT_EQ(Hex::encode(*padded).substr(0, 128), vector.cipher);
        auto unpadded = Aes::decrypt(*padded, key, vector.mode, Aes::Padding::PKCS7, iv);
        ASSERT_TRUE(unpadded.ok());
        EXPECT_EQ(Hex::encode(*unpadded), kPlain);
    }
}

TEST(CryptoAes, PaddingRoundTripsAtBlockBoundaries) {
    const std::vector<Value::Bytes> keys = {hex(kKey128), hex(kKey192), hex(kKey256)};
    for (const auto mode : {Aes::Mode::ECB, Aes::Mode::CBC}) {
        for (const auto& key : keys) {
            for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u}) {
                SCOPED_TRACE("mode " + std::to_string(int(mode)) + " key " + std::to_string(key.size()) +
                             " length " + std::to_string(length));
                Value::Bytes plain(length);
                for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
                auto encrypted = Aes::encrypt(plain, key, mode);
                ASSERT_TRUE(encrypted.ok());
                EXPECT_EQ(encrypted->size(), (length / 16 + 1) * 16);
                auto decrypted = Aes::decrypt(*encrypted, key, mode);
                ASSERT_TRUE(decrypted.ok());
                EXPECT_EQ(*decrypted, plain);

                // Decrypting without removing padding shows the padding: n bytes of value n.
                auto raw = Aes::decrypt(*encrypted, key, mode, Aes::Padding::None);
                ASSERT_TRUE(raw.ok());
                ASSERT_EQ(raw->size(), encrypted->size());
                const std::uint8_t pad = static_cast<std::uint8_t>(16 - length % 16);
                EXPECT_EQ(Value::Bytes(raw->begin(), raw->begin() + length), plain);
                EXPECT_EQ(Value::Bytes(raw->begin() + length, raw->end()), Value::Bytes(pad, pad));
            }
        }
    }
}

TEST(CryptoAes, ModesDifferWhereTheyShould) {
    const Value::Bytes key(16, 0x41);
    const Value::Bytes twoEqualBlocks(32, 0x5A);
    auto ecb = Aes::encrypt(twoEqualBlocks, key, Aes::Mode::ECB, Aes::Padding::None);
    auto cbc = Aes::encrypt(twoEqualBlocks, key, Aes::Mode::CBC, Aes::Padding::None);
    ASSERT_TRUE(ecb.ok() && cbc.ok());
    // ECB repeats equal blocks; CBC chains them.
    EXPECT_EQ(Value::Bytes(ecb->begin(), ecb->begin() + 16), Value::Bytes(ecb->begin() + 16, ecb->end()));
    EXPECT_NE(Value::Bytes(cbc->begin(), cbc->begin() + 16), Value::Bytes(cbc->begin() + 16, cbc->end()));
    // An empty IV is sixteen zero bytes; ECB ignores the IV altogether.
    auto zeroIv = Aes::encrypt(twoEqualBlocks, key, Aes::Mode::CBC, Aes::Padding::None, Value::Bytes(16, 0));
    EXPECT_EQ(*zeroIv, *cbc);
    auto ecbWithIv = Aes::encrypt(twoEqualBlocks, key, Aes::Mode::ECB, Aes::Padding::None, hex(kIv));
    EXPECT_EQ(*ecbWithIv, *ecb);
    // The first CBC block under a zero IV is the ECB block.
    EXPECT_EQ(Value::Bytes(cbc->begin(), cbc->begin() + 16), Value::Bytes(ecb->begin(), ecb->begin() + 16));
}

TEST(CryptoAes, FailsCleanlyOnBadInput) {
    const Value::Bytes key(16, 0x41);
    auto block = [&](std::uint8_t lastByte, std::uint8_t beforeLast) {
        Value::Bytes plain(16, 0x33);
        plain[14] = beforeLast;
        plain[15] = lastByte;
        return Aes::encrypt(plain, key, Aes::Mode::ECB, Aes::Padding::None).value();
    };
    struct Case {
        const char* name;
        bool encrypting;
        Value::Bytes data;
        Value::Bytes key;
        Aes::Mode mode;
        Aes::Padding padding;
        Value::Bytes iv;
        std::int64_t status;
    };
    const Case cases[] = {
        {"empty key", true, Value::Bytes(4), {}, Aes::Mode::ECB, Aes::Padding::PKCS7, {}, Aes::kParamError},
        {"15-byte key", true, Value::Bytes(4), Value::Bytes(15), Aes::Mode::CBC, Aes::Padding::PKCS7, {},
         Aes::kParamError},
        {"33-byte key", false, Value::Bytes(16), Value::Bytes(33), Aes::Mode::ECB, Aes::Padding::PKCS7, {},
         Aes::kParamError},
        {"8-byte IV", true, Value::Bytes(4), key, Aes::Mode::CBC, Aes::Padding::PKCS7, Value::Bytes(8),
         Aes::kParamError},
        {"decrypt 15 bytes ECB", false, Value::Bytes(15), key, Aes::Mode::ECB, Aes::Padding::PKCS7, {},
         Aes::kAlignmentError},
        {"decrypt 15 bytes CBC unpadded", false, Value::Bytes(15), key, Aes::Mode::CBC, Aes::Padding::None, {},
         Aes::kAlignmentError},
        {"encrypt 15 bytes unpadded", true, Value::Bytes(15), key, Aes::Mode::ECB, Aes::Padding::None, {},
         Aes::kAlignmentError},
        {"decrypt nothing padded", false, {}, key, Aes::Mode::ECB, Aes::Padding::PKCS7, {}, Aes::kDecodeError},
        {"pad byte 0", false, block(0x00, 0x00), key, Aes::Mode::ECB, Aes::Padding::PKCS7, {}, Aes::kDecodeError},
        {"pad byte 17", false, block(0x11, 0x11), key, Aes::Mode::ECB, Aes::Padding::PKCS7, {}, Aes::kDecodeError},
        {"pad bytes disagree", false, block(0x02, 0x01), key, Aes::Mode::ECB, Aes::Padding::PKCS7, {},
         Aes::kDecodeError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = c.encrypting ? Aes::encrypt(c.data, c.key, c.mode, c.padding, c.iv)
                                   : Aes::decrypt(c.data, c.key, c.mode, c.padding, c.iv);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().domain(), Aes::kErrorDomain);
        EXPECT_EQ(result.error().code(), c.status);
    }
    // The bad-padding fixture is sound: its final byte 1 pads correctly.
    EXPECT_TRUE(Aes::decrypt(block(0x01, 0x00), key, Aes::Mode::ECB).ok());
    // Unpadded decryption accepts any whole blocks, including nothing.
    auto nothing = Aes::decrypt({}, key, Aes::Mode::CBC, Aes::Padding::None);
    ASSERT_TRUE(nothing.ok());
    EXPECT_TRUE(nothing->empty());
}

TEST(CryptoAes, WrongKeyNeverReturnsThePlainText) {
    const Value::Bytes plain = {'s', 'e', 'c', 'r', 'e', 't', '-', 'p', 'a', 's', 's'};
    const Value::Bytes right = {'k', 'e', 'y', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto encrypted = Aes::encrypt(plain, right, Aes::Mode::ECB);
    ASSERT_TRUE(encrypted.ok());
    for (std::uint8_t variant = 1; variant < 40; ++variant) {
        Value::Bytes wrong = right;
        wrong[3] = variant;
        if (wrong == right) continue;
        auto decrypted = Aes::decrypt(*encrypted, wrong, Aes::Mode::ECB);
        if (decrypted.ok()) {
            EXPECT_NE(*decrypted, plain);
        } else {
            EXPECT_EQ(decrypted.error().code(), Aes::kDecodeError);
        }
    }
}

}  // namespace aes_test

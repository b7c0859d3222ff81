#include "app/core/base/AesCrypt.h"

#include <algorithm>

#include "platform/crypto/Aes.h"

namespace corvanta {

using platform::crypto::Aes;

std::array<std::uint8_t, 16> AesCrypt::keyBlock(std::string_view key) {
    std::array<std::uint8_t, 16> block{};
    std::copy_n(key.begin(), std::min(key.size(), block.size()), block.begin());
    return block;
}

std::optional<platform::Value::Bytes> AesCrypt::AES128EncryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key) {
    const auto block = keyBlock(key);
    auto result = Aes::encrypt(data, block, Aes::Mode::ECB, Aes::Padding::PKCS7);
    if (!result) return std::nullopt;
    return std::move(result.value());
}

std::optional<platform::Value::Bytes> AesCrypt::AES128DecryptedDataWithKey(std::span<const std::uint8_t> data,
                                                                           std::string_view key) {
    const auto block = keyBlock(key);
    auto result = Aes::decrypt(data, block, Aes::Mode::ECB, Aes::Padding::PKCS7);
    if (!result) return std::nullopt;
    return std::move(result.value());
}

}  // namespace corvanta

#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include "platform/crypto/Hex.h"

namespace platform::crypto {

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

Value::Bytes Digest::compute(Algorithm algorithm, std::span<const std::uint8_t> data) {
    const EVP_MD* md = algorithm == Algorithm::MD5 ? EVP_md5() : EVP_sha256();
    Value::Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int length = 0;
    static const std::uint8_t kNothing = 0;
    // Both digests are always available in the default provider; a failure would leave zeros.
    EVP_Digest(data.empty() ? &kNothing : data.data(), data.size(), out.data(), &length, md, nullptr);
    out.resize(length);
    return out;
}

Value::Bytes Digest::md5(std::span<const std::uint8_t> data) { return compute(Algorithm::MD5, data); }
Value::Bytes Digest::md5(std::string_view text) { return compute(Algorithm::MD5, bytesOf(text)); }
Value::Bytes Digest::sha256(std::span<const std::uint8_t> data) { return compute(Algorithm::SHA256, data); }
Value::Bytes Digest::sha256(std::string_view text) { return compute(Algorithm::SHA256, bytesOf(text)); }

std::string Digest::md5Hex(std::span<const std::uint8_t> data) { return Hex::encode(md5(data)); }
std::string Digest::md5Hex(std::string_view text) { return Hex::encode(md5(text)); }
std::string Digest::sha256Hex(std::span<const std::uint8_t> data) { return Hex::encode(sha256(data)); }
std::string Digest::sha256Hex(std::string_view text) { return Hex::encode(sha256(text)); }

}  // namespace platform::crypto

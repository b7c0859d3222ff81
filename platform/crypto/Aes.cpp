#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace platform::crypto {

namespace {

const EVP_CIPHER* cipherFor(std::size_t keyLength, Aes::Mode mode) {
    const bool ecb = mode == Aes::Mode::ECB;
    switch (keyLength) {
        case 16: return ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
        case 24: return ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
        case 32: return ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
        default: return nullptr;
    }
}

Error failure(std::int64_t status, const char* what) {
    return Error::withDescription(Aes::kErrorDomain, status, what);
}

Result<Value::Bytes> run(bool encrypting, std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                         Aes::Mode mode, Aes::Padding padding, std::span<const std::uint8_t> iv) {
    const EVP_CIPHER* cipher = cipherFor(key.size(), mode);
    if (!cipher) return failure(Aes::kParamError, "The key must be 16, 24 or 32 bytes long.");
    std::array<std::uint8_t, Aes::kBlockSize> ivBlock{};
    if (mode == Aes::Mode::CBC && !iv.empty()) {
        if (iv.size() != Aes::kBlockSize)
            return failure(Aes::kParamError, "The initialisation vector must be 16 bytes long.");
        std::copy(iv.begin(), iv.end(), ivBlock.begin());
    }
    const bool padded = padding == Aes::Padding::PKCS7;
    if ((!encrypting || !padded) && data.size() % Aes::kBlockSize != 0)
        return failure(Aes::kAlignmentError, "The input is not a whole number of blocks.");
    // Decrypting nothing with padding leaves no padding block to check.
    if (!encrypting && padded && data.empty())
        return failure(Aes::kDecodeError, "The input holds no padding block.");

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(),
                                  mode == Aes::Mode::CBC ? ivBlock.data() : nullptr, encrypting ? 1 : 0) != 1)
        return failure(Aes::kParamError, "The cipher could not be set up.");
    EVP_CIPHER_CTX_set_padding(ctx.get(), padded ? 1 : 0);

    Value::Bytes out(data.size() + Aes::kBlockSize);
    int written = 0;
    int finalWritten = 0;
    static const std::uint8_t kNothing = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.empty() ? &kNothing : data.data(),
                         static_cast<int>(data.size())) != 1)
        return failure(Aes::kParamError, "The cipher failed.");
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1)
        return failure(encrypting ? Aes::kAlignmentError : Aes::kDecodeError, "The padding is not valid.");
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace

Result<Value::Bytes> Aes::encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key, Mode mode,
                                  Padding padding, std::span<const std::uint8_t> iv) {
    return run(true, data, key, mode, padding, iv);
}

Result<Value::Bytes> Aes::decrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key, Mode mode,
                                  Padding padding, std::span<const std::uint8_t> iv) {
    return run(false, data, key, mode, padding, iv);
}

}  // namespace platform::crypto

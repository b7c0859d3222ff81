#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform::crypto {

// AES with a key of 16, 24 or 32 bytes (AES-128/192/256), one-shot, in ECB or CBC mode.
// Failures carry the phone's cipher status as the error code, so a caller that reports
// "the status as code" can pass error().code() on unchanged.
class Aes {
public:
    enum class Mode { ECB, CBC };
    enum class Padding { None, PKCS7 };

    static constexpr std::size_t kBlockSize = 16;
    static constexpr const char* kErrorDomain = "platform.crypto";

    // Cipher status codes as the phone reports them.
    static constexpr std::int64_t kParamError = -4300;      // key or IV of a wrong length
    static constexpr std::int64_t kAlignmentError = -4303;  // input not a whole number of blocks
    static constexpr std::int64_t kDecodeError = -4304;     // bad padding (often a wrong key)

    // `iv` is used in CBC mode only: empty means sixteen zero bytes, otherwise it must be one
    // block. ECB ignores it. With Padding::None the input must be a whole number of blocks.
    static Result<Value::Bytes> encrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                        Mode mode, Padding padding = Padding::PKCS7,
                                        std::span<const std::uint8_t> iv = {});
    // With Padding::None the result is as long as the input, padding bytes included.
    static Result<Value::Bytes> decrypt(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                        Mode mode, Padding padding = Padding::PKCS7,
                                        std::span<const std::uint8_t> iv = {});
};

}  // namespace platform::crypto

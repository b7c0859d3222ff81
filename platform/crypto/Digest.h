#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform::crypto {

// Message digests; the text overloads digest the text's bytes as given (UTF-8).
class Digest {
public:
    enum class Algorithm { MD5, SHA256 };

    static Value::Bytes compute(Algorithm algorithm, std::span<const std::uint8_t> data);

    static Value::Bytes md5(std::span<const std::uint8_t> data);
    static Value::Bytes md5(std::string_view text);
    static Value::Bytes sha256(std::span<const std::uint8_t> data);
    static Value::Bytes sha256(std::string_view text);

    // Lowercase hexadecimal, two digits a byte.
    static std::string md5Hex(std::span<const std::uint8_t> data);
    static std::string md5Hex(std::string_view text);
    static std::string sha256Hex(std::span<const std::uint8_t> data);
    static std::string sha256Hex(std::string_view text);
};

}  // namespace platform::crypto

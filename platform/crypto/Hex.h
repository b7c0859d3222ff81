#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform::crypto {

// Hexadecimal text of bytes, two digits a byte, no separators.
class Hex {
public:
    enum class Case { Lower, Upper };

    static std::string encode(std::span<const std::uint8_t> data, Case letterCase = Case::Lower);
    // Either letter case; nothing for an odd length or any other character.
    static std::optional<Value::Bytes> decode(std::string_view text);
};

}  // namespace platform::crypto

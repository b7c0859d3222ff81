#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform::crypto {

enum class Base64LineLength { Unlimited, Length64, Length76 };

struct Base64EncodingOptions {
    Base64LineLength lineLength = Base64LineLength::Unlimited;
    // Line endings go between lines, never after the last one. Neither flag set means CR LF.
    bool endLineWithCarriageReturn = false;
    bool endLineWithLineFeed = false;
};

struct Base64DecodingOptions {
    // Skip every character outside the alphabet (white space, line breaks, ...) before decoding.
    bool ignoreUnknownCharacters = false;
};

// Standard Base64 (RFC 4648 alphabet, "=" padding) with the phone's encoding and decoding options.
class Base64 {
public:
    using LineLength = Base64LineLength;
    using EncodingOptions = Base64EncodingOptions;
    using DecodingOptions = Base64DecodingOptions;

    static std::string encode(std::span<const std::uint8_t> data, const EncodingOptions& options = {});
    static std::string encode(std::string_view text, const EncodingOptions& options = {});

    // Nothing unless the (filtered) text is whole groups of four with at most two "=" at its end.
    static std::optional<Value::Bytes> decode(std::string_view text, const DecodingOptions& options = {});
};

}  // namespace platform::crypto

#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform {

// A tagged binary form of a Value in which every kind survives exactly: integers stay
// integers, reals keep every bit, bytes and dates keep their kind, dictionaries their keys.
// Stored in defaults files and in the store's value columns, so the layout is versioned:
//   "CVal" magic, one version byte, then one encoded value.
// Decoding checks every length against the input and answers an Error for truncated,
// trailing or malformed input (NSCocoaErrorDomain 4864, the phone's corrupt-archive error).
class ValueCoding {
public:
    static constexpr std::uint8_t kVersion = 1;
    // Containers nested deeper than this are refused when decoding, so garbage cannot
    // exhaust the stack.
    static constexpr int kMaxDepth = 256;

    static Value::Bytes encode(const Value& value);
    static Result<Value> decode(const Value::Bytes& bytes);
    static Result<Value> decode(const std::uint8_t* data, std::size_t size);

    ValueCoding() = delete;
};

}  // namespace platform

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateFormatter.h"
#include "platform/Value.h"

namespace corvanta {

// Operations the app adds to byte buffers.
namespace Data {

// Lenient Base64 as the app has always read it: every byte outside the alphabet is skipped,
// the first "=" ends the data, an unfinished last group without "=" is dropped. Nothing gives
// an empty buffer.
platform::Value::Bytes base64DataFromString(const std::optional<std::string>& text);
// Standard Base64 without line breaks; an empty buffer gives "".
std::string base64Encoding(const platform::Value::Bytes& data);

}  // namespace Data

// Operations the app adds to date formatters.
namespace DateFormatter {

// A formatter with the fixed "en_US_POSIX" locale, for server date texts in fixed formats.
platform::DateFormatter initWithLocale();

}  // namespace DateFormatter

// One selected option of a checklist answer.
struct KeyValueModel {
    std::optional<std::string> key;
    std::optional<std::string> value;

    // Members "key" and "value" when they are texts; a missing member stays empty.
    static KeyValueModel fromJSON(const platform::Value& json);
    platform::Value toJSON() const;

    friend bool operator==(const KeyValueModel&, const KeyValueModel&) = default;
};

}  // namespace corvanta

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform::json {

// The phone serialiser's writing options.
struct WriteOptions {
    bool prettyPrinted = false;  // two-space indentation, "key" : value, one entry a line
    bool sortedKeys = false;     // dictionaries are ordered by key in Value already; kept for callers that say so
    bool withoutEscapingSlashes = false;  // default writes "/" as "\/", as the phone does
    // A top-level value that is neither list nor dictionary is refused unless fragments are allowed.
    bool fragmentsAllowed = false;
};

// Answers nullopt for values JSON cannot hold (bytes, dates, NaN, infinity) or a refused fragment.
std::optional<std::string> write(const Value& value, const WriteOptions& options = {});

struct ReadOptions {
    bool fragmentsAllowed = false;  // a top-level scalar is accepted
    bool mutableContainers = false; // no effect here: Values are always mutable; kept for callers that say so
};

// Numbers without a fraction or exponent that fit int64 read as integers, others as reals.
// Malformed text answers NSCocoaErrorDomain 3840 with the phone's description and the
// place of the fault under "NSDebugDescription". Accepts UTF-8, with or without a BOM.
Result<Value> read(std::string_view text, const ReadOptions& options = {});
Result<Value> read(const Value::Bytes& data, const ReadOptions& options = {});

// Whether `write` would accept the value as a top-level object (a list or dictionary of
// JSON-able values), as the phone's validity check answers.
bool isValidJSONObject(const Value& value);

// The writer's text as bytes, for request bodies and files.
std::optional<Value::Bytes> writeData(const Value& value, const WriteOptions& options = {});

}  // namespace platform::json

#pragma once

#include <string>

#include "platform/Value.h"

namespace corvanta {

// Text helpers of the newer screens, shared with the base screen.
class NewCommon {
public:
    NewCommon() = delete;

    // Leading and trailing white space dropped, inner runs of white space as one blank.
    static std::string removewhitespace(const std::string& text);
    // The value of the key as text with its white space collapsed; "N/A" when it is missing,
    // empty or only white space. Numbers read as their text; other kinds count as missing.
    static std::string getValueFromDictionaryforKey(const std::string& key, const platform::Value& dict);
};

}  // namespace corvanta

#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

// Text helpers of the newer screens, shared with the base screen.
class NewCommon {
public:
    NewCommon() = delete;

    // "yyyy-MM-dd'T'HH:mm:ss" read in the zone of the abbreviation, at the start of its minute;
    // nothing when it does not read or the zone is unknown.
    static std::optional<platform::Date> datefromstring1(const std::string& text, const std::string& timezone);
    // Runs of spaces and tabs as one blank, none at either end; line breaks stay.
    static std::string removewhitespace(const std::string& text);
    // "MM/dd/yyyy" written as "dd-MMM-yyyy"; "" when it does not read.
    static std::string stringtodatestring(const std::string& text);
    // The record's value for an order card: "N/A" when missing or blank, blanks collapsed,
    // dates of the known keys rewritten; `desc` wraps it in " (...)", `lineBreak` puts a line
    // feed before it.
    static std::string getValueFromDictionaryforKey(const std::string& key, int index, bool desc, bool lineBreak,
                                                    const platform::Value& dict);
    static std::string getValueFromDictionaryforKey(const std::string& key, const platform::Value& dict) {
        return getValueFromDictionaryforKey(key, 0, false, false, dict);
    }
};

}  // namespace corvanta

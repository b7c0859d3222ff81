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

    // "yyyy-MM-dd'T'HH:mm:ss" read in the zone of the abbreviation (the device's zone when it
    // names none), at the start of its minute; nothing when it does not read.
    static std::optional<platform::Date> datefromstring1(const std::string& text, const std::string& timezone);
    // The same with the caller's format; the seconds taken off are always characters 18-19
    // (none when the text is shorter).
    static std::optional<platform::Date> datefromstring2(const std::string& text, const std::string& timezone,
                                                         const std::string& format);
    // Runs of blanks (tabs and Unicode spaces) as one space, none at either end; line breaks stay.
    static std::string removewhitespace(const std::string& text);
    // "MM/dd/yyyy" written as "dd-MMM-yyyy"; "" when it does not read.
    static std::string stringtodatestring(const std::string& text);
    // "MM/dd/yyyy hh:mm:ss a" written as "dd-MMM-yyyy | HH:mm"; "" when it does not read.
    static std::string stringtodatetimestring(const std::string& text);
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

#pragma once

// Internal to the store: text comparisons shared by SQL (registered functions and collations)
// and by in-memory evaluation, so both give the same answers.

#include <string_view>

namespace platform::store::detail {

// CONTAINS[cd]: `needle` occurs in `haystack` once both are case-folded and stripped of
// diacritics. An empty needle matches nothing.
bool containsIgnoringCaseAndDiacritics(std::string_view haystack, std::string_view needle);
// Case-insensitive (full case folding) order; 0 when equal.
int compareIgnoringCase(std::string_view a, std::string_view b);
// Natural order in the device locale: case-insensitive, digits by numeric value.
int compareNatural(std::string_view a, std::string_view b);

}  // namespace platform::store::detail

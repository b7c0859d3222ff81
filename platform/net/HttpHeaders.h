#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// HTTP header fields in the order they were set; names compare without regard to case.
class HttpHeaders {
public:
    using Entry = std::pair<std::string, std::string>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    // Replaces every field of that name.
    void set(std::string_view name, std::string value);
    // Appends to an existing field with ",", as the phone does, or adds the field.
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name);

    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const { return value(name).has_value(); }

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    static bool sameName(std::string_view a, std::string_view b);

    friend bool operator==(const HttpHeaders&, const HttpHeaders&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform::net

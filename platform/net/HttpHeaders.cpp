#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace platform::net {

namespace {
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

bool HttpHeaders::sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

void HttpHeaders::set(std::string_view name, std::string value) {
    remove(name);
    entries_.emplace_back(std::string(name), std::move(value));
}

void HttpHeaders::add(std::string_view name, std::string_view value) {
    for (auto& entry : entries_) {
        if (sameName(entry.first, name)) {
            entry.second += ",";
            entry.second += value;
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::string(value));
}

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& entry) { return sameName(entry.first, name); });
}

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (sameName(entry.first, name)) return entry.second;
    }
    return std::nullopt;
}

}  // namespace platform::net

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/Value.h"

namespace platform {

// An error as the phone reports it: a domain, a code, user info and a localised description.
class Error {
public:
    // User-info keys the phone uses.
    static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";
    static constexpr const char* kUnderlyingErrorKey = "NSUnderlyingError";
    static constexpr const char* kURLErrorFailingURLStringErrorKey = "NSErrorFailingURLStringKey";

    Error() = default;
    Error(std::string domain, std::int64_t code, Value::Dictionary userInfo = {})
        : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}
    static Error withDescription(std::string domain, std::int64_t code, std::string description);

    const std::string& domain() const { return domain_; }
    std::int64_t code() const { return code_; }
    const Value::Dictionary& userInfo() const { return userInfo_; }
    // The user-info description when there is one, otherwise the phone's generic text:
    // "The operation couldn’t be completed. (<domain> error <code>.)"
    std::string localizedDescription() const;

    friend bool operator==(const Error& a, const Error& b) {
        return a.domain_ == b.domain_ && a.code_ == b.code_ && a.userInfo_ == b.userInfo_;
    }

private:
    std::string domain_;
    std::int64_t code_ = 0;
    Value::Dictionary userInfo_;
};

// What a throwing operation returns here: a value or an Error.
template <class T>
class Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(data_); }
    const T& value() const { return std::get<0>(data_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(data_); }
    std::optional<T> optional() const { return ok() ? std::optional<T>(value()) : std::nullopt; }

private:
    std::variant<T, Error> data_;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

}  // namespace platform

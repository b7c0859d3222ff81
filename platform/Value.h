#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Date.h"

namespace platform {

// One value type for every record: null, bool, integer, real, string (UTF-8), bytes, date,
// list and dictionary (ordered by key). Accessors answer absent or empty on a missing key or
// a kind mismatch; nothing here throws.
//
// Two families of conversions:
//  - strict (`as...`): a checked cast; answers nullopt unless the kind matches.
//    Numbers stand in for each other as the phone's number objects do (an integer is a
//    real, a bool is an integer 0/1).
//  - lenient (`...Value`): the phone's `intValue`, `doubleValue`, `boolValue` and
//    number-to-text; never fail, answer 0 / false / "" when nothing fits.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Bytes, Date, List, Dictionary };

    using Bytes = std::vector<std::uint8_t>;
    using List = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : data_(static_cast<std::int64_t>(i)) {}
    Value(long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(unsigned long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(unsigned long long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Bytes b) : data_(std::move(b)) {}
    Value(Date d) : data_(d) {}
    Value(List l) : data_(std::move(l)) {}
    Value(Dictionary d) : data_(std::move(d)) {}
    // Absent optionals become null.
    template <class T>
    Value(const std::optional<T>& o) {
        if (o) *this = Value(*o);
    }

    static Value list(std::initializer_list<Value> items) { return Value(List(items)); }
    static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> items) {
        return Value(Dictionary(items));
    }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return kind() == Kind::String; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isList() const { return kind() == Kind::List; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // Strict conversions.
    std::optional<bool> asBool() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<std::string> asString() const;
    std::optional<Bytes> asBytes() const;
    std::optional<Date> asDate() const;
    // Borrowing views; null when the kind differs.
    // Not on temporaries: the pointer would outlive the value it points into.
    const std::string* stringPtr() const& { return std::get_if<std::string>(&data_); }
    const Bytes* bytesPtr() const& { return std::get_if<Bytes>(&data_); }
    const List* listPtr() const& { return std::get_if<List>(&data_); }
    List* listPtr() & { return std::get_if<List>(&data_); }
    const Dictionary* dictionaryPtr() const& { return std::get_if<Dictionary>(&data_); }
    Dictionary* dictionaryPtr() & { return std::get_if<Dictionary>(&data_); }
    const std::string* stringPtr() const&& = delete;
    const Bytes* bytesPtr() const&& = delete;
    const List* listPtr() const&& = delete;
    const Dictionary* dictionaryPtr() const&& = delete;

    // Lenient conversions, as the phone's number and string objects answer them:
    // intValue of "12abc" is 12, of "abc" 0, of 3.9 is 3; boolValue of "Y", "y", "T", "t",
    // or a string starting with a non-zero digit is true; stringValue of 3.0 is "3",
    // of 0.1 is "0.1", of true is "1".
    std::int64_t intValue() const;
    double doubleValue() const;
    bool boolValue() const;
    std::string stringValue() const;

    // Dictionary access: a missing key or a non-dictionary answers null.
    const Value& operator[](std::string_view key) const;
    bool contains(std::string_view key) const;
    // Turns null into an empty dictionary, then sets; ignored on other kinds.
    Value& set(std::string key, Value value);
    // Removes a key; answers whether it was there.
    bool erase(std::string_view key);

    // List access: out of range or a non-list answers null.
    const Value& operator[](std::size_t index) const;
    const Value& operator[](int index) const { return (*this)[static_cast<std::size_t>(index < 0 ? SIZE_MAX : index)]; }
    // Turns null into an empty list, then appends; ignored on other kinds.
    void push_back(Value value);

    // Elements of a list or entries of a dictionary; 0 otherwise.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // Kinds must match (1 and 1.0 differ, so stored kinds can be checked); reals compare by
    // value, with NaN equal to NaN so that a value always equals its copy.
    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

    // A debugging description in the phone's style (nested, deterministic).
    std::string describe() const;

    // The shared null that lookups answer on a miss.
    static const Value& null();
    // A real as the phone's number object writes it: the shortest digits that read back to
    // the same double, "%g"-style (exponent form below 1e-4 and from 1e17 on), no ".0".
    static std::string realText(double d);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, Date, List, Dictionary> data_;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/Value.h"
#include "platform/store/Attribute.h"

namespace platform::store {

// A condition over one entity's attributes, built from attribute constants and values. Values
// are always bound, never spliced into query text. The same tree evaluates against records in
// memory (dictionaries keyed by attribute name, and objects with pending changes).
//
// Against the store, a bound value is first converted to the attribute's type ("1"/"0", 1/0
// and true all match a true Boolean; 5 matches the text "5"). Against a dictionary it is
// converted to the kind of the value found there.
class Predicate {
public:
    enum class Op {
        True,
        Eq,                 // null value: attribute unset
        Ne,                 // unset attributes differ from any non-null value
        Lt, Le, Gt, Ge,     // dates and numbers by value, text by byte order; unset never matches
        EqIgnoringCase,     // ==[c]
        Contains,           // CONTAINS[cd]: ignoring case and diacritics; an empty needle matches nothing
        In, NotIn,          // NOT IN also matches unset attributes
        NullOrEmpty,        // unset or ""
        SameSecond,         // stored instant equals the given one rounded to a whole second
        And, Or,
        Owner,              // internal: child rows of one owner
    };

    struct Node {
        Op op = Op::True;
        std::string key;
        Value value;
        std::vector<Value> values;
        std::vector<Predicate> children;
        std::uint64_t ownerSeq = 0;  // Owner: identity of the owner object
    };

    static Predicate all();
    static Predicate eq(Key key, Value value);
    static Predicate ne(Key key, Value value);
    static Predicate lt(Key key, Value value);
    static Predicate le(Key key, Value value);
    static Predicate gt(Key key, Value value);
    static Predicate ge(Key key, Value value);
    static Predicate equalsIgnoringCase(Key key, std::string text);
    static Predicate containsIgnoringCaseAndDiacritics(Key key, std::string text);
    static Predicate in(Key key, std::vector<Value> values);
    static Predicate notIn(Key key, std::vector<Value> values);
    static Predicate nullOrEmpty(Key key);
    static Predicate sameSecond(Key key, Date date);
    static Predicate andAll(std::vector<Predicate> parts);
    static Predicate orAny(std::vector<Predicate> parts);
    // Internal: rows whose owner column `column` names the owner object with identity `ownerSeq`
    // (row id `ownerRowId`, 0 while unsaved).
    static Predicate owner(std::string column, std::uint64_t ownerSeq, std::int64_t ownerRowId);

    friend Predicate operator&&(Predicate a, Predicate b);
    friend Predicate operator||(Predicate a, Predicate b);

    const Node& node() const { return *node_; }

    // Evaluates against a record of attribute name to value (a missing key is unset).
    bool evaluate(const Value::Dictionary& record) const;

    // A readable form for logs, e.g. `(company == "X" AND task != "-3")`.
    std::string describe() const;

private:
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    static Predicate leaf(Op op, Key key, Value value);
    std::shared_ptr<const Node> node_;
};

// Comparison sugar on typed constants: `Timelog::task != "-3" && Timelog::technician == emp`.
template <class T>
Predicate operator==(const Attribute<T>& a, Value v) { return Predicate::eq(a, std::move(v)); }
template <class T>
Predicate operator!=(const Attribute<T>& a, Value v) { return Predicate::ne(a, std::move(v)); }
template <class T>
Predicate operator<(const Attribute<T>& a, Value v) { return Predicate::lt(a, std::move(v)); }
template <class T>
Predicate operator<=(const Attribute<T>& a, Value v) { return Predicate::le(a, std::move(v)); }
template <class T>
Predicate operator>(const Attribute<T>& a, Value v) { return Predicate::gt(a, std::move(v)); }
template <class T>
Predicate operator>=(const Attribute<T>& a, Value v) { return Predicate::ge(a, std::move(v)); }

}  // namespace platform::store

#include "platform/store/Predicate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/store/StoreCore.h"
#include "platform/store/TextFolding.h"

namespace platform::store {

using detail::compareValues;

Predicate Predicate::leaf(Op op, Key key, Value value) {
    auto node = std::make_shared<Node>();
    node->op = op;
    node->key = key.name();
    node->value = std::move(value);
    return Predicate(std::move(node));
}

Predicate Predicate::all() { return Predicate(std::make_shared<Node>()); }
Predicate Predicate::eq(Key key, Value value) { return leaf(Op::Eq, std::move(key), std::move(value)); }
Predicate Predicate::ne(Key key, Value value) { return leaf(Op::Ne, std::move(key), std::move(value)); }
Predicate Predicate::lt(Key key, Value value) { return leaf(Op::Lt, std::move(key), std::move(value)); }
Predicate Predicate::le(Key key, Value value) { return leaf(Op::Le, std::move(key), std::move(value)); }
Predicate Predicate::gt(Key key, Value value) { return leaf(Op::Gt, std::move(key), std::move(value)); }
Predicate Predicate::ge(Key key, Value value) { return leaf(Op::Ge, std::move(key), std::move(value)); }
Predicate Predicate::equalsIgnoringCase(Key key, std::string text) {
    return leaf(Op::EqIgnoringCase, std::move(key), Value(std::move(text)));
}
Predicate Predicate::containsIgnoringCaseAndDiacritics(Key key, std::string text) {
    return leaf(Op::Contains, std::move(key), Value(std::move(text)));
}
Predicate Predicate::in(Key key, std::vector<Value> values) {
    auto node = std::make_shared<Node>();
    node->op = Op::In;
    node->key = key.name();
    node->values = std::move(values);
    return Predicate(std::move(node));
}
Predicate Predicate::notIn(Key key, std::vector<Value> values) {
    auto node = std::make_shared<Node>();
    node->op = Op::NotIn;
    node->key = key.name();
    node->values = std::move(values);
    return Predicate(std::move(node));
}
Predicate Predicate::nullOrEmpty(Key key) { return leaf(Op::NullOrEmpty, std::move(key), Value()); }
Predicate Predicate::sameSecond(Key key, Date date) { return leaf(Op::SameSecond, std::move(key), Value(date)); }

Predicate Predicate::andAll(std::vector<Predicate> parts) {
    auto node = std::make_shared<Node>();
    node->op = Op::And;
    node->children = std::move(parts);
    return Predicate(std::move(node));
}
Predicate Predicate::orAny(std::vector<Predicate> parts) {
    auto node = std::make_shared<Node>();
    node->op = Op::Or;
    node->children = std::move(parts);
    return Predicate(std::move(node));
}
Predicate Predicate::owner(std::string column, std::uint64_t ownerSeq, std::int64_t ownerRowId) {
    auto node = std::make_shared<Node>();
    node->op = Op::Owner;
    node->key = std::move(column);
    node->ownerSeq = ownerSeq;
    node->value = Value(ownerRowId);
    return Predicate(std::move(node));
}

Predicate operator&&(Predicate a, Predicate b) {
    // Flatten chains so a long AND stays one level deep.
    std::vector<Predicate> parts;
    for (Predicate* p : {&a, &b}) {
        if (p->node().op == Predicate::Op::And) {
            parts.insert(parts.end(), p->node().children.begin(), p->node().children.end());
        } else {
            parts.push_back(*p);
        }
    }
    return Predicate::andAll(std::move(parts));
}

Predicate operator||(Predicate a, Predicate b) {
    std::vector<Predicate> parts;
    for (Predicate* p : {&a, &b}) {
        if (p->node().op == Predicate::Op::Or) {
            parts.insert(parts.end(), p->node().children.begin(), p->node().children.end());
        } else {
            parts.push_back(*p);
        }
    }
    return Predicate::orAny(std::move(parts));
}

namespace {

// Converts a bound value to the kind of the value found in a dictionary.
Value convertForRecord(const Value& stored, const Value& bound) {
    if (bound.isNull() || stored.isNull()) return bound;
    switch (stored.kind()) {
        case Value::Kind::String:
            return bound.isString() ? bound : Value(bound.stringValue());
        case Value::Kind::Bool:
            return Value(bound.boolValue());
        case Value::Kind::Integer:
            if (bound.isString()) return Value(bound.intValue());
            return bound.isBool() ? Value(bound.intValue()) : bound;
        case Value::Kind::Real:
            return bound.isNumber() ? bound : Value(bound.doubleValue());
        case Value::Kind::Date:
            if (bound.isNumber()) return Value(Date(bound.doubleValue()));
            return bound;
        default:
            return bound;
    }
}

std::string quoted(const Value& v) {
    if (v.isString()) {
        std::string out = "\"";
        for (char c : *v.stringPtr()) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    if (v.isNull()) return "nil";
    if (v.isDate()) return "CAST(" + Value::realText(v.asDate()->timeIntervalSinceReferenceDate()) + ", \"NSDate\")";
    return v.stringValue();
}

}  // namespace

bool Predicate::evaluate(const Value::Dictionary& record) const {
    detail::RecordView view;
    view.get = [&record](const std::string& key) -> const Value& {
        auto it = record.find(key);
        return it == record.end() ? Value::null() : it->second;
    };
    view.convert = [&view](const std::string& key, const Value& bound) { return convertForRecord(view.get(key), bound); };
    view.ownerSeq = [](const std::string&) -> std::uint64_t { return 0; };
    return detail::evaluate(*this, view);
}

std::string Predicate::describe() const {
    const Node& n = *node_;
    auto list = [&n] {
        std::string out = "{";
        for (std::size_t i = 0; i < n.values.size(); ++i) out += (i ? ", " : "") + quoted(n.values[i]);
        return out + "}";
    };
    auto joined = [&n](const char* op) {
        if (n.children.empty()) return std::string(n.op == Op::And ? "TRUEPREDICATE" : "FALSEPREDICATE");
        std::string out = "(";
        for (std::size_t i = 0; i < n.children.size(); ++i) out += (i ? op : "") + n.children[i].describe();
        return out + ")";
    };
    switch (n.op) {
        case Op::True: return "TRUEPREDICATE";
        case Op::Eq: return n.key + " == " + quoted(n.value);
        case Op::Ne: return n.key + " != " + quoted(n.value);
        case Op::Lt: return n.key + " < " + quoted(n.value);
        case Op::Le: return n.key + " <= " + quoted(n.value);
        case Op::Gt: return n.key + " > " + quoted(n.value);
        case Op::Ge: return n.key + " >= " + quoted(n.value);
        case Op::EqIgnoringCase: return n.key + " ==[c] " + quoted(n.value);
        case Op::Contains: return n.key + " CONTAINS[cd] " + quoted(n.value);
        case Op::In: return n.key + " IN " + list();
        case Op::NotIn: return "NOT " + n.key + " IN " + list();
        case Op::NullOrEmpty: return "(" + n.key + " == nil OR " + n.key + " == \"\")";
        case Op::SameSecond: return n.key + " == " + quoted(Value(Date(detail::roundToSecond(n.value.asDate()->timeIntervalSinceReferenceDate()))));
        case Op::And: return joined(" AND ");
        case Op::Or: return joined(" OR ");
        case Op::Owner: return n.key + " == <owner>";
    }
    return {};
}

namespace detail {

double roundToSecond(double seconds) { return std::nearbyint(seconds); }

std::optional<int> compareValues(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return std::nullopt;
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.isString() && b.isString()) {
        int r = a.stringPtr()->compare(*b.stringPtr());
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    auto isIntegral = [](const Value& v) { return v.isInteger() || v.isBool(); };
    if (a.isNumber() && b.isNumber()) {
        if (isIntegral(a) && isIntegral(b)) return sign(a.intValue(), b.intValue());
        return sign(a.doubleValue(), b.doubleValue());
    }
    auto seconds = [](const Value& v) -> std::optional<double> {
        if (v.isDate()) return v.asDate()->timeIntervalSinceReferenceDate();
        if (v.isNumber()) return v.doubleValue();
        return std::nullopt;
    };
    if (a.isDate() || b.isDate()) {
        auto x = seconds(a), y = seconds(b);
        if (!x || !y) return std::nullopt;
        return sign(*x, *y);
    }
    if (a.isBytes() && b.isBytes()) {
        const auto& x = *a.bytesPtr();
        const auto& y = *b.bytesPtr();
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()) ? -1 : (x == y ? 0 : 1);
    }
    if (a == b) return 0;
    return std::nullopt;
}

bool evaluate(const Predicate& predicate, const RecordView& record) {
    using Op = Predicate::Op;
    const Predicate::Node& n = predicate.node();
    switch (n.op) {
        case Op::True:
            return true;
        case Op::And:
            return std::all_of(n.children.begin(), n.children.end(), [&](const Predicate& p) { return evaluate(p, record); });
        case Op::Or:
            return std::any_of(n.children.begin(), n.children.end(), [&](const Predicate& p) { return evaluate(p, record); });
        case Op::Owner:
            return record.ownerSeq(n.key) == n.ownerSeq;
        default:
            break;
    }
    const Value& stored = record.get(n.key);
    auto equalTo = [&](const Value& bound) {
        if (bound.isNull()) return stored.isNull();
        auto c = compareValues(stored, record.convert(n.key, bound));
        return c && *c == 0;
    };
    switch (n.op) {
        case Op::Eq:
            return equalTo(n.value);
        case Op::Ne:
            return !equalTo(n.value);
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge: {
            if (n.value.isNull()) return false;
            auto c = compareValues(stored, record.convert(n.key, n.value));
            if (!c) return false;
            if (n.op == Op::Lt) return *c < 0;
            if (n.op == Op::Le) return *c <= 0;
            if (n.op == Op::Gt) return *c > 0;
            return *c >= 0;
        }
        case Op::EqIgnoringCase:
            return stored.isString() && n.value.isString() &&
                   compareIgnoringCase(*stored.stringPtr(), *n.value.stringPtr()) == 0;
        case Op::Contains:
            return stored.isString() && n.value.isString() &&
                   containsIgnoringCaseAndDiacritics(*stored.stringPtr(), *n.value.stringPtr());
        case Op::In:
        case Op::NotIn: {
            bool found = std::any_of(n.values.begin(), n.values.end(), equalTo);
            return n.op == Op::In ? found : !found;
        }
        case Op::NullOrEmpty:
            return stored.isNull() || (stored.isString() && stored.stringPtr()->empty());
        case Op::SameSecond: {
            auto d = stored.asDate();
            return d && n.value.isDate() &&
                   d->timeIntervalSinceReferenceDate() == roundToSecond(n.value.asDate()->timeIntervalSinceReferenceDate());
        }
        default:
            return false;
    }
}

}  // namespace detail

}  // namespace platform::store

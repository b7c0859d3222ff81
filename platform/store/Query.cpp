// Compiling predicates and sort keys to SQL, and their in-memory twins over row values.

#include <algorithm>

#include "platform/store/Store.h"
#include "platform/store/StoreCore.h"
#include "platform/store/TextFolding.h"

namespace platform::store::detail {

std::string quote(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

Value toAttributeKind(const AttributeDescription& attribute, const Value& value) {
    if (value.isNull()) return value;
    switch (attribute.type) {
        case AttributeType::Text:
            return value.isString() ? value : Value(value.stringValue());
        case AttributeType::Int32:
        case AttributeType::Int64:
        case AttributeType::Owner:
            if (value.isInteger() || value.isReal()) return value;
            return Value(value.intValue());
        case AttributeType::Bool:
            return Value(value.boolValue());
        case AttributeType::Date:
            if (value.isNumber()) return Value(Date(value.doubleValue()));
            return value;  // anything else is kept and so never matches a stored instant
        case AttributeType::Value:
            return value;
    }
    return value;
}

Value toStoredKind(const AttributeDescription& attribute, const Value& value) {
    Value converted = toAttributeKind(attribute, value);
    switch (attribute.type) {
        case AttributeType::Int32:
        case AttributeType::Int64:
            return converted.isReal() ? Value(converted.intValue()) : converted;
        case AttributeType::Date:
            return converted.isDate() ? converted : Value();
        default:
            return converted;
    }
}

Value defaultValue(const AttributeDescription& attribute) {
    if (!attribute.defaultValue.isNull()) return toStoredKind(attribute, attribute.defaultValue);
    if (attribute.type == AttributeType::Int32 || attribute.type == AttributeType::Int64) return Value(0);
    if (attribute.type == AttributeType::Bool) return Value(false);
    return Value();
}

namespace {

using Op = Predicate::Op;

struct Compiler {
    const EntityDescription& entity;
    CompiledWhere out;

    Result<const AttributeDescription*> attribute(const std::string& key) {
        const AttributeDescription* a = entity.attribute(key);
        if (!a) return storeError(kUnknownAttribute, "No attribute \"" + key + "\" in entity \"" + entity.name() + "\"");
        return a;
    }

    void bind(const AttributeDescription& a, const Value& v) { out.binds.emplace_back(toAttributeKind(a, v), a.type); }

    // A value that is no instant never equals a stored date. SQLite would compare it as text
    // (or turn numeric text into a number), unlike the in-memory evaluation; so it is decided here.
    static bool matchesNoDate(const AttributeDescription& a, const Value& v) {
        return a.type == AttributeType::Date && !v.isNull() && !toAttributeKind(a, v).isDate();
    }

    Result<std::string> compile(const Predicate& predicate) {
        const Predicate::Node& n = predicate.node();
        if (n.op == Op::True) return std::string("1");
        if (n.op == Op::And || n.op == Op::Or) {
            if (n.children.empty()) return std::string(n.op == Op::And ? "1" : "0");
            std::string sql = "(";
            for (std::size_t i = 0; i < n.children.size(); ++i) {
                auto part = compile(n.children[i]);
                if (!part) return part;
                if (i) sql += n.op == Op::And ? " AND " : " OR ";
                sql += *part;
            }
            return sql + ")";
        }
        auto found = attribute(n.key);
        if (!found) return found.error();
        const AttributeDescription& a = **found;
        const std::string column = quote(a.name);
        if (n.op == Op::Owner) {
            if (a.type != AttributeType::Owner) return storeError(kUnsupportedPredicate, "Not a link: " + a.name);
            std::int64_t rowid = n.value.intValue();
            out.binds.emplace_back(Value(rowid > 0 ? rowid : -1), AttributeType::Int64);
            return column + " = ?";
        }
        if (a.type == AttributeType::Owner) return storeError(kUnsupportedPredicate, "Links are not compared: " + a.name);
        const bool isValue = a.type == AttributeType::Value;
        if (isValue && !((n.op == Op::Eq || n.op == Op::Ne) && n.value.isNull()) && n.op != Op::NullOrEmpty) {
            return storeError(kUnsupportedPredicate, "Value attributes are only tested for being set: " + a.name);
        }
        switch (n.op) {
            case Op::Eq:
                if (n.value.isNull()) return column + " IS NULL";
                if (matchesNoDate(a, n.value)) return std::string("0");
                bind(a, n.value);
                return column + " = ?";
            case Op::Ne:
                if (n.value.isNull()) return column + " IS NOT NULL";
                if (matchesNoDate(a, n.value)) return std::string("1");
                bind(a, n.value);
                return "(" + column + " <> ? OR " + column + " IS NULL)";
            case Op::Lt:
            case Op::Le:
            case Op::Gt:
            case Op::Ge: {
                if (n.value.isNull() || matchesNoDate(a, n.value)) return std::string("0");
                bind(a, n.value);
                const char* op = n.op == Op::Lt ? " < ?" : n.op == Op::Le ? " <= ?" : n.op == Op::Gt ? " > ?" : " >= ?";
                return column + op;
            }
            case Op::EqIgnoringCase:
                if (a.type != AttributeType::Text) return storeError(kUnsupportedPredicate, "==[c] needs text: " + a.name);
                bind(a, n.value);
                return column + " = ? COLLATE CORVANTA_CASELESS";
            case Op::Contains:
                if (a.type != AttributeType::Text) {
                    return storeError(kUnsupportedPredicate, "CONTAINS[cd] needs text: " + a.name);
                }
                bind(a, n.value);
                return "corvanta_contains_cd(" + column + ", ?)";
            case Op::In:
            case Op::NotIn: {
                bool hasNull = false;
                std::string list;
                for (const Value& v : n.values) {
                    if (v.isNull()) {
                        hasNull = true;
                        continue;
                    }
                    if (matchesNoDate(a, v)) continue;
                    list += list.empty() ? "?" : ", ?";
                    bind(a, v);
                }
                std::string in = column + " IN (" + list + ")";
                if (n.op == Op::In) return hasNull ? "(" + in + " OR " + column + " IS NULL)" : in;
                std::string notIn = column + " NOT IN (" + list + ")";
                return hasNull ? "(" + column + " IS NOT NULL AND " + notIn + ")" : "(" + column + " IS NULL OR " + notIn + ")";
            }
            case Op::NullOrEmpty:
                // A value attribute may hold "" too (stored in its tagged encoding).
                if (a.type != AttributeType::Text && a.type != AttributeType::Value) return column + " IS NULL";
                out.binds.emplace_back(Value(""), a.type);
                return "(" + column + " IS NULL OR " + column + " = ?)";
            case Op::SameSecond: {
                if (a.type != AttributeType::Date) return storeError(kUnsupportedPredicate, "Same-second needs a date: " + a.name);
                auto d = n.value.asDate();
                if (!d) return std::string("0");
                out.binds.emplace_back(Value(roundToSecond(d->timeIntervalSinceReferenceDate())), AttributeType::Date);
                return column + " = ?";
            }
            default:
                return storeError(kUnsupportedPredicate, "Unsupported predicate");
        }
    }
};

}  // namespace

Result<CompiledWhere> compileWhere(const EntityDescription& entity, const Predicate& predicate) {
    Compiler c{entity, {}};
    auto sql = c.compile(predicate);
    if (!sql) return sql.error();
    c.out.sql = std::move(*sql);
    return std::move(c.out);
}

Result<std::string> compileOrderBy(const EntityDescription& entity, const std::vector<SortDescriptor>& sorts) {
    std::string sql;
    for (const SortDescriptor& s : sorts) {
        const AttributeDescription* a = entity.attribute(s.key.name());
        if (!a) return storeError(kUnknownAttribute, "No attribute \"" + s.key.name() + "\" in entity \"" + entity.name() + "\"");
        if (a->type == AttributeType::Value || a->type == AttributeType::Owner) {
            return storeError(kUnsupportedPredicate, "Cannot sort by " + a->name);
        }
        sql += quote(a->name);
        if (s.natural && a->type == AttributeType::Text) sql += " COLLATE CORVANTA_NATURAL";
        sql += s.ascending ? " ASC, " : " DESC, ";
    }
    // Ties keep insertion order.
    return sql + "\"_id\" ASC";
}

bool evaluateRow(const EntityDescription& entity, const Predicate& predicate, const RowData& row) {
    RecordView view;
    view.get = [&](const std::string& key) -> const Value& {
        int i = entity.indexOf(key);
        return i < 0 ? Value::null() : row.values[static_cast<std::size_t>(i)];
    };
    view.convert = [&](const std::string& key, const Value& bound) {
        const AttributeDescription* a = entity.attribute(key);
        return a ? toAttributeKind(*a, bound) : bound;
    };
    view.ownerSeq = [&](const std::string& column) -> std::uint64_t {
        int i = entity.indexOf(column);
        if (i < 0) return 0;
        const auto& link = row.links[static_cast<std::size_t>(i)];
        return link ? link->seq : 0;
    };
    return evaluate(predicate, view);
}

int compareRows(const EntityDescription& entity, const std::vector<SortDescriptor>& sorts, const RowData& a,
                const RowData& b) {
    for (const SortDescriptor& s : sorts) {
        int i = entity.indexOf(s.key.name());
        if (i < 0) continue;
        const Value& x = a.values[static_cast<std::size_t>(i)];
        const Value& y = b.values[static_cast<std::size_t>(i)];
        int r = 0;
        if (x.isNull() || y.isNull()) {
            r = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
        } else if (s.natural && x.isString() && y.isString()) {
            r = compareNatural(*x.stringPtr(), *y.stringPtr());
        } else {
            r = compareValues(x, y).value_or(0);
        }
        if (r != 0) return s.ascending ? r : -r;
    }
    return 0;
}

}  // namespace platform::store::detail

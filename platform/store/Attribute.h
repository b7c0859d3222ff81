#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Value.h"

namespace platform::store {

// Stored kinds of an attribute. `Owner` is the column a to-many link adds to its child entity.
enum class AttributeType { Text, Int32, Int64, Bool, Date, Value, Owner };

template <class T>
struct AttributeTraits;

template <>
struct AttributeTraits<std::string> {
    static constexpr AttributeType type = AttributeType::Text;
    using Get = std::optional<std::string>;  // unset text reads as absent, never as ""
};
template <>
struct AttributeTraits<std::int32_t> {
    static constexpr AttributeType type = AttributeType::Int32;
    using Get = std::int32_t;  // unset reads as the model default (0 unless declared)
};
template <>
struct AttributeTraits<std::int64_t> {
    static constexpr AttributeType type = AttributeType::Int64;
    using Get = std::int64_t;
};
template <>
struct AttributeTraits<bool> {
    static constexpr AttributeType type = AttributeType::Bool;
    using Get = bool;
};
template <>
struct AttributeTraits<Date> {
    static constexpr AttributeType type = AttributeType::Date;
    using Get = std::optional<Date>;
};
template <>
struct AttributeTraits<Value> {
    static constexpr AttributeType type = AttributeType::Value;
    using Get = Value;  // null when unset
};

// One attribute as the model declares it: name, kind, default and whether a save demands it.
struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::Text;
    Value defaultValue;  // null: none (integers and Booleans then default to 0 / false)
    bool required = false;
    std::string ownerEntity;  // Owner columns only: the entity that owns the row
};

// A typed attribute constant of an entity class (`Timelog::updatestatus`): the name is spelt
// once, so a misspelt attribute fails to compile wherever it is used.
template <class T>
class Attribute {
public:
    using Type = T;
    using Get = typename AttributeTraits<T>::Get;
    static constexpr AttributeType type = AttributeTraits<T>::type;

    constexpr explicit Attribute(const char* name) : name_(name) {}
    constexpr const char* name() const { return name_; }

    AttributeDescription description() const { return {name_, type, Value(), false, {}}; }
    AttributeDescription withDefault(Value value) const { return {name_, type, std::move(value), false, {}}; }
    AttributeDescription requiredValue() const { return {name_, type, Value(), true, {}}; }

private:
    const char* name_;
};

using TextAttribute = Attribute<std::string>;
using Int32Attribute = Attribute<std::int32_t>;
using Int64Attribute = Attribute<std::int64_t>;
using BoolAttribute = Attribute<bool>;
using DateAttribute = Attribute<Date>;
using ValueAttribute = Attribute<Value>;

// A one-owner to-many link, declared on the owner (`Users::usersCompanies`). It is kept as a
// nullable column named `inverse` on the child's table holding the owner's row id.
class ToMany {
public:
    constexpr ToMany(const char* name, const char* childEntity, const char* inverse)
        : name_(name), childEntity_(childEntity), inverse_(inverse) {}
    constexpr const char* name() const { return name_; }
    constexpr const char* childEntity() const { return childEntity_; }
    constexpr const char* inverse() const { return inverse_; }

private:
    const char* name_;
    const char* childEntity_;
    const char* inverse_;
};

// An attribute named at run time, for generic code (batch deletes across entities by field).
// Typed constants convert to it.
class Key {
public:
    Key(const char* name) : name_(name) {}
    Key(std::string name) : name_(std::move(name)) {}
    template <class T>
    Key(const Attribute<T>& attribute) : name_(attribute.name()) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace platform::store

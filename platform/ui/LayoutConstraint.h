#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class View;

// A layout constraint kept as a record: layout is not solved, but constants, priorities,
// identifiers and activation are what screens change and tests observe.
class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    // The phone's attribute and relation values.
    enum class Attribute {
        NotAnAttribute = 0, Left = 1, Right, Top, Bottom, Leading, Trailing, Width, Height, CenterX, CenterY,
        LastBaseline, FirstBaseline
    };
    enum class Relation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };
    static constexpr float kPriorityRequired = 1000;
    static constexpr float kPriorityDefaultHigh = 750;
    static constexpr float kPriorityDefaultLow = 250;

    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<View>& first, Attribute firstAttribute,
                                                    Relation relation, const std::shared_ptr<View>& second,
                                                    Attribute secondAttribute, double multiplier = 1.0,
                                                    double constant = 0.0);

    std::shared_ptr<View> firstItem() const { return first_.lock(); }
    std::shared_ptr<View> secondItem() const { return second_.lock(); }
    Attribute firstAttribute() const { return firstAttribute_; }
    Attribute secondAttribute() const { return secondAttribute_; }
    Relation relation() const { return relation_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    void setConstant(double c);
    float priority() const { return priority_; }
    void setPriority(float p) { priority_ = p; }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }
    bool isActive() const { return active_; }
    // Activating installs the constraint on its first item (the view that lists it);
    // deactivating removes it from there.
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    // "first.top = second.bottom * 1 + 8 @1000 id"
    std::string description() const;
    static const char* attributeName(Attribute a);

private:
    LayoutConstraint() = default;
    std::weak_ptr<View> first_, second_;
    Attribute firstAttribute_ = Attribute::NotAnAttribute, secondAttribute_ = Attribute::NotAnAttribute;
    Relation relation_ = Relation::Equal;
    double multiplier_ = 1, constant_ = 0;
    float priority_ = kPriorityRequired;
    std::string identifier_;
    bool active_ = false;
};

}  // namespace platform::ui

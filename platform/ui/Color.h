#pragma once

#include <optional>
#include <string>

namespace platform::ui {

// A colour: red, green, blue and alpha from 0 to 1, or a colour asset by name (resolved by
// whoever draws, so only the name is kept). Named system colours carry their name as well as
// their light-mode components, so a screen's colour choice shows in descriptions.
class Color {
public:
    Color() = default;
    Color(double red, double green, double blue, double alpha = 1.0);
    static Color white(double white, double alpha = 1.0) { return Color(white, white, white, alpha); }
    // Components out of 255, as the system's documents give them.
    static Color rgb255(double red, double green, double blue, double alpha = 1.0) {
        return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
    }
    // A colour asset of the bundle.
    static Color named(std::string assetName);

    static Color clear();
    static Color black();
    static Color whiteColor();
    static Color darkGray();
    static Color lightGray();
    static Color gray();
    static Color red();
    static Color green();
    static Color blue();
    static Color yellow();
    static Color orange();
    static Color systemBlue();
    static Color systemRed();
    static Color systemGreen();
    static Color systemGray();
    static Color label();
    static Color systemBackground();
    static Color groupTableViewBackground();

    double redComponent() const { return r_; }
    double greenComponent() const { return g_; }
    double blueComponent() const { return b_; }
    double alphaComponent() const { return a_; }
    bool isAsset() const { return asset_.has_value(); }
    const std::optional<std::string>& assetName() const { return asset_; }
    // The system colour's name ("systemBlue"), absent for plain colours.
    const std::optional<std::string>& systemName() const { return system_; }

    Color withAlpha(double alpha) const;
    // "asset:Name", the system name, or "rgba(r,g,b,a)" with components out of 255.
    std::string description() const;

    friend bool operator==(const Color& a, const Color& b) {
        return a.asset_ == b.asset_ && a.r_ == b.r_ && a.g_ == b.g_ && a.b_ == b.b_ && a.a_ == b.a_;
    }

private:
    static Color system(const char* name, double r, double g, double b, double a = 1.0);
    double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    std::optional<std::string> asset_;
    std::optional<std::string> system_;
};

}  // namespace platform::ui

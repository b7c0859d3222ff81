#pragma once

#include <string>

namespace platform::ui {

// A font by name, point size and weight. Fonts are not loaded; the name is kept as given.
class Font {
public:
    // The phone's weight values.
    struct Weight {
        static constexpr double UltraLight = -0.8;
        static constexpr double Thin = -0.6;
        static constexpr double Light = -0.4;
        static constexpr double Regular = 0.0;
        static constexpr double Medium = 0.23;
        static constexpr double Semibold = 0.3;
        static constexpr double Bold = 0.4;
        static constexpr double Heavy = 0.56;
        static constexpr double Black = 0.62;
    };
    static constexpr const char* kSystemFontName = "System";
    static constexpr const char* kBoldSystemFontName = "System-Bold";

    Font() = default;
    Font(std::string name, double size, double weight = Weight::Regular)
        : name_(std::move(name)), size_(size), weight_(weight) {}

    static Font named(std::string name, double size) { return Font(std::move(name), size); }
    static Font systemFont(double size, double weight = Weight::Regular) {
        return Font(weight >= Weight::Bold ? kBoldSystemFontName : kSystemFontName, size, weight);
    }
    static Font boldSystemFont(double size) { return Font(kBoldSystemFontName, size, Weight::Bold); }

    const std::string& fontName() const { return name_; }
    double pointSize() const { return size_; }
    double weight() const { return weight_; }
    double lineHeight() const { return size_ * 1.2; }
    Font withSize(double size) const { return Font(name_, size, weight_); }
    // "Name 17" (size printed with up to two decimals).
    std::string description() const;

    friend bool operator==(const Font&, const Font&) = default;

private:
    std::string name_ = kSystemFontName;
    double size_ = 17;
    double weight_ = Weight::Regular;
};

}  // namespace platform::ui

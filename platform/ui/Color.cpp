#include "platform/ui/Color.h"

#include <cmath>
#include <cstdio>

namespace platform::ui {

Color::Color(double red, double green, double blue, double alpha) : r_(red), g_(green), b_(blue), a_(alpha) {}

Color Color::named(std::string assetName) {
    Color c;
    c.a_ = 1;
    c.asset_ = std::move(assetName);
    return c;
}

Color Color::system(const char* name, double r, double g, double b, double a) {
    Color c(r, g, b, a);
    c.system_ = name;
    return c;
}

Color Color::clear() { return system("clear", 0, 0, 0, 0); }
Color Color::black() { return system("black", 0, 0, 0); }
Color Color::whiteColor() { return system("white", 1, 1, 1); }
Color Color::darkGray() { return system("darkGray", 1.0 / 3, 1.0 / 3, 1.0 / 3); }
Color Color::lightGray() { return system("lightGray", 2.0 / 3, 2.0 / 3, 2.0 / 3); }
Color Color::gray() { return system("gray", 0.5, 0.5, 0.5); }
Color Color::red() { return system("red", 1, 0, 0); }
Color Color::green() { return system("green", 0, 1, 0); }
Color Color::blue() { return system("blue", 0, 0, 1); }
Color Color::yellow() { return system("yellow", 1, 1, 0); }
Color Color::orange() { return system("orange", 1, 0.5, 0); }
Color Color::systemBlue() { return system("systemBlue", 0, 122 / 255.0, 1); }
Color Color::systemRed() { return system("systemRed", 1, 59 / 255.0, 48 / 255.0); }
Color Color::systemGreen() { return system("systemGreen", 52 / 255.0, 199 / 255.0, 89 / 255.0); }
Color Color::systemGray() { return system("systemGray", 142 / 255.0, 142 / 255.0, 147 / 255.0); }
Color Color::label() { return system("label", 0, 0, 0); }
Color Color::systemBackground() { return system("systemBackground", 1, 1, 1); }
Color Color::groupTableViewBackground() {
    return system("groupTableViewBackground", 242 / 255.0, 242 / 255.0, 247 / 255.0);
}

Color Color::withAlpha(double alpha) const {
    Color c = *this;
    c.a_ = alpha;
    c.system_.reset();
    return c;
}

std::string Color::description() const {
    if (asset_) return "asset:" + *asset_;
    if (system_) return *system_;
    auto comp = [](double v) {
        char buf[32];
        double x = v * 255.0;
        if (std::fabs(x - std::round(x)) < 1e-6)
            std::snprintf(buf, sizeof buf, "%.0f", std::round(x));
        else
            std::snprintf(buf, sizeof buf, "%.2f", x);
        return std::string(buf);
    };
    char alpha[32];
    std::snprintf(alpha, sizeof alpha, "%g", a_);
    return "rgba(" + comp(r_) + "," + comp(g_) + "," + comp(b_) + "," + alpha + ")";
}

}  // namespace platform::ui

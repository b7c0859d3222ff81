#include "app/core/session/DataEncoding.h"

#include <array>

#include "platform/Locale.h"

namespace corvanta {

namespace Data {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

platform::Value::Bytes base64DataFromString(const std::optional<std::string>& text) {
    platform::Value::Bytes out;
    if (!text) return out;
    out.reserve(text->size() * 3 / 4);
    std::array<int, 4> group{};
    int count = 0;
    for (unsigned char c : *text) {
        if (c == '=') {
            // The first "=" ends the data; what the open group holds so far is flushed.
            if (count >= 1) out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (count >= 2 ? group[1] >> 4 : 0)));
            if (count == 3) out.push_back(static_cast<std::uint8_t>(((group[1] & 0x0f) << 4) | (group[2] >> 2)));
            return out;
        }
        const int v = sextet(c);
        if (v < 0) continue;
        group[count++] = v;
        if (count == 4) {
            out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
            out.push_back(static_cast<std::uint8_t>(((group[1] & 0x0f) << 4) | (group[2] >> 2)));
            out.push_back(static_cast<std::uint8_t>(((group[2] & 0x03) << 6) | group[3]));
            count = 0;
        }
    }
    return out;  // an unfinished group without "=" is dropped
}

std::string base64Encoding(const platform::Value::Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const unsigned n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        const unsigned n = data[i] << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const unsigned n = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace Data

namespace DateFormatter {

platform::DateFormatter initWithLocale() {
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::posix());
    return formatter;
}

}  // namespace DateFormatter

KeyValueModel KeyValueModel::fromJSON(const platform::Value& json) {
    KeyValueModel model;
    model.key = json["key"].asString();
    model.value = json["value"].asString();
    return model;
}

platform::Value KeyValueModel::toJSON() const {
    platform::Value json(platform::Value::Dictionary{});
    if (key) json.set("key", *key);
    if (value) json.set("value", *value);
    return json;
}

}  // namespace corvanta

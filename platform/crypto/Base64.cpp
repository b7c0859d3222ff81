#include "platform/crypto/Base64.h"

#include <array>

namespace platform::crypto {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> data, const EncodingOptions& options) {
    std::string plain;
    plain.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const std::uint32_t group = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
        plain.push_back(kAlphabet[group >> 18 & 63]);
        plain.push_back(kAlphabet[group >> 12 & 63]);
        plain.push_back(kAlphabet[group >> 6 & 63]);
        plain.push_back(kAlphabet[group & 63]);
    }
    if (const std::size_t rest = data.size() - i; rest > 0) {
        std::uint32_t group = std::uint32_t(data[i]) << 16;
        if (rest == 2) group |= std::uint32_t(data[i + 1]) << 8;
        plain.push_back(kAlphabet[group >> 18 & 63]);
        plain.push_back(kAlphabet[group >> 12 & 63]);
        plain.push_back(rest == 2 ? kAlphabet[group >> 6 & 63] : '=');
        plain.push_back('=');
    }

    if (options.lineLength == LineLength::Unlimited) return plain;
    const std::size_t lineLength = options.lineLength == LineLength::Length64 ? 64 : 76;
    std::string ending;
    const bool both = options.endLineWithCarriageReturn == options.endLineWithLineFeed;
    if (both || options.endLineWithCarriageReturn) ending += '\r';
    if (both || options.endLineWithLineFeed) ending += '\n';

    std::string out;
    out.reserve(plain.size() + plain.size() / lineLength * ending.size());
    for (std::size_t start = 0; start < plain.size(); start += lineLength) {
        if (start > 0) out += ending;
        out.append(plain, start, lineLength);
    }
    return out;
}

std::string Base64::encode(std::string_view text, const EncodingOptions& options) {
    return encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

std::optional<Value::Bytes> Base64::decode(std::string_view text, const DecodingOptions& options) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        if (c == '=' || kDecodeTable[static_cast<unsigned char>(c)] >= 0)
            symbols.push_back(c);
        else if (!options.ignoreUnknownCharacters)
            return std::nullopt;
    }
    if (symbols.size() % 4 != 0) return std::nullopt;

    std::size_t padding = 0;
    while (padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    const std::size_t dataSymbols = symbols.size() - padding;
    if (symbols.find('=') < dataSymbols) return std::nullopt;

    Value::Bytes out;
    out.reserve(dataSymbols * 3 / 4);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataSymbols; ++i) {
        accumulator = accumulator << 6 | std::uint32_t(kDecodeTable[static_cast<unsigned char>(symbols[i])]);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    return out;
}

}  // namespace platform::crypto

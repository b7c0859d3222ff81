#include "platform/Json.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "platform/Text.h"

namespace platform::json {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i] (no overlongs, no surrogates,
// nothing above U+10FFFF); 0 when it is not one.
std::size_t utf8Sequence(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else return 0;
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Sequence(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// ---- Writing ----
//
// The phone's serialiser, reproduced:
//  compact: no white space at all: {"a":1,"b":[1,2]}
//  pretty:  two spaces per level, "key" : value, one entry a line, no final newline;
//           an empty container prints its opening bracket, two newlines, then the closing
//           bracket at the container's own indentation: "[\n\n]" at the top, "[\n\n  ]"
//           one level down (compact: "[]" and "{}").
//  strings: \" \\ \b \f \n \r \t, other control characters as \u00xx (lower-case hex),
//           "/" as "\/" unless told otherwise, everything else (non-ASCII too) as raw UTF-8.
//  numbers: integers plainly; reals in their shortest round-trip form, without ".0" for
//           integral ones; bools true/false. NaN and infinity cannot be written.
class Writer {
public:
    explicit Writer(const WriteOptions& options) : options_(options) {}

    bool value(const Value& v, int level) {
        switch (v.kind()) {
        case Value::Kind::Null: out_ += "null"; return true;
        case Value::Kind::Bool: out_ += *v.asBool() ? "true" : "false"; return true;
        case Value::Kind::Integer: out_ += std::to_string(*v.asInteger()); return true;
        case Value::Kind::Real: {
            const double d = *v.asReal();
            if (!std::isfinite(d)) return false;
            out_ += Value::realText(d);
            return true;
        }
        case Value::Kind::String: return string(*v.stringPtr());
        case Value::Kind::List: {
            const auto& list = *v.listPtr();
            out_ += '[';
            if (list.empty()) return closeEmpty(']', level);
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i) out_ += ',';
                newline(level + 1);
                if (!value(list[i], level + 1)) return false;
            }
            newline(level);
            out_ += ']';
            return true;
        }
        case Value::Kind::Dictionary: {
            const auto& dictionary = *v.dictionaryPtr();
            out_ += '{';
            if (dictionary.empty()) return closeEmpty('}', level);
            bool first = true;
            // std::map orders std::string keys by unsigned byte, which for UTF-8 is code point order.
            for (const auto& [key, item] : dictionary) {
                if (!first) out_ += ',';
                first = false;
                newline(level + 1);
                if (!string(key)) return false;
                out_ += options_.prettyPrinted ? " : " : ":";
                if (!value(item, level + 1)) return false;
            }
            newline(level);
            out_ += '}';
            return true;
        }
        case Value::Kind::Bytes:
        case Value::Kind::Date: return false;
        }
        return false;
    }

    std::string take() { return std::move(out_); }

private:
    void newline(int level) {
        if (!options_.prettyPrinted) return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
    }

    bool closeEmpty(char close, int level) {
        if (options_.prettyPrinted) {
            out_ += '\n';
            newline(level);
        }
        out_ += close;
        return true;
    }

    bool string(const std::string& s) {
        if (!isValidUtf8(s)) return false;
        static const char* hex = "0123456789abcdef";
        out_ += '"';
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '/': out_ += options_.withoutEscapingSlashes ? "/" : "\\/"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (u < 0x20) {
                    out_ += "\\u00";
                    out_ += hex[u >> 4];
                    out_ += hex[u & 15];
                } else {
                    out_ += c;
                }
            }
        }
        out_ += '"';
        return true;
    }

    const WriteOptions& options_;
    std::string out_;
};

// ---- Reading ----

constexpr int kMaxDepth = 512;

class Parser {
public:
    Parser(std::string_view text, const ReadOptions& options) : text_(text), options_(options) {}

    Result<Value> parse() {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipSpace();
        if (atEnd()) return fail("Unexpected end of file during JSON parse.");
        if (!options_.fragmentsAllowed && peek() != '[' && peek() != '{')
            return fail("JSON text did not start with array or object and option to allow fragments not set.");
        Value result;
        if (!value(result, 0)) return error();
        skipSpace();
        if (!atEnd()) {
            problem("Garbage at end");
            return error();
        }
        return result;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    // Records the first fault with its place ("around line 2, column 5.", both from 1).
    bool problem(const std::string& what) {
        if (!message_.empty()) return false;
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') ++line, column = 1;
            else ++column;
        }
        message_ = what + " around line " + std::to_string(line) + ", column " + std::to_string(column) + ".";
        return false;
    }

    Result<Value> fail(std::string message) {
        message_ = std::move(message);
        return error();
    }

    Error error() const {
        Value::Dictionary info;
        info.emplace(Error::kLocalizedDescriptionKey,
                     Value("The data couldn\u2019t be read because it isn\u2019t in the correct format."));
        info.emplace("NSDebugDescription", Value(message_));
        return Error("NSCocoaErrorDomain", 3840, std::move(info));
    }

    bool literal(std::string_view word, Value v, Value& out) {
        if (text_.substr(pos_, word.size()) != word) return problem("Invalid value");
        pos_ += word.size();
        out = std::move(v);
        return true;
    }

    bool value(Value& out, int depth) {
        skipSpace();
        if (atEnd()) return problem("Unexpected end of file");
        switch (peek()) {
        case '{': return object(out, depth + 1);
        case '[': return array(out, depth + 1);
        case '"': {
            std::string s;
            if (!string(s)) return false;
            out = Value(std::move(s));
            return true;
        }
        case 't': return literal("true", Value(true), out);
        case 'f': return literal("false", Value(false), out);
        case 'n': return literal("null", Value(), out);
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number(out);
            return problem("Invalid value");
        }
    }

    bool array(Value& out, int depth) {
        if (depth > kMaxDepth) return problem("Too many nested arrays or dictionaries");
        ++pos_;
        Value::List list;
        skipSpace();
        if (!atEnd() && peek() == ']') {
            ++pos_;
            out = Value(std::move(list));
            return true;
        }
        for (;;) {
            list.emplace_back();
            if (!value(list.back(), depth)) return false;
            skipSpace();
            if (atEnd()) return problem("Unexpected end of file while parsing array");
            if (peek() == ']') break;
            if (peek() != ',') return problem("Badly formed array");
            ++pos_;
        }
        ++pos_;
        out = Value(std::move(list));
        return true;
    }

    bool object(Value& out, int depth) {
        if (depth > kMaxDepth) return problem("Too many nested arrays or dictionaries");
        ++pos_;
        Value::Dictionary dictionary;
        skipSpace();
        if (!atEnd() && peek() == '}') {
            ++pos_;
            out = Value(std::move(dictionary));
            return true;
        }
        for (;;) {
            skipSpace();
            if (atEnd()) return problem("Unexpected end of file while parsing object");
            if (peek() != '"') return problem("No string key for value in object");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (atEnd() || peek() != ':') return problem("No ':' after key in object");
            ++pos_;
            Value item;
            if (!value(item, depth)) return false;
            // A repeated key keeps its last value.
            dictionary.insert_or_assign(std::move(key), std::move(item));
            skipSpace();
            if (atEnd()) return problem("Unexpected end of file while parsing object");
            if (peek() == '}') break;
            if (peek() != ',') return problem("Badly formed object");
            ++pos_;
        }
        ++pos_;
        out = Value(std::move(dictionary));
        return true;
    }

    bool hex4(std::uint32_t& v) {
        if (pos_ + 4 > text_.size()) return problem("Invalid escape sequence");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_ + static_cast<std::size_t>(i)];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return problem("Invalid hex escape sequence");
        }
        pos_ += 4;
        return true;
    }

    bool string(std::string& out) {
        ++pos_;
        for (;;) {
            if (atEnd()) return problem("Unterminated string");
            const char c = peek();
            const auto u = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (u < 0x20) return problem("Unescaped control character");
            if (c != '\\') {
                const std::size_t n = utf8Sequence(text_, pos_);
                if (n == 0) return problem("Invalid UTF-8 sequence");
                out.append(text_.substr(pos_, n));
                pos_ += n;
                continue;
            }
            ++pos_;
            if (atEnd()) return problem("Unterminated string");
            const char e = peek();
            ++pos_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t cp;
                if (!hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return problem("Unable to convert hex escape sequence (no high character)");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low;
                    if (text_.substr(pos_, 2) != "\\u") return problem("Unable to convert hex escape sequence (no low character)");
                    pos_ += 2;
                    if (!hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return problem("Unable to convert hex escape sequence (no low character)");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                text::appendUtf8(out, static_cast<char32_t>(cp));
                break;
            }
            default: --pos_; return problem("Invalid escape sequence");
            }
        }
    }

    bool number(Value& out) {
        const std::size_t start = pos_;
        const auto digit = [&] { return !atEnd() && peek() >= '0' && peek() <= '9'; };
        if (peek() == '-') ++pos_;
        if (!digit()) return problem("Invalid number");
        if (peek() == '0') {
            ++pos_;
            if (digit()) return problem("Leading zeros are not allowed");
        } else {
            while (digit()) ++pos_;
        }
        bool integral = true;
        if (!atEnd() && peek() == '.') {
            integral = false;
            ++pos_;
            if (!digit()) return problem("Invalid number");
            while (digit()) ++pos_;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            integral = false;
            ++pos_;
            if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
            if (!digit()) return problem("Invalid number");
            while (digit()) ++pos_;
        }
        const std::string_view token = text_.substr(start, pos_ - start);
        if (integral) {
            std::int64_t i = 0;
            const auto r = std::from_chars(token.data(), token.data() + token.size(), i);
            if (r.ec == std::errc() && r.ptr == token.data() + token.size()) {
                out = Value(i);
                return true;
            }
        }
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        const std::string copy(token);
        const double d = strtod_l(copy.c_str(), nullptr, cLocale);
        if (!std::isfinite(d)) {
            pos_ = start;
            return problem("Number wound up as NaN or infinity");
        }
        out = Value(d);
        return true;
    }

    std::string_view text_;
    const ReadOptions& options_;
    std::size_t pos_ = 0;
    std::string message_;
};

bool isContainer(const Value& v) { return v.isList() || v.isDictionary(); }

}  // namespace

std::optional<std::string> write(const Value& value, const WriteOptions& options) {
    if (!options.fragmentsAllowed && !isContainer(value)) return std::nullopt;
    Writer writer(options);
    if (!writer.value(value, 0)) return std::nullopt;
    return writer.take();
}

std::optional<Value::Bytes> writeData(const Value& value, const WriteOptions& options) {
    auto text = write(value, options);
    if (!text) return std::nullopt;
    return Value::Bytes(text->begin(), text->end());
}

bool isValidJSONObject(const Value& value) { return isContainer(value) && write(value).has_value(); }

Result<Value> read(std::string_view text, const ReadOptions& options) { return Parser(text, options).parse(); }

Result<Value> read(const Value::Bytes& data, const ReadOptions& options) {
    return read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), options);
}

}  // namespace platform::json

#include "platform/ValueCoding.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint8_t kMagic[4] = {'C', 'V', 'a', 'l'};

enum Tag : std::uint8_t {
    kNull = 0,
    kFalse = 1,
    kTrue = 2,
    kInteger = 3,  // zigzag varint
    kReal = 4,     // 8 bytes, IEEE 754 bits little-endian
    kString = 5,   // varint length, UTF-8
    kBytes = 6,    // varint length, raw
    kDate = 7,     // 8 bytes, seconds since the reference date as a real
    kList = 8,     // varint count, values
    kDictionary = 9,  // varint count, (varint key length, key, value) in ascending key order
};

void putVarint(Value::Bytes& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

void putDouble(Value::Bytes& out, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void putText(Value::Bytes& out, std::string_view s) {
    putVarint(out, s.size());
    out.insert(out.end(), s.begin(), s.end());
}

void encodeInto(const Value& value, Value::Bytes& out) {
    switch (value.kind()) {
    case Value::Kind::Null: out.push_back(kNull); break;
    case Value::Kind::Bool: out.push_back(*value.asBool() ? kTrue : kFalse); break;
    case Value::Kind::Integer: {
        const auto i = *value.asInteger();
        out.push_back(kInteger);
        putVarint(out, (static_cast<std::uint64_t>(i) << 1) ^ static_cast<std::uint64_t>(i >> 63));
        break;
    }
    case Value::Kind::Real:
        out.push_back(kReal);
        putDouble(out, *value.asReal());
        break;
    case Value::Kind::String:
        out.push_back(kString);
        putText(out, *value.stringPtr());
        break;
    case Value::Kind::Bytes: {
        const auto& b = *value.bytesPtr();
        out.push_back(kBytes);
        putVarint(out, b.size());
        out.insert(out.end(), b.begin(), b.end());
        break;
    }
    case Value::Kind::Date:
        out.push_back(kDate);
        putDouble(out, value.asDate()->timeIntervalSinceReferenceDate());
        break;
    case Value::Kind::List:
        out.push_back(kList);
        putVarint(out, value.listPtr()->size());
        for (const auto& item : *value.listPtr()) encodeInto(item, out);
        break;
    case Value::Kind::Dictionary:
        out.push_back(kDictionary);
        putVarint(out, value.dictionaryPtr()->size());
        for (const auto& [key, item] : *value.dictionaryPtr()) {
            putText(out, key);
            encodeInto(item, out);
        }
        break;
    }
}

Error corrupt(std::string detail) {
    Error base = Error::withDescription("NSCocoaErrorDomain", 4864,
                                        "The data couldn\u2019t be read because it isn\u2019t in the correct format.");
    auto info = base.userInfo();
    info.emplace("NSDebugDescription", Value(std::move(detail)));
    return Error(base.domain(), base.code(), std::move(info));
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t remaining() const { return size_ - pos_; }
    std::size_t position() const { return pos_; }
    const std::string& failure() const { return failure_; }

    bool fail(std::string why) {
        if (failure_.empty()) failure_ = std::move(why) + " at offset " + std::to_string(pos_);
        return false;
    }

    bool byte(std::uint8_t& b) {
        if (remaining() < 1) return fail("Unexpected end of data");
        b = data_[pos_++];
        return true;
    }

    bool varint(std::uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            if (shift == 63 && b > 1) return fail("Number too large");
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail("Number too long");
    }

    // A length that must fit in what is left, each counted item taking at least `unit` bytes.
    bool length(std::size_t& n, std::size_t unit) {
        std::uint64_t v;
        if (!varint(v)) return false;
        if (v > remaining() / unit) return fail("Length beyond the end of data");
        n = static_cast<std::size_t>(v);
        return true;
    }

    bool real(double& d) {
        if (remaining() < 8) return fail("Unexpected end of data");
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 8;
        std::memcpy(&d, &bits, sizeof d);
        return true;
    }

    bool text(std::string& s) {
        std::size_t n;
        if (!length(n, 1)) return false;
        s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }

    bool value(Value& out, int depth) {
        std::uint8_t tag = 0;
        if (!byte(tag)) return false;
        switch (tag) {
        case kNull: out = Value(); return true;
        case kFalse: out = Value(false); return true;
        case kTrue: out = Value(true); return true;
        case kInteger: {
            std::uint64_t z;
            if (!varint(z)) return false;
            out = Value(static_cast<std::int64_t>((z >> 1) ^ (~(z & 1) + 1)));
            return true;
        }
        case kReal: {
            double d;
            if (!real(d)) return false;
            out = Value(d);
            return true;
        }
        case kDate: {
            double d;
            if (!real(d)) return false;
            out = Value(Date(d));
            return true;
        }
        case kString: {
            std::string s;
            if (!text(s)) return false;
            out = Value(std::move(s));
            return true;
        }
        case kBytes: {
            std::size_t n;
            if (!length(n, 1)) return false;
            out = Value(Value::Bytes(data_ + pos_, data_ + pos_ + n));
            pos_ += n;
            return true;
        }
        case kList: {
            if (depth >= ValueCoding::kMaxDepth) return fail("Too deeply nested");
            std::size_t n;
            if (!length(n, 1)) return false;
            Value::List list;
            list.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                list.emplace_back();
                if (!value(list.back(), depth + 1)) return false;
            }
            out = Value(std::move(list));
            return true;
        }
        case kDictionary: {
            if (depth >= ValueCoding::kMaxDepth) return fail("Too deeply nested");
            std::size_t n;
            if (!length(n, 2)) return false;
            Value::Dictionary dictionary;
            for (std::size_t i = 0; i < n; ++i) {
                std::string key;
                if (!text(key)) return false;
                // Keys are written in ascending order; anything else is not ours.
                if (!dictionary.empty() && !(dictionary.rbegin()->first < key)) return fail("Keys out of order");
                Value item;
                if (!value(item, depth + 1)) return false;
                dictionary.emplace_hint(dictionary.end(), std::move(key), std::move(item));
            }
            out = Value(std::move(dictionary));
            return true;
        }
        default: --pos_; return fail("Unknown tag " + std::to_string(tag));
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::string failure_;
};

}  // namespace

Value::Bytes ValueCoding::encode(const Value& value) {
    Value::Bytes out(std::begin(kMagic), std::end(kMagic));
    out.push_back(kVersion);
    encodeInto(value, out);
    return out;
}

Result<Value> ValueCoding::decode(const Value::Bytes& bytes) { return decode(bytes.data(), bytes.size()); }

Result<Value> ValueCoding::decode(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof kMagic + 1 || std::memcmp(data, kMagic, sizeof kMagic) != 0) return corrupt("Not an encoded value");
    if (data[sizeof kMagic] != kVersion)
        return corrupt("Unsupported version " + std::to_string(data[sizeof kMagic]));
    Reader reader(data + sizeof kMagic + 1, size - sizeof kMagic - 1);
    Value value;
    if (!reader.value(value, 0)) return corrupt(reader.failure());
    if (reader.remaining() != 0) {
        reader.fail("Trailing data");
        return corrupt(reader.failure());
    }
    return value;
}

}  // namespace platform

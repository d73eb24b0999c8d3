// Value: storage, deep copies and lenient conversions.
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tk {

namespace {
// The const accessors return references, so they need objects that outlive the call when the value
// is of another kind.
const ValueBytes EMPTY_BYTES;
const ValueVector EMPTY_VECTOR;
const ValueMap EMPTY_MAP;

int64_t saturatingInt64(double v) {
    // NaN fails both range checks below and would reach the cast, where the result is undefined.
    if (std::isnan(v)) return 0;
    // Casting a double outside the int64_t range is undefined. The limit lies a little under 2^63
    // (about 9.223e18), so values between the two are also raised to the maximum.
    if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}
}  // namespace

Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
Value::Value(int v) : type_(Type::INTEGER), int_(v) {}
Value::Value(int64_t v) : type_(Type::INTEGER), int_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), double_(v) {}
// Building a std::string from a null pointer is undefined, so null becomes an empty string.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueBytes v) : type_(Type::DATA), data_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

// The containers sit behind unique_ptr, which can't be copied, so they are cloned here. Each
// element runs this constructor again, which copies the whole tree.
Value::Value(const Value& other)
    : type_(other.type_),
      bool_(other.bool_),
      int_(other.int_),
      double_(other.double_),
      string_(other.string_),
      data_(other.data_),
      vector_(other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr),
      map_(other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr) {}

Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    // The copy is complete before the old content goes, so a value can be assigned from an element
    // of its own array.
    if (this != &other) *this = Value(other);
    return *this;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_;
        case Type::INTEGER:
            return int_ != 0;
        case Type::DOUBLE:
            return double_ != 0;
        case Type::STRING:
            // Only the exact text "true" or a non-zero integer part counts: "1" is true, while
            // "yes" and "0.5" are false, although the double 0.5 is true.
            return string_ == "true" || asInt64() != 0;
        default:
            return false;
    }
}

int64_t Value::asInt64() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? 1 : 0;
        case Type::INTEGER:
            return int_;
        case Type::DOUBLE:
            return saturatingInt64(double_);
        case Type::STRING: {
            int64_t v = 0;
            const char* begin = string_.data();
            // Reads the leading integer and ignores what follows, so "12abc" gives 12 and "3.7"
            // gives 3.
            auto [ptr, ec] = std::from_chars(begin, begin + string_.size(), v);
            if (ec == std::errc()) return v;
            // Reached when the text has no plain integer at its start or one too large: " 42" and
            // "+5" still convert, a 1 with twenty zeros saturates, and plain words give 0.
            return saturatingInt64(std::strtod(string_.c_str(), nullptr));
        }
        default:
            return 0;
    }
}

int Value::asInt() const {
    int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? 1 : 0;
        case Type::INTEGER:
            // Integers beyond 2^53 may be rounded here.
            return static_cast<double>(int_);
        case Type::DOUBLE:
            return double_;
        case Type::STRING:
            return std::strtod(string_.c_str(), nullptr);
        default:
            return 0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(int_);
        case Type::DOUBLE: {
            char buffer[32];
            // Writes the shortest text that reads back as the same double, without a terminating
            // zero, hence the end pointer below.
            auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, double_);
            return std::string(buffer, ptr);
        }
        case Type::STRING:
            return string_;
        default:
            return "";
    }
}

const ValueBytes& Value::asData() const { return type_ == Type::DATA ? data_ : EMPTY_BYTES; }
const ValueVector& Value::asValueVector() const { return vector_ ? *vector_ : EMPTY_VECTOR; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : EMPTY_MAP; }

ValueVector& Value::asValueVector() {
    // A value of another kind is replaced by an empty array and its content is lost, which lets
    // callers append at once.
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    return *map_;
}

}  // namespace tk

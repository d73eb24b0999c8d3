// A dynamically typed value as read from property lists: null, bool, integer, real, string, raw data,
// array (ValueVector) or dictionary (ValueMap). Conversions between scalar kinds are lenient.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueBytes = std::vector<uint8_t>;

class Value {
  public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, DATA, VECTOR, MAP };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(int64_t v);
    explicit Value(double v);
    explicit Value(float v) : Value(static_cast<double>(v)) {}
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueBytes v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Numbers from numeric text; 0 / false / "" when there is nothing to convert.
    bool asBool() const;
    int asInt() const;  // saturates at the int range
    int64_t asInt64() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::string asString() const;
    // Raw bytes of a data value; empty for any other kind.
    const ValueBytes& asData() const;
    // The array / dictionary; an empty one for any other kind.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

  private:
    Type type_ = Type::NONE;
    bool bool_ = false;
    int64_t int_ = 0;
    double double_ = 0;
    std::string string_;
    ValueBytes data_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace tk

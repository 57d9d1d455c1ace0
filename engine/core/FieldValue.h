#pragma once
// One value of a screen file as a field decoder sees it: a view that keeps the JSON library
// out of the headers every component includes. It is valid as long as the file it was read
// from; only the screen loader makes one (engine/core/FieldValueJson.h).
#include <cstddef>
#include <cstdint>
#include <string>

namespace np {

class FieldValue {
public:
    bool isNull() const;
    bool isBool() const;
    bool isInteger() const;
    bool isNumber() const; // whole or not
    bool isText() const;
    bool isList() const;

    // Each only for a value of that kind.
    bool asBool() const;
    int64_t asInteger() const;
    float asFloat() const;
    std::string asText() const;
    size_t size() const;
    FieldValue operator[](size_t i) const;

private:
    friend struct FieldValueJson;
    explicit FieldValue(const void* json) : json_(json) {}
    const void* json_; // a const nlohmann::json*
};

} // namespace np

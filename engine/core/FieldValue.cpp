/*
 * Answers each question about a screen-file value by going back through the view's pointer to its
 * JSON node and asking the library, with nothing cached. The as-calls convert without testing the
 * kind, so the caller tests first.
 */
#include "engine/core/FieldValue.h"

#include "engine/core/FieldValueJson.h"

namespace np {

namespace {
const nlohmann::json& j(const FieldValue& v) { return FieldValueJson::json(v); }
} // namespace

bool FieldValue::isNull() const { return j(*this).is_null(); }
bool FieldValue::isBool() const { return j(*this).is_boolean(); }
// Counts signed and unsigned whole numbers alike; 3.0 is stored as a float, so it passes only
// isNumber.
bool FieldValue::isInteger() const { return j(*this).is_number_integer(); }
bool FieldValue::isNumber() const { return j(*this).is_number(); }
bool FieldValue::isText() const { return j(*this).is_string(); }
bool FieldValue::isList() const { return j(*this).is_array(); }

bool FieldValue::asBool() const { return j(*this).get<bool>(); }
int64_t FieldValue::asInteger() const {
    // Above the signed range a whole number would wrap round to a negative one.
    if (j(*this).is_number_unsigned() && j(*this).get<uint64_t>() > uint64_t(INT64_MAX)) return INT64_MAX;
    return j(*this).get<int64_t>();
}
float FieldValue::asFloat() const { return j(*this).get<float>(); }
std::string FieldValue::asText() const { return j(*this).get<std::string>(); }
size_t FieldValue::size() const { return j(*this).size(); }
// The result points into the same parsed file; i must be below size().
FieldValue FieldValue::operator[](size_t i) const { return FieldValueJson::view(j(*this)[i]); }

} // namespace np

#pragma once
// Between a screen file's JSON and the FieldValue view the field decoders read; for the code
// that reads the files, never for components.
#include <nlohmann/json.hpp>

#include "engine/core/FieldValue.h"

namespace np {

struct FieldValueJson {
    static FieldValue view(const nlohmann::json& j) { return FieldValue(&j); }
    static const nlohmann::json& json(const FieldValue& v) { return *static_cast<const nlohmann::json*>(v.json_); }
};

} // namespace np

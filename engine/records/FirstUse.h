#pragma once
// First-use defaults: many places in the game read a record that must start at a chosen
// value the first time the game runs, and must keep that value saved from then on.
#include "engine/records/RecordStore.h"

#include <cstdint>
#include <string_view>

namespace np {

// Sets and flushes `def` when the key is absent, then reads the key as usual (a key that
// holds a string still reads as 0).
inline int32_t intWithDefault(RecordStore& store, std::string_view key, int32_t def) {
    if (!store.hasKey(key)) {
        store.setInt(key, def);
        store.flush();
    }
    return store.getInt(key);
}

} // namespace np

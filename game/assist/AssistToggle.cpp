/*
 * Flips a setting's record on a press, then redraws the caption from the record itself, so the
 * text follows the stored value.
 */
#include "game/assist/AssistToggle.h"

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/records/RecordStore.h"
#include "engine/ui/UiElements.h"

namespace np {

bool AssistToggle::isOn(const RecordStore& records, const std::string& key) {
    return !records.hasKey(key) || records.getInt(key) != 0;
}

void AssistToggle::onStart() { show(); }

void AssistToggle::Flip() {
    RecordStore& records = *context().records;
    // An absent record reads as on, so the first press stores 0.
    records.setInt(record, isOn(records, record) ? 0 : 1);
    show();
}

void AssistToggle::show() {
    if (TextLabel* label = object().get<TextLabel>()) label->text = isOn(*context().records, record) ? onText : offText;
}

} // namespace np

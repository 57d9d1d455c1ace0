/*
 * Reads and writes plain fields of the running game by name. Both steps find the field first and
 * then parse the step's word by the field's own kind, so one word can be a number for one field
 * and text for another. The words go through a shared checker that needs no game.
 */
#include "app/scenario/FieldSteps.h"

#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioPlayer.h"

namespace np {

namespace {

// The name is checked first because checking the value depends on it; the first complaint wins.
std::string checkFieldAndValue(const std::vector<Word>& args) {
    std::string bad = checkFieldName(args[0].text);
    return bad.empty() ? checkFieldValue(args[0].text, args[1]) : bad;
}

} // namespace

void addFieldSteps(ScenarioPlayer& p) {
    p.addStep(
        "expect field", "ws",
        [](StepContext& s) {
            const std::string& name = s.args[0].text;
            std::string why;
            std::optional<PlainField> field = findPlainField(s.game(), name, why);
            const std::string want = name + " " + (s.args[1].quoted ? "\"" + s.args[1].text + "\"" : s.args[1].text);
            if (!field) return s.expect(false, want, why);
            const LiveValue got = field->read();
            // Compared as parsed values, not as text, so the spelling of the word need not match
            // what describe prints.
            s.expect(sameValue(got, parseFieldValue(field->kind, s.args[1])), want, describe(got));
        },
        checkFieldAndValue);
    p.addStep(
        "set", "ws",
        [](StepContext& s) {
            std::string why;
            std::optional<PlainField> field = findPlainField(s.game(), s.args[0].text, why);
            if (!field) return s.fail("set: " + why);
            field->write(parseFieldValue(field->kind, s.args[1]));
        },
        checkFieldAndValue);
}

} // namespace np

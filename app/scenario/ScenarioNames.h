#pragma once
// How a scenario names what it acts on, so that it can name things as the game's rules do
// whatever the objects on a screen are called:
//   an object   NAME: the first active object of that name, else any of that name; or
//               Type.field, Type.field[i]: the object that reference field (an object, a
//               component on one, or a list of them, entry i) of the first live component
//               of that type points at, the component `call` would pick
//   a field     Type.field of that same component, when it is plain: true or false, a
//               whole number, a number or a text; or one of the game's process-wide flags
//               ("GameManager.DontPlayVideo")
// Names are checked against the registered component types when the file is read, and
// resolved against the running game when the step runs.
#include <functional>
#include <optional>
#include <string>

#include "app/scenario/ScenarioFile.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/Object.h"

namespace np {

class Component;
class Game;

// When the file is read: "" when the word can name an object or a plain field, else what
// is wrong with it.
std::string checkObjectName(const std::string& word);
std::string checkFieldName(const std::string& word);
// Whether VALUE fits the field or flag FIELD (already checked): "" or what is wrong.
std::string checkFieldValue(const std::string& field, const Word& value);

// The first component of that type on the screen: an active and enabled one, else any.
Component* firstComponent(Game& game, const std::string& typeName);

// The object a word names, or null with the reason (to show after "got "). namesNothing,
// when given, tells a name that stands for no object (none of that name, a reference unset
// or gone) from one that cannot be followed (no such component live, a list too short).
Object* findObject(Game& game, const std::string& word, std::string& why, bool* namesNothing = nullptr);

// The component T on the object a word names; null with the reason, which is `missing`
// when the object is there without one.
template <class T> T* findOn(Game& game, const std::string& word, const std::string& missing, std::string& why) {
    Object* o = findObject(game, word, why);
    T* c = o ? o->get<T>() : nullptr;
    if (o && !c) why = missing;
    return c;
}

// A plain field or flag of the running game.
struct PlainField {
    FieldKind kind = FieldKind::Other;
    std::function<LiveValue()> read;
    std::function<void(const LiveValue&)> write;
};
std::optional<PlainField> findPlainField(Game& game, const std::string& word, std::string& why);

// VALUE as a value of that kind (checked when the file was read).
LiveValue parseFieldValue(FieldKind kind, const Word& value);
// true / false, 42, 0.5625, "text in quotes"; an object by its name.
std::string describe(const LiveValue& value);
// Two plain values are the same; numbers as sameNumber compares them.
bool sameValue(const LiveValue& got, const LiveValue& want);
// Within the scenario tolerance when the expected number is fractional, exactly otherwise.
bool sameNumber(double got, double want);

} // namespace np

/*
 * Resolves the names scenarios use: plain object names, Type.field, Type.field[i] and process-wide
 * flags. The check functions work from the registered types and need no running game, while
 * findObject, findPlainField and firstComponent look in the game's current world. Both sides share
 * parsePath and checkReference, so a name is judged by the same rules each time. Values travel as
 * LiveValue: parseFieldValue makes one from a word, sameValue compares two and describe words one
 * for a message.
 */
#include "app/scenario/ScenarioNames.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "app/runner/Game.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameFlags.h"
#include "game/GameTypes.h"

namespace np {

namespace {

// The component types a screen can carry, to check names before any game runs.
const TypeRegistry& knownTypes() {
    // Built once on first use and kept until the program ends, so the type and field pointers
    // handed out from it stay valid.
    static const TypeRegistry types = [] {
        TypeRegistry t;
        registerEngineTypes(t); // the engine's own components, as AudioSource.volume
        registerGameTypes(t);
        return t;
    }();
    return types;
}

struct FieldPath {
    std::string type, field;
    std::optional<size_t> index;
    std::string name() const { return type + "." + field; }
};

// Accepts letters, digits and underscores with no leading digit, so a number such as 1.5 is not
// taken for a Type.field.
bool isName(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// "Type.field" or "Type.field[i]"; nothing for a word without a dot (a plain object name),
// and nothing with the error set for a word that is neither.
std::optional<FieldPath> parsePath(const std::string& word, std::string& error) {
    // Split at the first dot: a second dot ends up in the field part, where isName refuses it.
    const size_t dot = word.find('.');
    if (dot == std::string::npos) return std::nullopt;
    FieldPath path{word.substr(0, dot), word.substr(dot + 1), std::nullopt};
    if (const size_t open = path.field.find('['); open != std::string::npos) {
        // For "list[3]", open is 4 and the size 7, so one character is taken. For "list[" the
        // count wraps round to a huge value, substr cuts it to the empty rest, and the test below
        // refuses the word.
        const std::string digits = path.field.substr(open + 1, path.field.size() - open - 2);
        size_t index = 0;
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // Reading must use up all the digits, so "1x" fails, and the unsigned type refuses "-1".
        if (path.field.back() != ']' || digits.empty() || read.ec != std::errc() ||
            read.ptr != digits.data() + digits.size()) {
            error = "'" + word + "': an entry of a list is named Type.field[i], i a whole number from 0";
            return std::nullopt;
        }
        path.index = index;
        // The brackets are cut off so that the field name alone goes into the lookup.
        path.field.resize(open);
    }
    if (!isName(path.type) || !isName(path.field)) {
        error = "'" + word + "' is neither an object name nor Type.field";
        return std::nullopt;
    }
    return path;
}

// Whether the field can name an object the way the path asks; "" or what is wrong.
std::string checkReference(const FieldPath& path, FieldKind kind) {
    if (kind == FieldKind::Object && path.index)
        return path.name() + " is one object, not a list: drop the [" + std::to_string(*path.index) + "]";
    if (kind == FieldKind::ObjectList && !path.index)
        return path.name() + " is a list: name one entry, as in " + path.name() + "[0]";
    if (!isReference(kind)) return path.name() + " is not a reference to an object";
    return "";
}

// The registered field a path names, null when there is none; type is set to its type.
const FieldInfo* knownField(const FieldPath& path, const ComponentType*& type) {
    // type stays null when the component type is unknown, which lets unknownField say whether the
    // type or the field is missing.
    type = knownTypes().find(path.type);
    return type ? type->field(path.field) : nullptr;
}

std::string unknownField(const FieldPath& path, const ComponentType* type) {
    if (!type) return "no component type " + path.type;
    return path.type + " has no field " + path.field;
}

// The pointer serves only to deduce T and is not read.
template <class T> FieldKind flagKind(T*) { return fields::Access<T>::kind; }

// A name that does not resolve gives Other and its error text is dropped; saying what is wrong
// with a name is left to checkFieldName.
FieldKind kindOfName(const std::string& word) {
    if (const ProcessFlag* flag = findProcessFlag(word))
        return std::visit([](auto* p) { return flagKind(p); }, flag->value);
    std::string error;
    const std::optional<FieldPath> path = parsePath(word, error);
    const ComponentType* type = nullptr;
    const FieldInfo* field = path ? knownField(*path, type) : nullptr;
    return field ? field->kind : FieldKind::Other;
}

// The two closures hold a pointer to the flag itself, so each read gives its value at that moment
// and a write changes the game's own variable.
PlainField flagField(const ProcessFlag& flag) {
    return std::visit(
        [](auto* p) {
            return PlainField{flagKind(p), [p] { return LiveValue(*p); },
                              [p](const LiveValue& v) { fields::write(*p, v); }};
        },
        flag.value);
}

// The whole text must be a finite number: "1e3" gives 1000, while "5m" fails at the m, and "inf"
// and "nan" are read but refused by isfinite.
bool parseNumber(const std::string& s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// "1.0" fails because reading stops at the dot, and "2147483648" fails because it is outside
// int32_t.
bool parseWhole(const std::string& s, int32_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

std::string checkObjectName(const std::string& word) {
    std::string error;
    const std::optional<FieldPath> path = parsePath(word, error);
    // For a word without a dot the error is empty, so any plain object name passes; whether the
    // object exists is known only in a running game.
    if (!path) return error;
    // name() leaves out the index, so a flag written with [0] is recognised too.
    if (findProcessFlag(path->name())) return path->name() + " is a process-wide flag, not a reference to an object";
    const ComponentType* type = nullptr;
    const FieldInfo* field = knownField(*path, type);
    if (!field) return unknownField(*path, type);
    return checkReference(*path, field->kind);
}

std::string checkFieldName(const std::string& word) {
    // Flags are looked up before component fields, in the same order as findPlainField, so both
    // choose the same target for a name.
    if (findProcessFlag(word)) return "";
    std::string error;
    const std::optional<FieldPath> path = parsePath(word, error);
    // The error must be tested before the missing path: a word without a dot has no path and no
    // error, and gets its own message below.
    if (!error.empty()) return error;
    if (!path) return "'" + word + "' is neither Type.field nor one of the game's process-wide flags";
    if (path->index) return path->name() + ": name a plain field, without [i]";
    const ComponentType* type = nullptr;
    const FieldInfo* field = knownField(*path, type);
    if (!field) return unknownField(*path, type) + ", and the game has no process-wide flag " + word;
    if (!isPlain(field->kind))
        return word + " is not a plain field (true or false, a whole number, a number or a text)";
    return "";
}

std::string checkFieldValue(const std::string& field, const Word& value) {
    const std::string& v = value.text;
    double number;
    int32_t whole;
    switch (kindOfName(field)) {
    case FieldKind::Bool:
        // A quoted word is refused for bool and number fields even when its content would parse,
        // because quotes mark a text.
        if (value.quoted || (v != "true" && v != "false")) return field + " takes true or false, not '" + v + "'";
        break;
    case FieldKind::Int:
        if (value.quoted || !parseWhole(v, whole)) return field + " takes a 32-bit whole number, not '" + v + "'";
        break;
    case FieldKind::Float:
        if (value.quoted || !parseNumber(v, number)) return field + " takes a number, not '" + v + "'";
        break;
    // Text fields take any word, and unresolved names fall through here as well.
    default:
        break;
    }
    return "";
}

// Searches in world order for a component whose type name matches exactly. An active one wins even
// if an inactive one came earlier; the first inactive one is returned only when no active one
// exists, and null when there is none at all.
Component* firstComponent(Game& g, const std::string& typeName) {
    Component* found = nullptr;
    Component* inactive = nullptr;
    g.engine().world().forEachObject([&](Object& o) {
        if (found) return;
        for (auto& c : o.components())
            if (c->type().name == typeName) {
                if (c->isActiveAndEnabled()) {
                    found = c.get();
                    return;
                }
                if (!inactive) inactive = c.get();
            }
    });
    return found ? found : inactive;
}

// On null, why holds the reason. namesNothing, when given, is set to true only if the word is
// understood but stands for no object: none of that name, an unset reference or one whose object
// is gone. A missing component, a bad field or an index past the end leave it false.
Object* findObject(Game& g, const std::string& word, std::string& why, bool* namesNothing) {
    bool nothing = false; // the name is understood and stands for no object
    Object* found = nullptr;
    std::string error;
    const std::optional<FieldPath> path = parsePath(word, error);
    if (!path) {
        World& w = g.engine().world();
        // Active objects are tried first so that an inactive namesake does not hide the one in
        // play.
        found = w.findActive(word);
        if (!found) found = w.findAny(word);
        if (!found) {
            why = "no object named " + word;
            nothing = true;
        }
    } else if (Component* c = firstComponent(g, path->type); !c) {
        why = "no " + path->type + " on this screen";
    } else if (const FieldInfo* field = c->type().field(path->field); !field) {
        why = unknownField(*path, &c->type());
    } else if (std::string bad = checkReference(*path, field->kind); !bad.empty()) {
        why = bad;
    } else {
        const LiveValue value = field->read(*c);
        const auto* list = std::get_if<std::vector<ObjectRef>>(&value);
        // checkReference has let a list through only with an index, so the index can be read
        // without another test. In a list of 2, [1] is the last entry and [2] is past the end.
        if (list && *path->index >= list->size()) {
            why = word + " is past the end of a list of " + std::to_string(list->size());
        } else {
            const ObjectRef ref = list ? (*list)[*path->index] : std::get<ObjectRef>(value);
            found = ref.get();
            if (!found) {
                // A nonzero id means the reference was set once and its object has since gone;
                // zero means it was not set.
                why = word + (ref.id() ? " refers to an object that is gone" : " is not set");
                nothing = true;
            }
        }
    }
    if (namesNothing) *namesNothing = nothing;
    return found;
}

std::optional<PlainField> findPlainField(Game& g, const std::string& word, std::string& why) {
    if (const ProcessFlag* flag = findProcessFlag(word)) return flagField(*flag);
    std::string error;
    const std::optional<FieldPath> path = parsePath(word, error);
    if (!path) {
        // An empty error means the word had no dot, so it could only have been a flag.
        why = error.empty() ? "no process-wide flag " + word : error;
        return std::nullopt;
    }
    Component* c = firstComponent(g, path->type);
    if (!c) {
        why = "no " + path->type + " on this screen";
        return std::nullopt;
    }
    const FieldInfo* field = c->type().field(path->field);
    if (!field || !isPlain(field->kind) || path->index) {
        why = field ? word + " is not a plain field" : unknownField(*path, &c->type());
        return std::nullopt;
    }
    // The closures keep the raw component pointer, so the result may be used only while that
    // component lives; look it up again after frames have run.
    return PlainField{field->kind, [c, field] { return field->read(*c); },
                      [c, field](const LiveValue& v) { field->write(*c, v); }};
}

// The field's kind picks the type of the value, so "5" becomes an int32_t for an Int field and a
// float for a Float field, as sameValue needs. Text that does not parse becomes 0; checkFieldValue
// is the place that refuses it.
LiveValue parseFieldValue(FieldKind kind, const Word& value) {
    double number = 0;
    int32_t whole = 0;
    switch (kind) {
    case FieldKind::Bool: return value.text == "true";
    case FieldKind::Int: return parseWhole(value.text, whole) ? whole : 0;
    case FieldKind::Float: return parseNumber(value.text, number) ? float(number) : 0.0f;
    case FieldKind::Text: return value.text;
    default: return {};
    }
}

std::string describe(const LiveValue& value) {
    struct Text {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char text[32];
            // Without a precision to_chars writes the shortest text that reads back as the same
            // float, so 0.1f shows as 0.1. It adds no terminating zero, hence the string is built
            // up to r.ptr.
            const auto r = std::to_chars(text, text + sizeof text, f);
            return std::string(text, r.ptr);
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const ObjectRef& r) const {
            const Object* o = r.get();
            return o ? o->name() : "no object";
        }
        std::string operator()(const std::vector<ObjectRef>& list) const {
            std::string out = "[";
            // Each entry goes through the ObjectRef overload, giving for example [Car, no object].
            for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + (*this)(list[i]);
            return out + "]";
        }
    };
    return std::visit(Text{}, value);
}

// A whole wanted number must be met exactly, so 3.00001 is not 3; a wanted fraction such as 0.1 is
// compared within the tolerance, as it has no exact binary form.
bool sameNumber(double got, double want) {
    return want == std::floor(want) ? got == want : withinTolerance(got, want);
}

bool sameValue(const LiveValue& got, const LiveValue& want) {
    // Values of different types are never equal, so an int 1 does not match a float 1.
    if (got.index() != want.index()) return false;
    switch (kindOf(got)) {
    case FieldKind::Bool: return std::get<bool>(got) == std::get<bool>(want);
    case FieldKind::Int: return std::get<int32_t>(got) == std::get<int32_t>(want);
    case FieldKind::Float: return sameNumber(std::get<float>(got), std::get<float>(want));
    case FieldKind::Text: return std::get<std::string>(got) == std::get<std::string>(want);
    default: return false; // only plain values are compared
    }
}

} // namespace np

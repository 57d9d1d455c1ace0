/*
 * Turns the JSON form of a handler call into a binding and later carries that call out. decode
 * checks everything that can be known at load: the shape, the argument, the component type, the
 * handler and its place on the target. The binding keeps names and object ids, not pointers, so
 * invoke looks each of them up again and returns false if one is gone.
 */
#include "engine/core/HandlerBinding.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldValueJson.h"

namespace np {

bool HandlerBinding::invoke() const {
    Object* o = target.get();
    if (!o) return false;
    Component* c = o->getByTypeName(typeName);
    if (!c) return false;
    const HandlerInfo* h = c->type().handler(handler, arg);
    if (!h) return false;
    // An object argument destroyed since loading arrives as null, so a handler that takes an
    // object must allow for that.
    o->world().guarded(*c, handler.c_str(), [&] { h->call(*c, intArg, objectArg.get()); });
    return true;
}

namespace fields {

// {"call": "GameManager.OnComplete", "on": "GameController", "arg": 3}
// "on" defaults to the object that carries the binding; "arg" is a number or an object name.
bool decode(const FieldValue& v, FieldResolver& r, HandlerBinding& out, std::string& err) {
    using nlohmann::json;
    const json& j = FieldValueJson::json(v);
    // Cleared first, so a JSON null yields an unbound binding rather than leftovers.
    out = {};
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
        return err = "expected {\"call\": \"Type.Handler\"} with optional \"on\" and \"arg\"", false;
    for (auto& [k, v] : j.items())
        if (k != "call" && k != "on" && k != "arg") return err = "unknown key '" + k + "' in a handler call", false;
    std::string call = j["call"].get<std::string>();
    auto dot = call.find('.');
    // Refuses ".Open" and "Door."; with two dots, as in "A.B.C", the first splits, giving type A
    // and handler "B.C".
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        return err = "handler call '" + call + "' is not of the form Type.Handler", false;
    out.typeName = call.substr(0, dot);
    out.handler = call.substr(dot + 1);
    if (j.contains("arg")) {
        const json& a = j["arg"];
        if (a.is_number_integer()) {
            // Compared in the type it is stored in, before narrowing: 3000000000 exceeds
            // 2147483647 and is refused instead of wrapping negative.
            const bool fits = a.is_number_unsigned() ? a.get<uint64_t>() <= uint64_t(INT32_MAX)
                                                     : a.get<int64_t>() >= INT32_MIN && a.get<int64_t>() <= INT32_MAX;
            if (!fits) return err = "a handler argument out of the 32-bit range", false;
            out.arg = HandlerArg::Int;
            out.intArg = a.get<int>();
        } else if (a.is_string()) {
            out.arg = HandlerArg::Object;
            out.objectArg = r.object(a.get<std::string>(), err);
            // Failure is read from the error text, so err must be empty when decode is called.
            if (!err.empty()) return false;
        } else {
            return err = "a handler argument is a whole number or an object name", false;
        }
    }
    const ComponentType* type = r.componentType(out.typeName);
    if (!type) return err = "no component type named " + out.typeName, false;
    // The argument kind is part of the lookup: a handler registered with a number is not found by
    // a call without one.
    if (!type->handler(out.handler, out.arg))
        return err = out.typeName + " has no handler " + out.handler +
                     (out.arg == HandlerArg::None ? " without an argument"
                      : out.arg == HandlerArg::Int ? " taking a number" : " taking an object"),
               false;
    if (j.contains("on")) {
        if (!j["on"].is_string()) return err = "\"on\" names an object", false;
        std::string on = j["on"].get<std::string>();
        out.target = r.object(on, err);
        if (!err.empty()) return false;
        if (!r.hasComponentNamed(on, out.typeName)) return err = "object '" + on + "' has no " + out.typeName, false;
    } else {
        out.target = r.self();
        if (!r.hasComponentNamed("", out.typeName)) return err = "this object has no " + out.typeName, false;
    }
    return true;
}

} // namespace fields
} // namespace np

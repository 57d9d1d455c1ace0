// The scenario steps every part of the game can use.
#include <cmath>
#include <sstream>

#include "app/scenario/ScenarioPlayer.h"
#include "engine/core/ComponentType.h"
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"

namespace np {

namespace {

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The object a scenario names: the first active one of that name, else any.
Object* named(Game& g, const std::string& name) {
    World& w = g.engine().world();
    if (Object* o = w.findActive(name)) return o;
    return w.findAny(name);
}

std::string describeRecord(RecordStore& r, const std::string& key) {
    if (!r.hasKey(key)) return "no record";
    std::string text = r.getString(key);
    return text.empty() ? std::to_string(r.getInt(key)) : inQuotes(text);
}

// Presses at a button's centre through the UI's own hit test, as a finger would: down and
// up in one frame. Fails, naming what covers it, when another control is on top.
void pressButton(const StepContext& s, Button& b, const std::string& what) {
    UiElement* e = b.object().get<UiElement>();
    if (!e) return s.fail(what + ": '" + b.object().name() + "' has no place on the screen (no UiElement)");
    Ui& ui = s.game().engine().ui();
    ui.layout();
    Vec2 at = e->screenRect().centre();
    UiHit hit = ui.hitTest(at);
    if (hit.target != &b) {
        std::string cover = hit.blocker ? "'" + hit.blocker->name() + "'" : "nothing that takes presses";
        return s.fail(what + ": '" + b.object().name() + "' is covered by " + cover);
    }
    Game& g = s.game();
    g.beginInput();
    int id = g.input().freePointerId();
    g.input().pointerDown(id, at.x, at.y);
    g.input().pointerUp(id, at.x, at.y);
    if (!g.quitRequested()) g.frame(Engine::kHeadlessFrame);
    s.player.report(s.line, true, "");
}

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

} // namespace

void addCoreSteps(ScenarioPlayer& p) {
    p.addStep("wait", "n", [](StepContext& s) {
        double secs = s.number(0);
        if (secs < 0) return s.fail("wait: a negative time");
        s.frames(int(Engine::headlessFrames(secs)));
    });
    p.addStep("frames", "i", [](StepContext& s) {
        if (s.integer(0) < 0) return s.fail("frames: a negative count");
        s.frames(s.integer(0));
    });
    p.addStep("press", "w?w", [](StepContext& s) {
        std::string handler = s.args[0].text, type = s.args.size() > 1 ? s.args[1].text : "";
        auto buttons = s.game().engine().ui().buttonsBoundTo(handler, type);
        std::string what = "press " + handler + (type.empty() ? "" : " " + type);
        if (buttons.empty()) return s.fail(what + ": no active, interactable button bound to " + handler);
        pressButton(s, *buttons.back(), what);
    });
    p.addStep("tap", "w", [](StepContext& s) {
        std::string name = s.args[0].text;
        Object* o = s.game().engine().world().findActive(name);
        if (!o) return s.fail("tap " + name + ": no active object of that name");
        Button* b = o->get<Button>();
        if (!b) return s.fail("tap " + name + ": it is not a button");
        if (!b->interactable) return s.fail("tap " + name + ": the button does not take presses");
        pressButton(s, *b, "tap " + name);
    });
    p.addStep("key", "w", [](StepContext& s) {
        if (s.args[0].text != "back") return s.fail("key: only \"back\" is known");
        Game& g = s.game();
        g.beginInput();
        g.input().back.press();
        if (!g.quitRequested()) g.frame(Engine::kHeadlessFrame);
        g.beginInput();
        g.input().back.release();
        if (!g.quitRequested()) g.frame(Engine::kHeadlessFrame);
    });
    p.addStep("call", "ww?w", [](StepContext& s) {
        const std::string& type = s.args[0].text;
        const std::string& handler = s.args[1].text;
        Component* c = firstComponent(s.game(), type);
        if (!c) return s.fail("call: no " + type + " on this screen");
        HandlerArg kind = HandlerArg::None;
        int n = 0;
        Object* arg = nullptr;
        if (s.args.size() > 2) {
            std::istringstream in(s.args[2].text);
            if (!s.args[2].quoted && (in >> n) && in.eof()) kind = HandlerArg::Int;
            else {
                kind = HandlerArg::Object;
                arg = named(s.game(), s.args[2].text);
                if (!arg) return s.fail("call: no object named " + s.args[2].text);
            }
        }
        const HandlerInfo* h = c->type().handler(handler, kind);
        if (!h) return s.fail("call: " + type + " has no handler " + handler + " for that argument");
        c->world().guarded(*c, handler.c_str(), [&] { h->call(*c, n, arg); });
    });
    p.addStep("set-record", "ws", [](StepContext& s) {
        RecordStore& r = s.game().records();
        std::istringstream in(s.args[1].text);
        long long v;
        if (!s.args[1].quoted && (in >> v) && in.eof()) {
            if (v < INT32_MIN || v > INT32_MAX) return s.fail("set-record: the number is out of the 32-bit range");
            r.setInt(s.args[0].text, int32_t(v));
        } else {
            r.setString(s.args[0].text, s.args[1].text);
        }
    });
    p.addStep("load", "w", [](StepContext& s) {
        if (!s.game().engine().screens().loadNow(s.args[0].text)) return s.fail("load: no screen " + s.args[0].text);
        s.game().engine().world().flushDestroyed();
        s.game().engine().screens().applyPending();
    });
    p.addStep("restart-app", "", [](StepContext& s) { s.player.restartGame(); });

    p.addStep("expect screen", "w", [](StepContext& s) {
        const std::string& now = s.game().engine().screens().currentName();
        s.expect(now == s.args[0].text, "screen " + s.args[0].text, "screen " + now);
    });
    for (bool wantActive : {true, false})
        p.addStep(wantActive ? "expect active" : "expect inactive", "w", [wantActive](StepContext& s) {
            const std::string& name = s.args[0].text;
            Object* o = named(s.game(), name);
            std::string want = name + (wantActive ? " active" : " inactive");
            if (!o) return s.expect(false, want, "no object named " + name);
            bool active = o->activeInHierarchy();
            s.expect(active == wantActive, want, name + (active ? " active" : " inactive"));
        });
    p.addStep("expect text", "ws", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        Object* o = named(s.game(), name);
        TextLabel* t = o ? o->get<TextLabel>() : nullptr;
        if (!t) return s.expect(false, "text of " + name + " " + inQuotes(s.args[1].text), "no text label named " + name);
        s.expect(t->text == s.args[1].text, "text of " + name + " " + inQuotes(s.args[1].text), inQuotes(t->text));
    });
    p.addStep("expect fill", "wn", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        Object* o = named(s.game(), name);
        Image* img = o ? o->get<Image>() : nullptr;
        if (!img) return s.expect(false, "fill of " + name + " " + s.args[1].text, "no image named " + name);
        s.expect(withinTolerance(img->fillAmount(), s.number(1)), "fill of " + name + " " + s.args[1].text,
                 std::to_string(img->fillAmount()));
    });
    p.addStep("expect font", "wn", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        Object* o = named(s.game(), name);
        TextLabel* t = o ? o->get<TextLabel>() : nullptr;
        if (!t) return s.expect(false, "font size of " + name + " " + s.args[1].text, "no text label named " + name);
        double want = s.number(1);
        bool fractional = want != std::floor(want);
        bool ok = fractional ? withinTolerance(t->fontSize, want) : t->fontSize == float(want);
        s.expect(ok, "font size of " + name + " " + s.args[1].text, std::to_string(t->fontSize));
    });
    p.addStep("expect record", "w*", [](StepContext& s) {
        RecordStore& r = s.game().records();
        const std::string& key = s.args[0].text;
        if (s.args.size() == 4 && s.args[1].text == "between" && !s.args[1].quoted) {
            long long lo, hi;
            std::istringstream a(s.args[2].text), b(s.args[3].text);
            if (!(a >> lo) || !(b >> hi)) return s.fail("expect record: between takes two whole numbers");
            int v = r.getInt(key);
            return s.expect(r.hasKey(key) && v >= lo && v <= hi,
                            key + " between " + s.args[2].text + " and " + s.args[3].text,
                            r.hasKey(key) ? std::to_string(v) : "no record");
        }
        if (s.args.size() != 2) return s.fail("expect record: KEY VALUE or KEY between LOW HIGH");
        const Word& want = s.args[1];
        std::istringstream in(want.text);
        long long v;
        if (!want.quoted && (in >> v) && in.eof()) {
            bool ok = r.hasKey(key) && r.getInt(key) == v && r.getString(key).empty();
            return s.expect(ok, key + " " + want.text, r.hasKey(key) ? std::to_string(r.getInt(key)) : "no record");
        }
        bool ok = r.hasKey(key) && r.getString(key) == want.text;
        s.expect(ok, key + " " + inQuotes(want.text), r.hasKey(key) ? inQuotes(r.getString(key)) : "no record");
    });
    p.addStep("expect no-record", "w", [](StepContext& s) {
        RecordStore& r = s.game().records();
        const std::string& key = s.args[0].text;
        s.expect(!r.hasKey(key), "no record " + key, describeRecord(r, key));
    });
    p.addStep("expect log", "s", [](StepContext& s) {
        const std::string& want = s.args[0].text;
        bool ok = s.player.log().contains(want);
        s.expect(ok, "a log line " + inQuotes(want), ok ? "it" : "no such line");
    });
    p.addStep("expect link", "s", [](StepContext& s) {
        const std::string& last = s.game().host().lastLink();
        s.expect(last == s.args[0].text, "link " + inQuotes(s.args[0].text), last.empty() ? "no link" : inQuotes(last));
    });
    p.addStep("expect quit", "", [](StepContext& s) {
        s.expect(s.game().quitRequested(), "the game to quit", "it still running");
    });
}

} // namespace np

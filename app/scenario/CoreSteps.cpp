// The scenario steps every part of the game can use.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/core/ComponentType.h"
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"

namespace np {

namespace {

// Quotes make an empty text visible in a report and set text "5" apart from the number 5.
std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// A record is read as text first and as a number only when the text is empty, so a number is shown
// bare and a text in quotes.
std::string describeRecord(RecordStore& r, const std::string& key) {
    if (!r.hasKey(key)) return "no record";
    std::string text = r.getString(key);
    return text.empty() ? std::to_string(r.getInt(key)) : inQuotes(text);
}

// Where a finger touches a control: the centre of its place on the screen, when the UI's
// own hit test reaches the control there. Fails, naming what covers it, otherwise.
std::optional<Vec2> touchPoint(const StepContext& s, const PointerTarget& target, const std::string& what) {
    const Object& o = target.object();
    UiElement* e = o.get<UiElement>();
    if (!e) {
        s.fail(what + ": '" + o.name() + "' has no place on the screen (no UiElement)");
        return std::nullopt;
    }
    Ui& ui = s.game().engine().ui();
    // Layout has to run before the rectangle is read, or the centre could come from places that
    // changes since the last layout have made stale.
    ui.layout();
    Vec2 at = e->screenRect().centre();
    UiHit hit = ui.hitTest(at);
    // The hit must be this very target, compared by address. The blocker may be null, when nothing
    // at that point takes presses, so its name is read only after a test. The failure is reported
    // here and callers just return on nullopt.
    if (hit.target != &target) {
        std::string cover = hit.blocker ? "'" + hit.blocker->name() + "'" : "nothing that takes presses";
        s.fail(what + ": '" + o.name() + "' is covered by " + cover);
        return std::nullopt;
    }
    return at;
}

// One frame of the scenario's frame time, unless the game has asked to quit.
void frame(const StepContext& s) {
    Game& g = s.game();
    if (!g.quitRequested()) g.frame(s.player.frameTime());
}

// Presses a button as a finger would: down and up in one frame.
void pressButton(const StepContext& s, Button& b, const std::string& what) {
    // The place is worked out before any input is begun, so a covered button leaves the input
    // untouched. beginInput must come before the pointer events and the frame after them, as that
    // frame is the one in which the game sees both. A free pointer id keeps this press apart from
    // fingers already down.
    std::optional<Vec2> at = touchPoint(s, b, what);
    if (!at) return;
    Game& g = s.game();
    g.beginInput();
    int id = g.input().freePointerId();
    g.input().pointerDown(id, at->x, at->y);
    g.input().pointerUp(id, at->x, at->y);
    frame(s);
    s.player.report(s.line, true, "");
}

} // namespace

// In the argument patterns "?" makes the word after it optional and "*" lets further words follow,
// so those steps look at args.size() themselves. Some steps pass a second function: it gets the
// words alone, without a game, and returns what is wrong with them, or an empty string when they
// will do.
void addCoreSteps(ScenarioPlayer& p) {
    p.addStep(
        "wait", "n",
        [](StepContext& s) {
            double secs = s.number(0);
            if (secs < 0) return s.fail("wait: a negative time");
            // Seconds become a whole number of frames through the player's own frame time, so the
            // time played follows that setting.
            s.frames(int(s.player.framesFor(secs)));
        },
        [](const std::vector<Word>& args) { return checkSeconds(args[0].text); });
    p.addStep(
        "frames", "i",
        [](StepContext& s) {
            if (s.integer(0) < 0) return s.fail("frames: a negative count");
            s.frames(s.integer(0));
        },
        [](const std::vector<Word>& args) {
            // Compared as a double, so the product of seconds and frame rate is not squeezed into
            // an int. The limit is the one for seconds, turned into frames at the headless rate.
            const bool tooLong = std::stod(args[0].text) > kLongestStepSeconds * Engine::kHeadlessFramesPerSecond;
            return tooLong ? "'" + args[0].text + "' frames is longer than a step may play (a day of game time)"
                           : std::string();
        });
    p.addStep("press", "w?w", [](StepContext& s) {
        std::string handler = s.args[0].text, type = s.args.size() > 1 ? s.args[1].text : "";
        // An empty type stands for "not given" when the buttons are looked up.
        auto buttons = s.game().engine().ui().buttonsBoundTo(handler, type);
        std::string what = "press " + handler + (type.empty() ? "" : " " + type);
        if (buttons.empty()) return s.fail(what + ": no active, interactable button bound to " + handler);
        // When several buttons are bound to the handler the last in the list is pressed. It still
        // has to pass the hit test in touchPoint, so a covered one fails instead of being pressed
        // through.
        pressButton(s, *buttons.back(), what);
    });
    p.addStep("tap", "o", [](StepContext& s) {
        std::string name = s.args[0].text, why;
        Object* o = findObject(s.game(), name, why);
        // The lookup can return an object that is not active, so being found is not enough. When
        // nothing was found, the reason comes from the lookup.
        if (!o || !o->activeInHierarchy()) return s.fail("tap " + name + ": " + (o ? name + " is not active" : why));
        Button* b = o->get<Button>();
        if (!b) return s.fail("tap " + name + ": it is not a button");
        if (!b->interactable) return s.fail("tap " + name + ": the button does not take presses");
        pressButton(s, *b, "tap " + name);
    });
    p.addStep("key", "w", [](StepContext& s) {
        if (s.args[0].text != "back") return s.fail("key: only \"back\" is known");
        Game& g = s.game();
        // Back goes down in one frame and comes up in the next, each with its own beginInput,
        // whereas pressButton does both within a single frame.
        g.beginInput();
        g.input().back.press();
        frame(s);
        g.beginInput();
        g.input().back.release();
        frame(s);
    });
    p.addStep("hold", "on", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        const double secs = s.number(1);
        if (secs < 0) return s.fail("hold: a negative time");
        std::string why;
        PointerTarget* target = findOn<PointerTarget>(s.game(), name, name + " takes no fingers", why);
        if (!target) return s.fail("hold " + name + ": " + why);
        // The point is taken once, so the finger stays there even if the control moves during the
        // hold.
        std::optional<Vec2> at = touchPoint(s, *target, "hold " + name);
        if (!at) return;
        Game& g = s.game();
        g.beginInput();
        const int id = g.input().freePointerId();
        g.input().pointerDown(id, at->x, at->y);
        frame(s); // the frame that sees the finger come down
        // The frame just played counts towards the hold. If the time comes to 30 frames, 1 has
        // gone and 29 are played here; the release then gets a frame of its own.
        s.frames(int(s.player.framesFor(secs)) - 1);
        g.beginInput();
        g.input().pointerUp(id, at->x, at->y);
        frame(s);
        s.player.report(s.line, true, "");
    }, [](const std::vector<Word>& args) { return checkSeconds(args[1].text); });
    p.addStep("call", "ww?o", [](StepContext& s) {
        const std::string& type = s.args[0].text;
        const std::string& handler = s.args[1].text;
        Component* c = firstComponent(s.game(), type);
        if (!c) return s.fail("call: no " + type + " on this screen");
        // The kind of argument decides which handler is looked up: none, a whole number or an
        // object.
        HandlerArg kind = HandlerArg::None;
        int n = 0;
        Object* arg = nullptr;
        if (s.args.size() > 2) {
            std::istringstream in(s.args[2].text);
            // Reading up to the last digit sets eof, so 7 is a number, while 7a leaves the "a"
            // behind and is taken as an object's name. Quotes force a name, which is how an object
            // called 7 is reached.
            if (!s.args[2].quoted && (in >> n) && in.eof()) kind = HandlerArg::Int;
            else {
                kind = HandlerArg::Object;
                std::string why;
                arg = findObject(s.game(), s.args[2].text, why);
                if (!arg) return s.fail("call: " + why);
            }
        }
        // The lookup uses name and kind together, so a handler that exists but takes something
        // else is reported as missing for that argument.
        const HandlerInfo* h = c->type().handler(handler, kind);
        if (!h) return s.fail("call: " + type + " has no handler " + handler + " for that argument");
        // The handler runs at once and no frame follows, so whatever it leaves for the next frame
        // needs a step that plays one.
        c->world().guarded(*c, handler.c_str(), [&] { h->call(*c, n, arg); });
    });
    p.addStep("set-record", "ws", [](StepContext& s) {
        RecordStore& r = s.game().records();
        std::istringstream in(s.args[1].text);
        long long v;
        // Same rule as in "call": an unquoted whole number is stored as an integer, and anything
        // else as text. It is read as long long so that 3000000000 can be recognised and refused
        // instead of being cut to 32 bits.
        if (!s.args[1].quoted && (in >> v) && in.eof()) {
            if (v < INT32_MIN || v > INT32_MAX) return s.fail("set-record: the number is out of the 32-bit range");
            r.setInt(s.args[0].text, int32_t(v));
        } else {
            r.setString(s.args[0].text, s.args[1].text);
        }
    });
    p.addStep("load", "w", [](StepContext& s) {
        if (!s.game().engine().screens().loadNow(s.args[0].text)) return s.fail("load: no screen " + s.args[0].text);
        // Destroyed objects are flushed first and a pending screen change is applied after that,
        // here and without a frame, so the next step doesn't have to wait for them.
        s.game().engine().world().flushDestroyed();
        s.game().engine().screens().applyPending();
    });
    p.addStep("restart-app", "", [](StepContext& s) { s.player.restartGame(); });
    p.addStep("kill", "", [](StepContext& s) { s.player.killGame(); });

    p.addStep("expect screen", "w", [](StepContext& s) {
        const std::string& now = s.game().engine().screens().currentName();
        s.expect(now == s.args[0].text, "screen " + s.args[0].text, "screen " + now);
    });
    for (bool wantActive : {true, false})
        p.addStep(wantActive ? "expect active" : "expect inactive", "o", [wantActive](StepContext& s) {
            const std::string& name = s.args[0].text;
            std::string why;
            Object* o = findObject(s.game(), name, why);
            std::string want = name + (wantActive ? " active" : " inactive");
            // A missing object fails both steps: "expect inactive" wants an object that is there
            // but not active, and "expect no-object" is the one for absence.
            if (!o) return s.expect(false, want, why);
            bool active = o->activeInHierarchy();
            s.expect(active == wantActive, want, name + (active ? " active" : " inactive"));
        });
    p.addStep("expect no-object", "o", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        std::string why;
        bool nothing = false;
        Object* o = findObject(s.game(), name, why, &nothing);
        // Null has two meanings. Only when the lookup sets nothing is the object really absent; a
        // lookup that failed for another reason must not pass as absence.
        if (!o && !nothing) return s.fail("expect no-object " + name + ": " + why);
        s.expect(!o, "no object " + name, o ? o->name() + (o->activeInHierarchy() ? " active" : " inactive") : "");
    });
    p.addStep("expect text", "os", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        std::string why;
        TextLabel* t = findOn<TextLabel>(s.game(), name, "no text label named " + name, why);
        if (!t) return s.expect(false, "text of " + name + " " + inQuotes(s.args[1].text), why);
        // The whole text has to match exactly, case and spaces included.
        s.expect(t->text == s.args[1].text, "text of " + name + " " + inQuotes(s.args[1].text), inQuotes(t->text));
    });
    p.addStep("expect fill", "on", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        std::string why;
        Image* img = findOn<Image>(s.game(), name, "no image named " + name, why);
        if (!img) return s.expect(false, "fill of " + name + " " + s.args[1].text, why);
        s.expect(withinTolerance(img->fillAmount(), s.number(1)), "fill of " + name + " " + s.args[1].text,
                 std::to_string(img->fillAmount()));
    });
    p.addStep("expect tint", "onnnn", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        const std::string want = "tint of " + name + " " + s.args[1].text + " " + s.args[2].text + " " +
                                 s.args[3].text + " " + s.args[4].text;
        std::string why;
        Image* img = findOn<Image>(s.game(), name, "no image named " + name, why);
        if (!img) return s.expect(false, want, why);
        const Color& c = img->color;
        // All four channels must match, alpha too, so a faded image fails even when its colour is
        // right.
        const bool ok = sameNumber(c.r, s.number(1)) && sameNumber(c.g, s.number(2)) && sameNumber(c.b, s.number(3)) &&
                        sameNumber(c.a, s.number(4));
        s.expect(ok, want, describe(c.r) + " " + describe(c.g) + " " + describe(c.b) + " " + describe(c.a));
    });
    p.addStep("expect font", "on", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        std::string why;
        TextLabel* t = findOn<TextLabel>(s.game(), name, "no text label named " + name, why);
        if (!t) return s.expect(false, "font size of " + name + " " + s.args[1].text, why);
        s.expect(sameNumber(t->fontSize, s.number(1)), "font size of " + name + " " + s.args[1].text,
                 std::to_string(t->fontSize));
    });
    p.addStep("expect record", "w*", [](StepContext& s) {
        RecordStore& r = s.game().records();
        const std::string& key = s.args[0].text;
        // The quotes matter here: only a bare "between" with two bounds after it is a range. Both
        // bounds belong to it, so between 1 and 3 accepts 1, 2 and 3.
        if (s.args.size() == 4 && s.args[1].text == "between" && !s.args[1].quoted) {
            long long lo, hi;
            std::istringstream a(s.args[2].text), b(s.args[3].text);
            if (!(a >> lo) || !(b >> hi)) return s.fail("expect record: between takes two whole numbers");
            // Read before the key is known to exist, but the value is used only where hasKey is
            // true.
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
            // The empty text is part of the test: it keeps a record that holds text from passing
            // for a number.
            bool ok = r.hasKey(key) && r.getInt(key) == v && r.getString(key).empty();
            return s.expect(ok, key + " " + want.text, r.hasKey(key) ? std::to_string(r.getInt(key)) : "no record");
        }
        // A quoted number lands here, so "5" in quotes is compared with the record's text and not
        // with its integer.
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
        // Looks through the whole log, so a line written long before this step is enough; "expect
        // log-count" is the one that looks at new lines.
        bool ok = s.player.log().contains(want);
        s.expect(ok, "a log line " + inQuotes(want), ok ? "it" : "no such line");
    });
    // Counts from the last count, so each check sees what the steps since it wrote.
    auto counted = std::make_shared<size_t>(0);
    // The count sits behind a shared pointer because it must outlive this function and stay the
    // same one in every copy of the step's function.
    p.addStep("expect log-count", "si", [counted](StepContext& s) {
        const std::string& text = s.args[0].text;
        const std::vector<std::string>& lines = s.player.log().captured();
        int n = 0;
        // Each line adds at most 1, however often the text occurs in it. The min covers a log that
        // has become shorter than the last count: with 10 counted and 4 lines left it starts at 4
        // and finds nothing, instead of running past the end. The mark then moves to the end
        // whatever text was asked for, so a second count right after this one sees no lines.
        for (size_t i = std::min(*counted, lines.size()); i < lines.size(); ++i)
            n += lines[i].find(text) != std::string::npos;
        *counted = lines.size();
        s.expect(n == s.integer(1), std::to_string(s.integer(1)) + " log lines with " + inQuotes(text),
                 std::to_string(n));
    });
    p.addStep("expect fault", "s", [](StepContext& s) {
        const std::string& want = s.args[0].text;
        std::string held;
        const bool ok = s.player.takeFaults(want, held);
        // On failure the report separates having no fault at all from holding others, whose text
        // comes back in held.
        s.expect(ok, "a fault " + inQuotes(want), ok ? "it" : held.empty() ? "no fault" : held);
    });
    p.addStep("expect link", "s", [](StepContext& s) {
        // Only the last link is known here, so a link opened before another one can no longer be
        // checked.
        const std::string& last = s.game().host().lastLink();
        s.expect(last == s.args[0].text, "link " + inQuotes(s.args[0].text), last.empty() ? "no link" : inQuotes(last));
    });
    p.addStep("expect quit", "", [](StepContext& s) {
        // After the game has asked to quit, frame() plays no more frames, so presses made later
        // have no effect to check.
        s.expect(s.game().quitRequested(), "the game to quit", "it still running");
    });
}

} // namespace np

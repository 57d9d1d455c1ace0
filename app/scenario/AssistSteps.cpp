/*
 * Works the parking assist through its live components: sensors, driving view, replay and ghost
 * car. Each step looks its component up afresh in the world, so none holds a pointer across a
 * screen change. Actions fail with a reason when the component is missing, while most checks
 * report it as what they got. The word checkers refuse bad arguments, and the step bodies lean on
 * that by not testing the words again.
 */
#include "app/scenario/AssistSteps.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/scenario/ScenarioPlayer.h"
#include "game/assist/CameraChoice.h"
#include "game/assist/GhostCar.h"
#include "game/assist/ParkingSensors.h"
#include "game/assist/ReplayView.h"

namespace np {

namespace {

// Finds the first component of type T that is active and enabled, in the order the world walks its
// objects. Once one is found the early return makes the rest of the walk do nothing, so a later
// match can't replace it. Null when there is none.
template <class T> T* live(Game& g) {
    T* found = nullptr;
    g.engine().world().forEachObject([&](Object& o) {
        if (found) return;
        if (auto* c = o.get<T>(); c && c->isActiveAndEnabled()) found = c;
    });
    return found;
}

ParkingSensors* liveSensors(Game& g) { return live<ParkingSensors>(g); }

std::string checkView(const std::vector<Word>& args) {
    CameraChoice::View v;
    return CameraChoice::fromName(args[0].text, v) ? "" : "camera: follow, top or bumper, not " + args[0].text;
}

// Accepts a finite number of zero or more that fills the whole word. from_chars stops at the first
// character it can't use, so "12cm" ends before the end pointer and is refused. It also reads
// "inf" and "nan", which is why isfinite is needed.
bool isNumber(const std::string& s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v) && v >= 0;
}

// kNothing is a marker and not a distance, so it has to be caught before the conversion to
// centimetres; 0.254 becomes "25.4 cm".
std::string reading(float metres) {
    if (metres == ParkingSensors::kNothing) return "clear";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f cm", double(metres) * 100);
    return text;
}

std::string where(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", double(v.x), double(v.y), double(v.z));
    return text;
}

// X Y Z TOLERANCE in the step's words.
void expectNear(StepContext& s, const std::string& what, const Object* o, const std::string& none) {
    const Vec3 want(float(s.number(0)), float(s.number(1)), float(s.number(2)));
    const std::string expected = what + " near " + where(want);
    if (!o) return s.expect(false, expected, none);
    const Vec3 at = o->position();
    // Straight-line distance over all three axes, with 1e-4 added so that float rounding doesn't
    // fail a car right on the limit. Wanting 0 0 0 with tolerance 0.5, a car at 0.3 0 0.4 is 0.5
    // away and passes.
    s.expect(glm::length(at - want) <= s.number(3) + 1e-4, expected, what + " at " + where(at));
}

} // namespace

void addAssistSteps(ScenarioPlayer& p) {
    p.addStep(
        "expect sensor", "w*",
        [](StepContext& s) {
            const bool front = s.args[0].text == "front";
            // The checker lets two words through only when the second is "clear", so the count
            // alone tells the two forms apart.
            const bool clear = s.args.size() == 2;
            const std::string want = s.args[0].text + " " + (clear ? "clear" : s.args[1].text + " cm");
            ParkingSensors* sensors = liveSensors(s.game());
            if (!sensors) return s.expect(false, want, "no live ParkingSensors on the screen");
            if (!sensors->on()) return s.expect(false, want, "the sensors are off");
            const float got = front ? sensors->nearestFront() : sensors->nearestRear();
            // Readings are metres and the step's numbers centimetres. For "front 50 3" a reading
            // of 0.52 gives 52, which is 2 off and passes. The test against kNothing keeps the
            // marker from being measured as a distance.
            const bool ok = clear ? got == ParkingSensors::kNothing
                                  : got != ParkingSensors::kNothing &&
                                        std::abs(double(got) * 100 - s.number(1)) <= s.number(2) + 1e-4;
            s.expect(ok, want, s.args[0].text + " " + reading(got));
        },
        [](const std::vector<Word>& args) -> std::string {
            // Emptiness is tested first because the pattern allows any number of words after the
            // first, and args[0] is read right after.
            if (args.empty() || (args[0].text != "front" && args[0].text != "rear"))
                return "expect sensor: front or rear first";
            if (args.size() == 2 && args[1].text == "clear") return "";
            if (args.size() != 3 || !isNumber(args[1].text) || !isNumber(args[2].text))
                return "expect sensor: front|rear CM TOLERANCE, or front|rear clear";
            return "";
        });
    p.addStep(
        "camera", "w",
        [](StepContext& s) {
            CameraChoice* choice = live<CameraChoice>(s.game());
            if (!choice) return s.fail("camera: no live CameraChoice on the screen");
            CameraChoice::View want;
            // The result can be ignored because checkView has refused the names fromName doesn't
            // know; without that check the view could be left unset.
            CameraChoice::fromName(s.args[0].text, want);
            // Steps through the views as the button does instead of setting one. No press is made
            // when the view is already right, and the limit of kViews ends the loop if the wanted
            // view never comes up.
            for (int i = 0; i < CameraChoice::kViews && choice->view() != want; ++i) choice->NextView();
            s.frames(1);
        },
        checkView);
    p.addStep(
        "expect camera", "w",
        [](StepContext& s) {
            CameraChoice* choice = live<CameraChoice>(s.game());
            const std::string got = choice ? CameraChoice::name(choice->view()) : "no live CameraChoice";
            s.expect(got == s.args[0].text, "camera " + s.args[0].text, "camera " + got);
        },
        checkView);
    p.addStep(
        "replay", "w*",
        [](StepContext& s) {
            ReplayView* replay = live<ReplayView>(s.game());
            if (!replay) return s.fail("replay: no live ReplayView on the screen");
            const std::string& what = s.args[0].text;
            if (what == "open") replay->Open();
            if (what == "close") replay->Close();
            if (what == "scrub") replay->scrubTo(float(s.number(1)));
            // Open may leave the replay shut, and scrubbing needs one that is open, so both are
            // tested after the attempt. Closing is exempt: closing a replay that isn't open
            // passes.
            if (what != "close" && !replay->isOpen()) return s.fail("replay: nothing to replay");
            s.frames(1);
        },
        [](const std::vector<Word>& args) -> std::string {
            // The two branches yield a temporary string, which the const reference keeps alive to
            // the end of the checker.
            const std::string& what = args.empty() ? std::string() : args[0].text;
            if ((what == "open" || what == "close") && args.size() == 1) return "";
            if (what == "scrub" && args.size() == 2 && isNumber(args[1].text)) return "";
            return "replay: open, close, or scrub SECONDS";
        });
    p.addStep("expect replay-car near", "nnnn", [](StepContext& s) {
        ReplayView* replay = live<ReplayView>(s.game());
        // A missing ReplayView and one without a car both arrive as null, and expectNear reports
        // them with the same words.
        expectNear(s, "replay car", replay ? replay->car() : nullptr, "no replay open");
    });
    p.addStep("expect ghost near", "nnnn", [](StepContext& s) {
        GhostCar* ghost = live<GhostCar>(s.game());
        expectNear(s, "ghost", ghost ? ghost->car() : nullptr, "no ghost driving");
    });
    for (bool wantBeeping : {true, false}) {
        p.addStep(wantBeeping ? "expect beeping" : "expect silent", "", [wantBeeping](StepContext& s) {
            // Without live sensors nothing beeps, so "expect silent" passes on a screen that has
            // none.
            ParkingSensors* sensors = liveSensors(s.game());
            const bool beeping = sensors && sensors->beeping();
            s.expect(beeping == wantBeeping, wantBeeping ? "beeping" : "silent", beeping ? "beeping" : "silent");
        });
    }
}

} // namespace np

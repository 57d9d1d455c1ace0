/*
 * Registers steps that feed controls and accelerometer readings into the game, and steps that
 * check bodies, positions and the steering mode. Driving sets scripted input on a car, runs frames
 * through the player and then releases the car, so the step returns with the time already played.
 * The checks run no frames and look at the state as it stands. Objects are found by name at the
 * moment a step runs, so a missing one becomes a failed step with a reason.
 */
#include "app/scenario/PhysicsSteps.h"

#include <cmath>
#include <cstdio>

#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/input/Tilt.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"

namespace np {

namespace {

// The vehicle service's first car wins. Only when it has none is the world searched for the first
// active and enabled controller; the result is null when that finds nothing too.
VehicleController* firstCar(Game& g) {
    if (VehicleController* car = g.engine().vehicles().first()) return car;
    VehicleController* found = nullptr;
    g.engine().world().forEachObject([&](Object& o) {
        // The visit goes on over the remaining objects, so this test keeps the first match from
        // being replaced.
        if (found) return;
        if (auto* c = o.get<VehicleController>(); c && c->isActiveAndEnabled()) found = c;
    });
    return found;
}

std::string describe(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", double(v.x), double(v.y), double(v.z));
    return text;
}

const char* modeName(SteeringMode m) {
    switch (m) {
    case SteeringMode::Wheel: return "wheel";
    case SteeringMode::Tilt: return "tilt";
    case SteeringMode::Buttons: return "buttons";
    }
    return "?";
}

} // namespace

void addPhysicsSteps(ScenarioPlayer& p) {
    p.addStep("drive", "nnn", [](StepContext& s) {
        const double secs = s.number(2);
        if (secs < 0) return s.fail("drive: a negative time");
        VehicleController* car = firstCar(s.game());
        if (!car) return s.fail("drive: no live VehicleController on the screen");
        // A reference is kept because the frames below may destroy the car. Its get() then gives
        // null, and the controller is looked up again instead of using the old pointer.
        const ObjectRef carObject(car->object());
        car->setScriptedInput(float(s.number(0)), float(s.number(1)));
        // The input stays set through all these frames; framesFor turns the seconds into a count
        // at the player's frame time.
        s.frames(int(s.player.framesFor(secs)));
        // The car may have gone with a screen change meanwhile.
        if (Object* o = carObject.get())
            if (auto* c = o->get<VehicleController>()) c->clearScriptedInput();
    }, [](const std::vector<Word>& args) { return checkSeconds(args[2].text); });
    // Both steps come from one body, and wantKinematic is captured by value so each lambda keeps
    // its own.
    for (bool wantKinematic : {true, false}) {
        p.addStep(wantKinematic ? "expect kinematic" : "expect dynamic", "o", [wantKinematic](StepContext& s) {
            const std::string& name = s.args[0].text;
            const std::string want = name + (wantKinematic ? " kinematic" : " dynamic");
            std::string why;
            // A missing object and an object without a body both give null here, and why tells
            // them apart in the result.
            PhysicsBody* body = findOn<PhysicsBody>(s.game(), name, name + " has no body", why);
            if (!body) return s.expect(false, want, why);
            const bool kinematic = body->isKinematic();
            s.expect(kinematic == wantKinematic, want, name + (kinematic ? " kinematic" : " dynamic"));
        });
    }
    p.addStep("tilt", "nn", [](StepContext& s) {
        // The third axis always reads 0, so a scenario controls only X and Y.
        readAccelerometer(s.game().input(), {float(s.number(0)), float(s.number(1)), 0.0f});
    });
    p.addStep("expect mode", "w", [](StepContext& s) {
        const std::string& want = s.args[0].text;
        // An unknown mode word fails as a wrong step, apart from a correct word that merely
        // differs from the current mode.
        if (want != "wheel" && want != "tilt" && want != "buttons")
            return s.fail("expect mode: wheel, tilt or buttons, not " + want);
        const char* got = modeName(VehicleService::mode());
        s.expect(want == got, "mode " + want, std::string("mode ") + got);
    });
    p.addStep("expect near", "onnnn", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        const Vec3 want(float(s.number(1)), float(s.number(2)), float(s.number(3)));
        const double tolerance = s.number(4);
        const std::string expected = name + " within " + s.args[4].text + " m of " + describe(want);
        std::string why;
        Object* o = findObject(s.game(), name, why);
        if (!o) return s.expect(false, expected, why);
        const Vec3 at = o->position();
        // The limit is inclusive: for a target of 0 0 0, an object at 3 4 0 is 5 m away, which
        // passes with tolerance 5 and fails with 4.9.
        const double distance = glm::length(at - want);
        char text[48];
        std::snprintf(text, sizeof text, "%.3f", distance);
        s.expect(distance <= tolerance, expected, describe(at) + ", " + text + " m away");
    });
}

} // namespace np

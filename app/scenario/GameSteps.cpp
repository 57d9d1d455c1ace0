// Scenario steps that move things in the game world.
#include "app/scenario/ScenarioPlayer.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsScene.h"

namespace np {

void addGameSteps(ScenarioPlayer& p) {
    p.addStep("place", "w*", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        Object* o = s.game().engine().world().findActive(name);
        if (!o) o = s.game().engine().world().findAny(name);
        if (!o) return s.fail("place: no object named " + name);
        if (s.args.size() == 3 && s.args[1].text == "at") {
            Object* other = s.game().engine().world().findAny(s.args[2].text);
            if (!other) return s.fail("place: no object named " + s.args[2].text);
            o->setPosition(other->position());
            o->setRotation(other->rotation());
            if (PhysicsScene* physics = s.game().engine().context().physics) physics->teleport(*o);
            return;
        }
        if (s.args.size() != 5) return s.fail("place: NAME x y z yaw, or NAME at OTHER");
        o->setPosition({float(s.number(1)), float(s.number(2)), float(s.number(3))});
        o->setRotation(quatFromYawDegrees(float(s.number(4))));
        // A body goes along from rest, as a car put on its spawn point does.
        if (PhysicsScene* physics = s.game().engine().context().physics) physics->teleport(*o);
    });
}

} // namespace np

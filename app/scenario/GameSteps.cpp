// Scenario steps that move things in the game world.
#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsScene.h"

namespace np {

// Registers "place", which has two forms told apart by word count and the word "at": "place Car at
// Spawn" has three words, "place Car 1 0 2 90" has five. The second lambda checks the form and the
// numbers from the words alone, the first looks objects up in the running game.
void addGameSteps(ScenarioPlayer& p) {
    p.addStep(
        "place", "o*",
        [](StepContext& s) {
            const std::string& name = s.args[0].text;
            std::string why;
            Object* o = findObject(s.game(), name, why);
            if (!o) return s.fail("place: " + why);
            if (s.args.size() == 3 && s.args[1].text == "at") {
                Object* other = findObject(s.game(), s.args[2].text, why);
                if (!other) return s.fail("place: " + why);
                // Position and rotation are both set before teleport, which takes only the object
                // and so has to find the final pose on it.
                o->setPosition(other->position());
                o->setRotation(other->rotation());
                s.game().engine().physics().teleport(*o);
                return;
            }
            if (s.args.size() != 5) return s.fail("place: NAME x y z yaw, or NAME at OTHER");
            o->setPosition({float(s.number(1)), float(s.number(2)), float(s.number(3))});
            o->setRotation(quatFromYawDegrees(float(s.number(4))));
            // A body goes along from rest, as a car put on its spawn point does.
            s.game().engine().physics().teleport(*o);
        },
        [](const std::vector<Word>& args) {
            // Only the name after "at" is checked here; the first word is not looked at.
            if (args.size() == 3 && args[1].text == "at") return checkObjectName(args[2].text);
            if (args.size() != 5) return std::string("expected NAME x y z yaw, or NAME at OTHER");
            // Words 1 to 4 are x, y, z and yaw, and the first one that is not a number gives the
            // message.
            for (size_t i = 1; i < 5; ++i)
                if (std::string bad = checkNumber(args[i].text); !bad.empty()) return bad;
            return std::string();
        });
}

} // namespace np

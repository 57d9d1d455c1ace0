#pragma once
// An engine over a temp content folder, with the physics scene, the car services and the
// input at hand.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/records/RecordStore.h"
#include "engine/vehicle/VehicleService.h"
#include "tests/support/EngineFixture.h"

namespace np::test {

// Writes down what physics tells its object, as "enter Other", "exit Other", "contact Other".
class Recorder : public Component {
public:
    std::vector<std::string> heard;
    void onTriggerEnter(Object& o) override { heard.push_back("enter " + o.name()); }
    void onTriggerExit(Object& o) override { heard.push_back("exit " + o.name()); }
    void onContact(Object& o) override { heard.push_back("contact " + o.name()); }
};

class PhysicsFixture {
public:
    PhysicsFixture() { f.types.add<Recorder>("Recorder"); }

    // Another component type the test needs, registered before start().
    template <class T> void type(const char* name) { f.types.add<T>(name); }

    Engine& start(const std::string& screen) {
        f.screens({{"Level", screen}});
        return f.start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) f.engine->frame(Engine::kHeadlessFrame);
    }
    void seconds(float s) { frames(Engine::headlessFrames(s)); }
    Object& object(const std::string& name) { return f.object(name); }
    std::vector<std::string>& heard(const std::string& name) { return object(name).get<Recorder>()->heard; }

    EngineFixture f;
    PhysicsScene* scene = &f.engine->physics();
    VehicleService& vehicles = f.engine->vehicles();
    InputState& input = f.engine->input();
};

// A floor 100 m square whose top is at y = 0.
inline const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "RigidBody", "size": [100, 1, 100]}]})";

} // namespace np::test

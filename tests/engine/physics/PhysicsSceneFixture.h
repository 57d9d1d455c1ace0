#pragma once
// An engine over a temp content folder with the physics scene and the car services wired
// in before the first screen loads, as the game does.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/records/RecordStore.h"
#include "engine/vehicle/PhysicsTypes.h"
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
    PhysicsFixture() {
        registerPhysicsTypes(f.types);
        f.types.add<Recorder>("Recorder");
    }
    ~PhysicsFixture() {
        if (f.engine) f.engine->shutdown();
        scene.reset();
    }

    // Another component type the test needs, registered before start().
    template <class T> void type(const char* name) { f.types.add<T>(name); }

    Engine& start(const std::string& screen, RecordStore* records = nullptr) {
        f.screens({{"Level", screen}});
        f.engine = std::make_unique<Engine>(EngineSetup{f.log, f.content, f.types, records});
        Engine& e = *f.engine;
        scene = std::make_unique<PhysicsScene>(e.world(), f.log);
        e.context().physics = scene.get();
        e.context().vehicles = &vehicles;
        e.context().input = &input;
        e.addSystem(scene.get());
        e.screens().loadBuildList();
        e.screens().loadNow(0);
        e.world().flushDestroyed();
        e.screens().applyPending();
        return e;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) f.engine->frame(Engine::kHeadlessFrame);
    }
    void seconds(float s) { frames(Engine::headlessFrames(s)); }
    Object& object(const std::string& name) { return f.object(name); }
    std::vector<std::string>& heard(const std::string& name) { return object(name).get<Recorder>()->heard; }

    EngineFixture f;
    std::unique_ptr<PhysicsScene> scene;
    VehicleService vehicles;
    InputState input;
};

// A floor 100 m square whose top is at y = 0.
inline const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0],
        "components": [{"type": "RigidBody", "size": [100, 1, 100]}]})";

} // namespace np::test

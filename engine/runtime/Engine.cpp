#include "engine/runtime/Engine.h"

namespace np {

Engine::Engine(const EngineSetup& setup)
    : log_(setup.log),
      random_(setup.seed),
      world_(context_),
      scheduler_(world_, clock_, setup.log),
      screens_(world_, setup.content, setup.types, clock_, setup.log),
      ui_(world_) {
    context_.log = &setup.log;
    context_.records = setup.records;
    context_.random = &random_;
    context_.clock = &clock_;
    context_.types = &setup.types;
    context_.scheduler = &scheduler_;
    context_.screens = &screens_;
    context_.host = setup.host;
    context_.ui = &ui_;
    context_.settings = setup.settings;
}

Engine::~Engine() { shutdown(); }

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    std::vector<ObjectId> roots;
    world_.forEachObject([&](Object& o) {
        if (!o.parent()) roots.push_back(o.id());
    });
    for (ObjectId id : roots)
        if (Object* o = world_.find(id)) world_.destroyNow(*o);
}

void Engine::frame(float dt) {
    clock_.advance(dt);
    for (auto* s : systems_) s->beginFrame();
    world_.runStartPass();

    fixedBacklog_ += dt;
    // The small slack keeps a run of 1/60 s frames from drifting a step late through rounding.
    while (fixedBacklog_ + 1e-6 >= kFixedStep) {
        fixedBacklog_ -= kFixedStep;
        world_.runFixedUpdate(kFixedStep);
        for (auto* s : systems_) s->physicsStep(kFixedStep);
    }

    ui_.processPointers();
    for (auto* s : systems_) s->uiInput();
    world_.runUpdate(dt);
    scheduler_.run();
    for (auto* s : systems_) s->animate(dt);
    world_.runUiPass();

    world_.flushDestroyed();
    screens_.applyPending();
    for (auto* s : systems_) s->endFrame();
}

} // namespace np

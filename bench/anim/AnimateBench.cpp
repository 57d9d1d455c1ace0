// One animation pass over a busy menu: many players on looping clips that move, scale and
// recolour UI objects and fire an event each pass. The figure is per animate() call.
#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

class Counter : public Component {
public:
    int hits = 0;
    void hit() { ++hits; }
};

void animatePass(benchmark::State& state) {
    const int players = int(state.range(0));
    test::EngineFixture f;
    f.types.add<Counter>("Counter").handler("hit", &Counter::hit);
    f.dir.write("animations/Busy.json", R"({"length": 1.3, "loop": true,
        "events": [{"time": 0.4, "call": "Counter.hit"}],
        "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [10, 0, 0]}, {"time": 1.3, "value": [0, 0, 0]}]},
                   {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1.3, "value": [1.1, 1.1, 1]}]},
                   {"object": "Face", "property": "Image.color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1.3, "value": [1, 0, 0, 1]}]}]})");
    std::string objects;
    for (int i = 0; i < players; ++i)
        objects += (i ? "," : "") + std::string(R"({"name": "P)") + std::to_string(i) +
                   R"(", "components": [{"type": "Counter"}, {"type": "AnimationPlayer", "clip": "Busy"}],
                       "children": [{"name": "Face", "components": [{"type": "Image"}]}]})";
    f.screens({{"Menu", "{\"objects\": [" + objects + "]}"}});
    f.start();
    f.frames(1); // starts every player
    Animation& anim = f.engine->animation();
    for (auto _ : state) anim.animate(Engine::kHeadlessFrame);
    state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(animatePass)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
} // namespace np

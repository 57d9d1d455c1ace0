#pragma once
// The engine services a component can reach, through its World. The Engine fills every
// field as it is made, with a stand-in where a run lacks the real thing (engine/runtime/
// Engine.h), so none is ever null and no component checks. Nothing here is a global: two
// engines in one process (as tests make them) each have their own.
namespace np {

class Log;
class RecordStore;
class Random;
class GameClock;
class TypeRegistry;
class Scheduler;
class Screens;
class Host;
struct InputState;
class Ui;
class Settings;
class AudioOut;
class PhysicsScene;
class RenderSettings;
class VehicleService;
class Animation;
class AdsSdk;
class PushSdk;
class MainThreadInbox;
class Downloads;

struct Context {
    Log* log = nullptr;
    RecordStore* records = nullptr;
    Random* random = nullptr;
    GameClock* clock = nullptr;
    const TypeRegistry* types = nullptr;
    Scheduler* scheduler = nullptr;
    Screens* screens = nullptr;
    Host* host = nullptr;
    InputState* input = nullptr;
    Ui* ui = nullptr;
    const Settings* settings = nullptr;
    AudioOut* audio = nullptr;
    PhysicsScene* physics = nullptr;
    RenderSettings* render = nullptr;
    VehicleService* vehicles = nullptr;
    Animation* animation = nullptr;
    AdsSdk* ads = nullptr;           // its events come on the SDK's own thread
    PushSdk* push = nullptr;         // likewise
    MainThreadInbox* inbox = nullptr; // where an SDK thread hands work to the main thread
    Downloads* downloads = nullptr; // finished downloads arrive between frames
};

} // namespace np

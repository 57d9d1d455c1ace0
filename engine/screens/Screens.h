#pragma once
// The chain of screens: the build list (position <-> name), loading a screen at once or
// asynchronously, the screen-loaded notification, and copies of templates and named
// resources. Loading replaces the current screen: its objects go, except those marked to
// survive screen changes.
//
// Timing, the same in every run: a load "at once" takes effect at the end of the frame that
// asked for it; an asynchronous load at the end of the following frame, when its operation
// reports done. Each finished load sends the notification after the new screen's objects
// have had onCreate / onEnable and before their onStart.
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Content.h"
#include "engine/tasks/Operation.h"

namespace np {

class Log;
class Object;
struct SceneFile;
class SceneFileReader;
class World;
class GameClock;
class TypeRegistry;

class Screens {
public:
    Screens(World& world, const Content& content, const TypeRegistry& types, const GameClock& clock, Log& log);
    ~Screens();

    // Reads content/screens/build.json ({"screens": ["Consent", "MainManu", ...]}) and checks
    // every listed screen and every template and resource file; throws ContentError.
    // InBackground: only the build list and that each listed screen is there are checked at
    // once; the files are read on a thread of their own while the first screen loads and the
    // window opens, and finishChecks() throws what they found. The component types must
    // all be registered by then, and stay as they are until the check is done.
    enum class Checks { AtOnce, InBackground };
    void loadBuildList(Checks checks = Checks::AtOnce);
    // Waits for a check begun in the background and takes its files; throws its ContentError.
    // Cheap once done (the engine calls it at every frame's start).
    void finishChecks();
    // The names a build list's text gives, checked (none twice, at least one); throws ContentError.
    static std::vector<std::string> parseBuildList(const std::string& text, const std::string& shownPath);

    int count() const { return int(buildList_.size()); }
    // -1 / empty when there is no such screen.
    int positionOf(std::string_view name) const;
    std::string nameAt(int position) const;

    // Both return false, with a log line naming what was asked for, when no such screen exists;
    // the current screen then stays.
    bool loadNow(std::string_view name);
    bool loadNow(int position);
    // A null operation when there is no such screen (and a log line).
    std::shared_ptr<const Operation> loadAsync(std::string_view name);
    std::shared_ptr<const Operation> loadAsync(int position);

    // End of frame: applies what is due. Returns true when the screen changed.
    bool applyPending();
    // A load asked for (at once or not) has not taken effect yet.
    bool loading() const { return !pending_.empty(); }

    const std::string& currentName() const { return currentName_; }
    int currentPosition() const { return currentPosition_; }

    // Called with the build position and name of each screen that has finished loading.
    using LoadedListener = std::function<void(int position, const std::string& name)>;
    int addLoadedListener(LoadedListener fn);
    void removeLoadedListener(int token);

    // Copies of a template (content/templates) or named resource (content/resources), not
    // yet active in the hierarchy until announced: copy() announces them for you.
    Object* copy(const std::string& kind, const std::string& name, Object* parent = nullptr);

    std::shared_ptr<const SceneFile> file(const std::string& kind, const std::string& name);

private:
    struct Pending;
    class LoadOp;

    bool request(int position, std::string_view asked, bool async, std::shared_ptr<LoadOp>* op);
    void replaceWith(int position);

    World& world_;
    const Content& content_;
    std::unique_ptr<SceneFileReader> reader_; // behind a pointer: it holds the files as JSON
    const GameClock& clock_;
    Log& log_;
    std::vector<std::string> buildList_;
    using Files = std::unordered_map<std::string, std::shared_ptr<const SceneFile>>;
    Files files_;
    std::future<Files> checking_; // the background check, until finishChecks() takes it
    std::vector<std::unique_ptr<Pending>> pending_;
    std::string currentName_;
    int currentPosition_ = -1;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextToken_ = 1;
};

} // namespace np

#pragma once
// A state machine over clips, read from content/animations/NAME.controller.json:
//
//   {"states": {"Idle": "ButtonPulse", "Three": "CountThree", "Hidden": null},
//    "default": "Idle",
//    "parameters": {"count": 0},
//    "transitions": [
//      {"from": "Idle", "to": "Three", "when": {"count": 3}},
//      {"from": "any", "to": "Hidden", "when": {"count": -1}},
//      {"from": "Three", "to": "Idle", "atEnd": true}]}
//
// A state plays its clip (null: a state that shows nothing and holds). Integer parameters
// start at their listed values. A transition with "when" is taken as soon as every listed
// parameter equals its value; with "atEnd" it is taken when the state's clip reaches its
// end (a looping clip: the end of each pass), and "when" must then hold too. Transitions
// are tried in file order; the first that applies wins. A transition never leads into the
// state already playing, so "from any" cannot restart its target every frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace np {

struct Clip;
class ClipReader;
class Content;

struct ControllerState {
    std::string name;
    std::shared_ptr<const Clip> clip; // null: an empty state
};

struct Transition {
    int from = -1; // a state index, -1 for any state
    int to = 0;
    bool atEnd = false;
    std::vector<std::pair<int, int>> when; // (parameter index, value), all must hold
};

struct Controller {
    std::string name;
    std::string shownPath;
    std::vector<ControllerState> states;
    int defaultState = 0;
    std::vector<std::pair<std::string, int>> parameters; // name, starting value
    std::vector<Transition> transitions;

    int stateIndex(std::string_view state) const;
    int parameterIndex(std::string_view parameter) const;
};

// Reads a controller file and, through the clip source, every clip it names. Throws ContentError.
std::shared_ptr<const Controller> readController(const Content& content, const std::string& name,
                                                 const std::function<std::shared_ptr<const Clip>(const std::string&)>& clips);
std::shared_ptr<const Controller> parseController(const std::string& text, const std::string& name,
                                                  const std::string& shownPath,
                                                  const std::function<std::shared_ptr<const Clip>(const std::string&)>& clips);
// A controller of one state, named after the clip, that plays it: for a player given a clip only.
std::shared_ptr<const Controller> singleClipController(std::shared_ptr<const Clip> clip);

} // namespace np

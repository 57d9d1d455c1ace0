#pragma once
// The whole game (GameRig) over a content folder the test writes: a build list, screens and
// templates of its own and the settings the screen flow reads, with a real record store in
// a temp folder. start() after writing the content; restart() ends the run normally and
// starts another on the same data.
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/support/GameRig.h"

namespace np::test {

class FlowWorld : public GameRig {
public:
    FlowWorld() : GameRig({}, Start::Later) {
        setup().content = dir().path() / "content";
        write("settings.json", R"({"applicationId": "com.neonlane.neonpark",
                                   "publisherSearchTerm": "Neon Lane Studio",
                                   "consentPrivacyUrl": "https://neonlane.example/consent.html",
                                   "menuPrivacyUrl": "https://neonlane.example/privacy.html",
                                   "otherStoreRateUrl": "https://apps.neonlane.example/neonpark",
                                   "otherStoreDeveloperUrl": "https://apps.neonlane.example/developer"})");
        screens({{"Empty", R"({"objects": []})"}});
    }

    void write(const std::string& relative, const std::string& text) { dir().write("content/" + relative, text); }
    // Screens in build order: {"name", "file text"}.
    void screens(std::initializer_list<std::pair<std::string, std::string>> list) {
        std::string build = "{\"screens\": [";
        for (auto& [name, text] : list) {
            write("screens/" + name + ".json", text);
            build += (build.back() == '[' ? "\"" : ", \"") + name + "\"";
        }
        write("screens/build.json", build + "]}");
    }
};

} // namespace np::test

#pragma once
// What the screenshot tests share: a whole game drawing off screen (none where no GL context
// opens, the reason kept), the picture it shows written as a PNG for a person to look at,
// where a named element was laid out, and a suite whose shots are taken once for all its
// tests and skipped together where nothing can draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiElements.h"
#include "tests/support/GameRig.h"

namespace np::test {

inline std::unique_ptr<GameRig> drawingRig(RigSetup setup, std::string& why) {
    setup.render = true;
    try {
        return std::make_unique<GameRig>(setup);
    } catch (const RenderError& e) {
        why = e.what();
        return nullptr;
    }
}

// Draws the game's view now, writes it to `path` and gives its pixels.
inline Snapshot takeShot(GameRig& rig, const std::string& path) {
    SceneView& view = *rig.game().view();
    view.draw();
    Snapshot pixels = view.readPixels();
    writePng(path, PixelImage{pixels.width, pixels.height, pixels.rgba});
    return pixels;
}

inline Rect rectOf(GameRig& rig, const char* name) {
    Object* o = rig.world().findActive(name);
    return o && o->get<UiElement>() ? o->get<UiElement>()->screenRect() : Rect{};
}

inline bool inside(const Rect& r, const Snapshot& s) {
    return r.w > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= float(s.width) + 0.5f && r.y + r.h <= float(s.height) + 0.5f;
}

// Shots of `Case`s taken once, before the suite's first test, by take(case, shot, why),
// which is false where nothing can draw (why says so).
template <class Case, class Shot> class ShotSuite : public ::testing::Test {
protected:
    static std::vector<Shot>& shots() {
        static std::vector<Shot> s;
        return s;
    }
    static std::string& skipped() {
        static std::string why;
        return why;
    }
    template <class Take, std::size_t N> static void takeAll(const Case (&cases)[N], Take&& take) {
        for (const Case& c : cases) {
            Shot shot;
            if (!take(c, shot, skipped())) return;
            shots().push_back(std::move(shot));
        }
    }
    template <std::size_t N> static bool allTaken(const Case (&)[N]) { return shots().size() == N; }
};

} // namespace np::test

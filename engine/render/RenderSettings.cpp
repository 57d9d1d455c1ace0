/*
 * Holds the render choices game code makes and works out on each call which sky and camera apply
 * now. A sky override is stored with the world's screen serial and stops matching once that serial
 * changes, so no screen change has to clear it. Sky queries then fall back to the last entry in
 * the live list, and to a default look or empty name if there is none.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Quality.h"
#include "engine/render/SceneComponents.h"

namespace np {

RenderSettings::RenderSettings(const Content* content, Log* log, const World* world)
    : content_(content), log_(log), world_(world) {}

void RenderSettings::setQualityLevel(int level) { quality_ = std::clamp(level, minQuality, maxQuality); }

void RenderSettings::setTargetFrameRate(int fps) { fps_ = std::max(1, fps); }

std::optional<SkyLook> RenderSettings::loadSky(const std::string& name) const {
    std::string error;
    std::optional<SkyLook> look;
    if (!content_) error = "no content folder to read materials from";
    else if (!content_->exists("materials", name)) error = "no materials named '" + name + "'";
    else {
        auto path = content_->path("materials", name);
        look = readSkyMaterial(path.string(), content_->shown(path), error);
    }
    if (!look && log_) log_->write("sky: " + error);
    return look;
}

bool RenderSettings::setSky(const std::string& materialName) {
    std::optional<SkyLook> look = loadSky(materialName);
    if (!look) return false;
    setSky(*look);
    // Must come after setSky(look), which clears the name; set earlier, currentSkyMaterial() would
    // return an empty string.
    overrideMaterial_ = materialName;
    return true;
}

void RenderSettings::setSky(const SkyLook& look) {
    override_ = look;
    overrideMaterial_.clear();
    // With no world, skyOverride() skips the serial check, so the override lasts until replaced or
    // cleared.
    overrideScreen_ = world_ ? world_->screenSerial() : 0;
}

const SkyLook* RenderSettings::skyOverride() const {
    if (!override_) return nullptr;
    if (world_ && world_->screenSerial() != overrideScreen_) return nullptr;
    return &*override_;
}

SkyLook RenderSettings::currentSky() const {
    if (const SkyLook* o = skyOverride()) return *o;
    if (scene_.skies.empty()) return {};
    return scene_.skies.back()->look();
}

std::string RenderSettings::currentSkyMaterial() const {
    if (skyOverride()) return overrideMaterial_;
    if (scene_.skies.empty()) return {};
    return scene_.skies.back()->material.name;
}

SceneCamera* RenderSettings::mainCamera() const {
    SceneCamera* best = nullptr;
    for (SceneCamera* c : scene_.cameras) {
        if (!c->main) continue;
        // Of main cameras with depths 0, 2, 2 and stamps 5, 3, 4, the third wins: depth 2 beats 0,
        // then stamp 4 beats 3.
        if (!best || c->depth > best->depth || (c->depth == best->depth && c->liveStamp() > best->liveStamp())) best = c;
    }
    return best;
}

} // namespace np

/*
 * Plays a stored best attempt as a translucent car and replaces the stored one when the player
 * beats it. onStart loads the level's file into best_ and builds the look; onUpdate poses the look
 * from the level clock and watches for completion, when keep compares the times and writes the
 * file. best_ stays loaded even when no look is shown, because keep still needs its time.
 */
#include "game/assist/GhostCar.h"

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/records/AtomicFile.h"
#include "engine/records/RecordStore.h"
#include "engine/render/SceneComponents.h"
#include "engine/screens/Screens.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"
#include "game/assist/AssistToggle.h"
#include "game/assist/AttemptRecorder.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"
#include "game/records/Keys.h"

namespace np {

// An empty path means that the records have no file; onStart then loads nothing and keep writes
// nothing.
std::filesystem::path GhostCar::file() const {
    const std::filesystem::path& records = context().records->file();
    return records.empty() ? std::filesystem::path() : ghostfile::pathFor(records.parent_path(), level_);
}

void GhostCar::onStart() {
    level_ = context().records->getInt(keys::Level);
    wasRunning_ = false;
    kept_ = false;
    const std::filesystem::path path = file();
    if (path.empty() || !std::filesystem::exists(path)) return;
    auto bytes = readWholeFile(path, ghostfile::kLargest);
    auto ghost = std::make_unique<Ghost>();
    const std::string why = bytes ? ghostfile::decode(*bytes, *ghost) : "cannot be read";
    if (!why.empty()) {
        context().log->write("GhostCar: ignoring " + path.string() + ": " + why);
        return;
    }
    best_ = std::move(ghost);
    if (!AssistToggle::isOn(*context().records, keys::GhostCar)) return;
    // The preset comes from the file, so it is checked against Looks before it is used as an
    // index.
    if (best_->car < 0 || std::size_t(best_->car) >= Looks.size() || Looks[std::size_t(best_->car)].empty()) return;
    Object* look = context().screens->copy("templates", Looks[std::size_t(best_->car)].name);
    if (!look) return;
    look->setName("GhostLook");
    // See-through, faintly aglow and casting no shadow: it is not there.
    std::vector<Object*> parts{look};
    // A walk with its own stack, so that nested parts are changed as well as the top object.
    while (!parts.empty()) {
        Object* o = parts.back();
        parts.pop_back();
        if (auto* mesh = o->get<MeshRenderer>()) {
            // The smaller value wins: a part already at 0.2 stays there instead of rising to 0.35.
            mesh->opacity = std::min(mesh->opacity, opacity);
            mesh->castsShadow = false;
            mesh->emission = glow;
            mesh->emissionStrength = std::max(mesh->emissionStrength, 0.7f);
        }
        for (Object* child : o->children()) parts.push_back(child);
    }
    look_ = ObjectRef(*look);
}

void GhostCar::onUpdate(float) {
    if (Object* look = look_.get()) {
        // look_ is set only after best_ has been filled, so best_ is not null here.
        const CarPose pose = best_->attempt.at(AppgController::Time);
        look->setPosition(pose.position);
        look->setRotation(glm::angleAxis(pose.yaw, Vec3(0, 1, 0)));
        // A positive turn about +Y goes left, while steer is positive to the right, hence the
        // minus.
        for (const char* wheel : {"WheelFL", "WheelFR"})
            if (Object* w = look->findChild(wheel)) w->setLocalRotation(glm::angleAxis(-pose.steer, Vec3(0, 1, 0)));
    }
    // The level is completed the moment its clock stops without a failure.
    const bool running = GameManager::TimerBool && !Parking::gameoverr;
    // Requires a running frame before this one, so a clock that has not started yet does not count
    // as a completion. The test has to come before wasRunning_ is updated.
    if (wasRunning_ && !GameManager::TimerBool && !Parking::gameoverr && !kept_) keep();
    wasRunning_ = running;
}

void GhostCar::keep() {
    // Set ahead of the early returns, so a completion is handled once even if nothing is written.
    kept_ = true;
    const VehicleController* car = context().vehicles->first();
    const AttemptRecorder* recorder = car ? car->object().get<AttemptRecorder>() : nullptr;
    const float time = AppgController::Time;
    // A tie keeps the older ghost: 42.0 s against 42.0 s writes nothing.
    if (!recorder || recorder->attempt().empty() || (best_ && best_->time <= time)) return;
    const std::filesystem::path path = file();
    if (path.empty()) return;
    Ghost ghost;
    ghost.level = level_, ghost.car = car->preset, ghost.time = time;
    ghost.attempt = recorder->attempt();
    const std::string why = writeFileAtomically(path, ghostfile::encode(ghost));
    if (!why.empty()) context().log->write("GhostCar: the best attempt is not kept: " + why);
}

} // namespace np

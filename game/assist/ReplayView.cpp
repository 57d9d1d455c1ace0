/*
 * Replays the first vehicle's recorded attempt from above, with a copy of the car's look standing
 * in for the real one. Open borrows the camera, hides what would be in the way and lays out the
 * path. From then on t_ is the one clock: onUpdate advances it, scrubTo sets it, and frame turns
 * it into the car's pose, the bar and the time text. What Open switches off, makes or moves is
 * kept in members, and restore undoes it from there, so a new change made on opening needs its
 * counterpart in restore.
 */
#include "game/assist/ReplayView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/screens/Screens.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"
#include "game/assist/AttemptRecorder.h"
#include "game/assist/CameraChoice.h"
#include "game/assist/TopView.h"

namespace np {

namespace {

constexpr float kSpacing = 0.8f;  // m between the points the path line joins
constexpr float kMargin = 4.0f;   // m of ground shown around the path and the bay
constexpr float kBayHalf = 3.5f;  // m, half the bay's length
constexpr int32_t kOverEveryCamera = 1000;
constexpr float kBelowControls = 0.15f; // of the path's length, shown below it for the controls

// Yaw 0 leaves +Z where it is and a quarter turn brings it to +X, which is why drawPath gets a yaw
// from atan2(x, z).
Quat yawTurn(float yaw) { return glm::angleAxis(yaw, Vec3(0, 1, 0)); }

// Remembers only what was enabled, because restore switches on everything in the list: a component
// that was already off has to stay off after closing.
void fill(std::vector<Component*>& off, Component* c) {
    if (c && c->enabled()) {
        c->setEnabled(false);
        off.push_back(c);
    }
}

} // namespace

void ReplayView::Open() {
    // A second opening would save the overhead pose and the raised depth as the camera's own, and
    // closing could no longer bring the old view back.
    if (open_) return;
    const VehicleController* driven = context().vehicles->first();
    const AttemptRecorder* recorder = driven ? driven->object().get<AttemptRecorder>() : nullptr;
    if (!recorder || recorder->attempt().empty()) {
        context().log->write("ReplayView: no attempt to replay");
        return;
    }
    // Points into the recorder's own record, not at a copy; restore lets go of it.
    attempt_ = &recorder->attempt();
    const int preset = driven->preset;
    // A preset outside Looks, or one with an empty entry, leaves replayCar_ empty; frame then
    // skips the car and still runs the time.
    if (preset >= 0 && std::size_t(preset) < Looks.size() && !Looks[std::size_t(preset)].empty())
        if (Object* look = context().screens->copy("templates", Looks[std::size_t(preset)].name))
            replayCar_ = ObjectRef(*look);
    // The car itself stays where the attempt ended, unseen: only its meshes are switched off.
    std::vector<Object*> parts{&driven->object()};
    while (!parts.empty()) {
        Object* o = parts.back();
        parts.pop_back();
        for (auto& c : o->components())
            if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) fill(switchedOff_, mesh);
        for (Object* child : o->children()) parts.push_back(child);
    }
    for (const ObjectRef& canvas : Hide)
        if (Object* o = canvas.get()) fill(switchedOff_, o->get<UiCanvas>());
    // The pose and depth have to be stored before drawPath moves the camera, since restore puts
    // back exactly these values.
    if (Object* cam = Camera.get()) {
        cameraAt_ = cam->position();
        cameraTurn_ = cam->rotation();
        fill(switchedOff_, cam->get<FollowCamera>());
        fill(switchedOff_, cam->get<CameraChoice>());
        // Drawn over any other camera, an intro's still sweeping among them.
        if (SceneCamera* lens = cam->get<SceneCamera>()) {
            cameraDepth_ = lens->depth;
            lens->depth = kOverEveryCamera;
        }
    }
    drawPath();
    Overlay.setActive(true);
    open_ = true;
    playing_ = true;
    t_ = 0;
    speed_ = 1;
    // No time gives -1 tenths, so the first frame is sure to write the text.
    shownTenths_ = -1;
    show();
    frame();
}

void ReplayView::drawPath() {
    // The view: everything the attempt went over, and the bay, along the bay and across.
    const Object* bay = Bay.get();
    const Vec3 up = topview::flat(bay ? bay->rotation() * Vec3(0, 0, 1) : Vec3(0, 0, 1));
    const Vec3 right = glm::cross(up, Vec3(0, 1, 0));
    const Vec3 origin = bay ? bay->position() : (*attempt_)[0].position;
    // The bounds start as a 7 m square around the origin, so the bay stays in view even when the
    // path never reaches it. Index 0 runs up the screen, index 1 across it.
    float lo[2] = {-kBayHalf, -kBayHalf}, hi[2] = {kBayHalf, kBayHalf};
    Vec3 last = (*attempt_)[0].position;
    for (std::size_t i = 0; i < attempt_->size(); ++i) {
        const Vec3 p = (*attempt_)[i].position;
        const float a = glm::dot(p - origin, up), b = glm::dot(p - origin, right);
        lo[0] = std::min(lo[0], a), hi[0] = std::max(hi[0], a);
        lo[1] = std::min(lo[1], b), hi[1] = std::max(hi[1], b);
        const float gap = glm::length(p - last);
        // Recorded points are skipped until they lie kSpacing from the last joint: with points 0.3
        // m apart on a straight, the third makes a piece 0.9 m long. The final point closes the
        // line however short the gap, except below 1 mm, where dividing by the gap would give no
        // usable direction.
        if (Segment.empty() || (gap < kSpacing && i + 1 < attempt_->size()) || gap < 1e-3f) continue;
        if (Object* piece = context().screens->copy("templates", Segment.name)) {
            const Vec3 along = (p - last) / gap;
            // The 1 m template is centred between the two joints and stretched along Z to the gap.
            // The 3 cm lift keeps it off the ground and below the contact mark, which is lifted 5
            // cm.
            piece->setPosition((p + last) * 0.5f + Vec3(0, 0.03f, 0));
            piece->setRotation(yawTurn(std::atan2(along.x, along.z)));
            piece->setLocalScale(Vec3(1, 1, gap));
            made_.emplace_back(*piece);
        }
        last = p;
    }
    if (attempt_->touched() && !Contact.empty())
        if (Object* mark = context().screens->copy("templates", Contact.name)) {
            mark->setPosition(attempt_->contact().position + Vec3(0, 0.05f, 0));
            made_.emplace_back(*mark);
        }
    if (Object* cam = Camera.get()) {
        // The controls take the bottom of the screen: the ground shown reaches further down
        // the screen than the path, so the path sits above them.
        const float along = hi[0] - lo[0] + 2 * kMargin, across = hi[1] - lo[1] + 2 * kMargin;
        // If the path runs from -3.5 to 12.5 m, along is 24 m. The centre moves down 3.6 m and the
        // length shown grows to 31.2 m, so the top edge stays at 16.5 m and all the extra 7.2 m
        // falls below.
        const Vec3 centre = origin + up * ((lo[0] + hi[0]) / 2 - kBelowControls * along) + right * ((lo[1] + hi[1]) / 2);
        const SceneCamera* lens = cam->get<SceneCamera>();
        cam->setPosition(topview::eye(centre, along * (1 + 2 * kBelowControls), across, lens ? lens->fov : 60.0f,
                                      context().render->mainCameraAspect()));
        cam->setRotation(topview::turn(up));
    }
}

void ReplayView::Close() {
    // Without an opening there is no saved camera pose, and restore would send the camera to the
    // default one.
    if (!open_) return;
    open_ = false;
    playing_ = false;
    Overlay.setActive(false);
    restore();
}

void ReplayView::restore() {
    if (Object* look = replayCar_.get()) world().destroy(*look);
    replayCar_ = {};
    for (const ObjectRef& r : made_)
        if (Object* o = r.get()) world().destroy(*o);
    made_.clear();
    if (Object* cam = Camera.get()) {
        cam->setPosition(cameraAt_);
        cam->setRotation(cameraTurn_);
        if (SceneCamera* lens = cam->get<SceneCamera>()) lens->depth = cameraDepth_;
    }
    for (Component* c : switchedOff_) c->setEnabled(true);
    switchedOff_.clear();
    attempt_ = nullptr;
}

void ReplayView::PlayPause() {
    if (!open_) return;
    if (!playing_ && t_ >= duration()) t_ = 0; // at the end, play starts again
    playing_ = !playing_;
    show();
}

void ReplayView::Speed() {
    // Cycles 1, 2, 0.5 and back to 1. Comparing for equality works because speed_ only takes these
    // values, all exact as floats.
    speed_ = speed_ == 1.0f ? 2.0f : (speed_ == 2.0f ? 0.5f : 1.0f);
    show();
}

void ReplayView::scrubTo(float seconds) {
    if (!open_) return;
    t_ = std::clamp(seconds, 0.0f, duration());
    // Paused so that onUpdate does not carry the time away from where it was put.
    playing_ = false;
    show();
    frame();
}

void ReplayView::show() {
    if (TextLabel* play = PlayCaption.get()) play->text = playing_ ? "PAUSE" : "PLAY";
    if (TextLabel* speed = SpeedCaption.get()) speed->text = speed_ == 2.0f ? "2x" : (speed_ == 0.5f ? "1/2x" : "1x");
}

void ReplayView::onUpdate(float dt) {
    if (!open_) return;
    if (playing_) {
        t_ += dt * speed_;
        if (t_ >= duration()) {
            // Held at the exact end so the last pose shows and PlayPause can tell that the next
            // play starts from 0.
            t_ = duration();
            playing_ = false;
            show();
        }
    }
    frame();
}

// Needs attempt_, so callers make sure the replay is open first.
void ReplayView::frame() {
    const CarPose pose = attempt_->at(t_);
    if (Object* look = replayCar_.get()) {
        look->setPosition(pose.position);
        look->setRotation(yawTurn(pose.yaw));
        // The front wheels show the steering: positive steer turns right, a negative yaw.
        for (const char* wheel : {"WheelFL", "WheelFR"})
            if (Object* w = look->findChild(wheel)) w->setLocalRotation(yawTurn(-pose.steer));
    }
    // A record with no duration shows a full bar instead of dividing by zero.
    if (Image* bar = Bar.get()) bar->setFillAmount(duration() > 0 ? t_ / duration() : 1.0f);
    const int tenths = int(t_ * 10);
    // The text changes only with the tenth, cut off and not rounded: 3.47 s gives 34 and reads
    // 3.4. The car and the bar move every frame, so they come before this return.
    if (tenths == shownTenths_) return;
    shownTenths_ = tenths;
    if (TextLabel* text = TimeText.get()) {
        char shown[48];
        const int total = int(duration() * 10);
        std::snprintf(shown, sizeof shown, "%d.%d / %d.%d s", tenths / 10, tenths % 10, total / 10, total % 10);
        text->text = shown;
    }
}

} // namespace np

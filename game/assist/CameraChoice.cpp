/*
 * Places the camera itself for the top and bumper views and leaves it to FollowCamera for the
 * chase view, so that the two do not both write its pose. Changes of view go through choose, which
 * sets the view, switches FollowCamera and updates the caption; onStart calls it with the recorded
 * choice, and NextView also records the new one. onUpdate then moves the camera each frame from
 * the first vehicle's pose.
 */
#include "game/assist/CameraChoice.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"
#include "game/assist/TopView.h"
#include "game/records/Keys.h"

namespace np {

namespace {
constexpr float kBayLength = 7.0f;  // m, with room around it
constexpr float kMargin = 2.5f;     // m kept clear around car and bay in the top view
} // namespace

const char* CameraChoice::name(View view) {
    switch (view) {
    case View::Follow: return "follow";
    case View::Top: return "top";
    case View::Bumper: return "bumper";
    }
    return "follow";
}

bool CameraChoice::fromName(std::string_view word, View& view) {
    for (int i = 0; i < kViews; ++i)
        if (word == name(View(i))) {
            view = View(i);
            return true;
        }
    return false;
}

void CameraChoice::onStart() {
    const int kept = context().records->getInt(keys::CameraView);
    // A recorded number outside 0 to 2 falls back to the follow view, since show indexes its
    // captions with it.
    choose(kept >= 0 && kept < kViews ? View(kept) : View::Follow);
}

void CameraChoice::NextView() {
    choose(View((int(view_) + 1) % kViews));
    context().records->setInt(keys::CameraView, int(view_));
}

void CameraChoice::choose(View view) {
    view_ = view;
    // Makes the next top view jump into place instead of gliding in from where another view left
    // the camera.
    placed_ = false;
    if (FollowCamera* follow = object().get<FollowCamera>()) follow->setEnabled(view == View::Follow);
    show();
}

void CameraChoice::show() {
    static constexpr const char* captions[kViews] = {"VIEW: FOLLOW", "VIEW: TOP", "VIEW: BUMPER"};
    if (TextLabel* label = Caption.get()) label->text = captions[int(view_)];
}

void CameraChoice::onUpdate(float dt) {
    const VehicleController* car = context().vehicles->first();
    if (!car || view_ == View::Follow) return;
    if (view_ == View::Top) return top(*car, dt);
    bumper(*car);
}

void CameraChoice::top(const VehicleController& car, float dt) {
    const Vec3 at = car.object().position();
    const Object* bay = Bay.get();
    const Vec3 goal = bay ? bay->position() : at;
    const Vec3 up = topview::flat((bay ? bay->rotation() : car.object().rotation()) * Vec3(0, 0, 1));
    // With up along +Z this is -X, the right-hand side of the screen when looking straight down.
    const Vec3 right = glm::cross(up, Vec3(0, 1, 0));
    const float carLength = car.vehicle() ? 2 * car.vehicle()->def().chassisHalfExtents.z : 4.0f;
    // What must show: the car, the bay and a margin around both, along the bay and across.
    const Vec3 gap = at - goal;
    // Half the bay and half the car reach beyond the two centres. For a 4 m car 3 m short of the
    // bay: 3 + 5.5 + 5 = 13.5 m.
    const float along = std::abs(glm::dot(gap, up)) + (kBayLength + carLength) / 2 + 2 * kMargin;
    // The whole car length is counted across, which leaves room for a car standing at right angles
    // to the bay.
    const float across = std::abs(glm::dot(gap, right)) + carLength + 2 * kMargin;
    const SceneCamera* lens = object().get<SceneCamera>();
    const Vec3 wanted =
        topview::eye((at + goal) * 0.5f, along, across, lens ? lens->fov : 60.0f, context().render->mainCameraAspect());
    // The exponential makes the glide independent of the frame rate: at stiffness 3 and a 0.02 s
    // frame it covers about 6 percent of the remaining way.
    const float k = placed_ ? 1.0f - std::exp(-stiffness * dt) : 1.0f;
    placed_ = true;
    object().setPosition(glm::mix(object().position(), wanted, k));
    // Straight down, the bay's far end at the top of the screen.
    object().setRotation(topview::turn(up));
}

void CameraChoice::bumper(const VehicleController& car) {
    if (!car.vehicle()) return;
    // Between -0.05 and 0.05 the last end is kept, so letting go of the pedal does not flip the
    // view.
    if (car.throttle() < -0.05f) bumperEnd_ = -1;
    if (car.throttle() > 0.05f) bumperEnd_ = 1;
    const BodyPose body = car.vehicle()->chassisPose();
    const Vec3 half = car.vehicle()->def().chassisHalfExtents;
    const Vec3 eye = body.position + body.rotation * Vec3(0, 0.1f, bumperEnd_ * (half.z + 0.05f));
    object().setPosition(eye);
    // A little down, to see the ground just beyond the bumper.
    object().turnToFace(eye + body.rotation * Vec3(0, -0.9f, bumperEnd_ * 5.0f));
}

} // namespace np

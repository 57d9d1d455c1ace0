#pragma once
// A solid or a trigger volume on an object, as a screen file describes it:
//   {"type": "RigidBody", "shape": "box", "size": [2, 1, 4], "mass": 0, "trigger": true}
// Sizes are full sizes in metres, multiplied by the object's world scale when the body is
// made (a later change of scale does not resize it):
//   box      [width, height, length]
//   cylinder [diameter, height, -], upright along the object's Y
//   sphere   [diameter, -, -]
// `center` shifts the shape from the object's origin, in the object's frame. Mass 0 makes
// a static body; a trigger never moves by itself whatever its mass.
#include "engine/core/EnumNames.h"
#include "engine/physics/PhysicsBody.h"

namespace np {

enum class ColliderShape { Box, Cylinder, Sphere };
template <> struct EnumNames<ColliderShape> {
    static constexpr std::pair<const char*, ColliderShape> names[] = {
        {"box", ColliderShape::Box}, {"cylinder", ColliderShape::Cylinder}, {"sphere", ColliderShape::Sphere}};
};

class RigidBody : public PhysicsBody {
public:
    ColliderShape shape = ColliderShape::Box;
    Vec3 size{1.0f};          // m, full size, see above
    Vec3 center{0.0f};        // m, in the object's frame
    float mass = 0.0f;        // kg; 0 = static
    bool kinematic = false;   // starts frozen (setKinematic changes it later)
    bool trigger = false;
    float friction = 0.5f;
    float restitution = 0.0f;

    void setKinematic(bool kinematic) override;

protected:
    BodyId makeBody(PhysicsWorld& world, Vec3 position, Quat rotation, Vec3 scale) override;
};

} // namespace np

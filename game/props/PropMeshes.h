#pragma once
// The props' shapes as the game's screen files name them in a MeshRenderer's "mesh", their
// options and what their size means (a 0 takes the shape's own default):
//   carBody      x: width, y: height, z: length, sitting on the ground, nose to the object's
//                forward; style: "hatchback" (unless given), "sedan", "coupe", "suv",
//                "pickup" or "van"; wheels: true puts its four wheels in place
//   barrier      x: length, y: height; stripes: how many (0, unless given: about one a metre)
//   kerb         x: length, y: height, z: width; stripes: blocks (0: about one a metre)
//   trafficCone  y: height
//   bayOutline   x: width, z: length, lines on the ground; lineWidth (0.12 unless given);
//                openFront: no line across the entrance (true unless given)
namespace np {

class MeshMakers;
class TypeRegistry;

void addPropShapes(MeshMakers& shapes);
// The same for the shapes the screens of a registry name.
void registerProps(TypeRegistry& types);

} // namespace np

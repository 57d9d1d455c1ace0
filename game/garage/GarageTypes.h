#pragma once
namespace np {
class TypeRegistry;
// The garage's components: the vehicle catalogue, the garage controllers, the showroom.
void registerGarageTypes(TypeRegistry& types);
} // namespace np

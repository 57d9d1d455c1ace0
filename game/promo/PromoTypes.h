#pragma once
namespace np {
class TypeRegistry;
// The promotion and ads components screens can carry.
void registerPromoTypes(TypeRegistry& types);
} // namespace np

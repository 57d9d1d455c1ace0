#pragma once
namespace np {
class TypeRegistry;
// The ads stand-ins' component types: AdOverlay, for the overlay's template.
void registerAdsTypes(TypeRegistry& types);
} // namespace np

#pragma once
// Enumerations in screen files are written by name. A type opts in with
//   template <> struct EnumNames<FillMethod> { static constexpr std::pair<const char*, FillMethod> names[] = {...}; };
#include <utility>

namespace np {

template <class E> struct EnumNames;

} // namespace np

#pragma once
// Thrown when the window, the GL context or a GL resource cannot be made: one line saying
// what failed and why (SDL's or GL's own words), for the player-facing crash message.
#include <stdexcept>

namespace np {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace np

#pragma once
// Thrown when a sound cannot be loaded. what() is one complete log line that names the
// file and what is wrong with it, ready for np::Log::write.
#include <stdexcept>
#include <string>

namespace np {

class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& line) : std::runtime_error(line) {}
};

} // namespace np

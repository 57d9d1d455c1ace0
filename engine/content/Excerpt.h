#pragma once
// Error lines quote the bad input they name, but never more than a line's worth of it: a
// runaway string or a binary file pasted into a field would bury the message.
#include <string>
#include <string_view>

namespace np {

inline constexpr size_t kExcerptLength = 200;

// The text itself, or its first kExcerptLength bytes followed by "...".
inline std::string excerpt(std::string_view text) {
    if (text.size() <= kExcerptLength) return std::string(text);
    size_t cut = kExcerptLength;
    // Never end inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

} // namespace np

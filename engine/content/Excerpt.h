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

// The line with every stretch between quote marks (' or ") cut to an excerpt: what an error
// line quotes is the bad input; the words around it are short.
inline std::string shortenQuoted(std::string_view line) {
    std::string out;
    size_t from = 0;
    while (from <= line.size()) {
        size_t to = line.find_first_of("'\"", from);
        if (to == std::string_view::npos) to = line.size();
        out += excerpt(line.substr(from, to - from));
        if (to < line.size()) out += line[to];
        from = to + 1;
    }
    return out;
}

} // namespace np

#pragma once
// A scenario: a text file of steps, one a line, that plays the real game headless and
// checks what happened. '#' starts a comment; words are split at spaces, and a word in
// double quotes may hold spaces (\" and \\ inside it stand for " and \).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Excerpt.h"

namespace np {

struct Word {
    std::string text;
    bool quoted = false;
};

struct ScenarioLine {
    int number = 0;
    std::vector<Word> words;
};

// "FILE:LINE: what is wrong" for a line that cannot be understood; what it quotes of the
// line is cut to a short excerpt.
struct ScenarioError : std::runtime_error {
    explicit ScenarioError(const std::string& line) : std::runtime_error(shortenQuoted(line)) {}
};

// Splits the file into lines of words; throws ScenarioError on unbalanced quotes or an
// unreadable file.
std::vector<ScenarioLine> readScenario(const std::filesystem::path& file);
std::vector<ScenarioLine> splitScenario(const std::string& text, const std::string& shownName);

} // namespace np

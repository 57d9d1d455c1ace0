/*
 * Turns scenario text into numbered lines of words. readScenario loads the whole file and passes
 * it to splitScenario, which walks each line once, character by character, and throws
 * ScenarioError with file and line when a quote stays open. Whether a word was quoted is kept with
 * it, so later checks can tell "true" in quotes from a bare true.
 */
#include "app/scenario/ScenarioFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace np {

std::vector<ScenarioLine> splitScenario(const std::string& text, const std::string& shown) {
    std::vector<ScenarioLine> lines;
    // An editor may start a UTF-8 file with a byte-order mark: it is not part of the first word.
    const std::string_view bom = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(bom) ? text.substr(bom.size()) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        ScenarioLine line{number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            // The file is read in binary, so a Windows line end leaves '\r' on the line; it counts
            // as a blank.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                // A comment starts only where a word could start: a#b stays one word.
                break;
            } else if (c == '"') {
                Word w{"", true};
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    char d = raw[i++];
                    // A backslash before any other character is kept as it is, so \n stays two
                    // characters.
                    if (d == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\')) w.text += raw[i++];
                    else if (d == '"') {
                        closed = true;
                        break;
                    } else w.text += d;
                }
                if (!closed) throw ScenarioError(shown + ":" + std::to_string(number) + ": a quoted text is not closed");
                // An empty pair of quotes still adds a word, with empty text.
                line.words.push_back(std::move(w));
            } else {
                Word w;
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') w.text += raw[i++];
                line.words.push_back(std::move(w));
            }
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ScenarioLine> readScenario(const std::filesystem::path& file) {
    std::error_code ec;
    // On some systems a folder opens as a stream and only fails on reading, so it is refused
    // first.
    if (std::filesystem::is_directory(file, ec)) throw ScenarioError(file.string() + ": is a folder, not a scenario file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScenarioError(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    return splitScenario(ss.str(), file.string());
}

} // namespace np

#include "engine/content/JsonText.h"

#include <fstream>
#include <sstream>

#include "engine/content/Content.h"

namespace np {

nlohmann::json parseJsonText(const std::string& text, const std::string& shownPath) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann reports the byte; a person wants the line and column.
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        size_t line = 1, col = 1;
        for (size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') ++line, col = 1;
            else ++col;
        }
        std::string what = e.what();
        auto pos = what.find("syntax error");
        throw ContentError(shownPath + ": line " + std::to_string(line) + ", column " + std::to_string(col) + ": " +
                           (pos == std::string::npos ? "not valid JSON" : what.substr(pos)));
    }
}

std::string readTextFile(const std::filesystem::path& path, const std::string& shownPath) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownPath + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace np

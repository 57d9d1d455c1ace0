#include "engine/content/JsonText.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/content/Excerpt.h"

namespace np {

namespace {

struct Place {
    size_t line = 1, column = 1;
};

Place placeOf(const std::string& text, size_t byte) {
    Place p;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') ++p.line, p.column = 1;
        else ++p.column;
    }
    return p;
}

[[noreturn]] void fail(const std::string& shownPath, const std::string& text, size_t byte, const std::string& what) {
    Place p = placeOf(text, byte);
    throw ContentError(shownPath + ": line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " +
                       what);
}

// The first bracket that opens a list or object deeper than the limit, or npos. Run before
// the JSON library builds anything: it copies and reads values recursively, so a file of a
// hundred thousand brackets would overflow the stack there.
size_t tooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// Builds the document as the library's own parser does, but keeps where and why it failed
// for every kind of fault (a syntax error and a number too large for a double alike).
class Builder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit Builder(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception> bool parse_error(std::size_t byte, const std::string& token, const Exception& e) {
        failedAt = byte;
        std::string what = e.what();
        if (e.id == 406) {
            // The library stands after the number; the place of a number is where it starts.
            failedAt = byte >= token.size() ? byte - token.size() + 1 : 1;
            why = "a number too large: " + excerpt(token);
        } else {
            auto pos = what.find("syntax error");
            // What the library quotes of the file (a runaway string, say) ContentError cuts short.
            why = pos == std::string::npos ? "not valid JSON" : what.substr(pos);
        }
        return false;
    }

    std::optional<size_t> failedAt;
    std::string why;

};

} // namespace

nlohmann::json parseJsonText(const std::string& text, const std::string& shownPath) {
    if (size_t deep = tooDeep(text); deep != std::string::npos)
        fail(shownPath, text, deep, "lists and objects nest more than " + std::to_string(kJsonMaxDepth) + " deep");
    nlohmann::json root;
    Builder builder(root);
    const bool ok = nlohmann::json::sax_parse(text, &builder);
    if (!ok || builder.failedAt) {
        // The library reports the byte after the fault; a person wants the line and column.
        size_t byte = builder.failedAt.value_or(0);
        fail(shownPath, text, byte > 0 ? byte - 1 : 0, builder.failedAt ? builder.why : "not valid JSON");
    }
    return root;
}

std::string readTextFile(const std::filesystem::path& path, const std::string& shownPath) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shownPath + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ContentError(shownPath + ": cannot be read");
    return ss.str();
}

} // namespace np

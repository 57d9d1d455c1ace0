#pragma once
// Promotion lists as the publisher's server holds them, for the feed loader's tests and
// benchmark: one dictionary of an XML property list, written the way a standard writer
// does (entries in order, one to a line, &, < and > escaped), and the screen that holds
// the feed loader.
#include <string>
#include <utility>
#include <vector>

namespace np::test {

class Plist {
public:
    Plist& text(std::string key, std::string value) { return add(std::move(key), std::move(value), "string"); }
    Plist& whole(std::string key, long value) { return add(std::move(key), std::to_string(value), "integer"); }
    // Any other element, written as given after the key (<true/>, <real>1.5</real>, ...).
    Plist& raw(std::string key, std::string element) { return add(std::move(key), std::move(element), ""); }

    std::string str() const {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const Entry& e : entries_) {
            out += "\t<key>" + escaped(e.key) + "</key>\n\t";
            out += e.element.empty() ? e.value : "<" + e.element + ">" + escaped(e.value) + "</" + e.element + ">";
            out += "\n";
        }
        return out + "</dict>\n</plist>\n";
    }

    static std::string escaped(const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == '&') out += "&amp;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else out += c;
        }
        return out;
    }

private:
    struct Entry {
        std::string key, value, element;
    };
    Plist& add(std::string key, std::string value, std::string element) {
        entries_.push_back({std::move(key), std::move(value), std::move(element)});
        return *this;
    }
    std::vector<Entry> entries_;
};

// A screen holding the feed loader with that main list address, and (withDisplay) the
// promotion display it hands its findings to.
inline std::string feedScreen(const std::string& mainUrl, bool withDisplay) {
    std::string objects = R"({"name": "PromoFeed", "components": [{"type": "GetSplashLink", "mainPlistUrl": ")" +
                          mainUrl + R"("}]})";
    if (withDisplay) objects += R"(, {"name": "PromoDisplay", "components": [{"type": "CrossPromotion"}]})";
    return R"({"objects": [)" + objects + "]}";
}

} // namespace np::test

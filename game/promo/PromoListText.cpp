// The list parser: the list text cut at its opening tags, the pieces sorted into keys and
// values by the closing tags they hold (GetSplashLink.h says what that accepts).
#include <vector>

#include "game/promo/GetSplashLink.h"

namespace np {

namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

std::string_view trim(std::string_view s) {
    const char* space = " \t\n\r\f\v";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string removeAll(std::string_view s, std::string_view tag) {
    std::string out;
    out.reserve(s.size());
    for (size_t at = 0;;) {
        const size_t next = s.find(tag, at);
        out.append(s.substr(at, next - at));
        if (next == std::string_view::npos) return out;
        at = next + tag.size();
    }
}

// A list written by a property-list writer escapes &, < and > (and may escape quotes):
// an address with a query string would otherwise keep "&amp;" and lead elsewhere.
std::string decodeEntities(std::string_view s) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        bool decoded = false;
        if (s[i] == '&')
            for (auto [entity, c] : kEntities)
                if (s.substr(i, entity.size()) == entity) {
                    out += c;
                    i += entity.size();
                    decoded = true;
                    break;
                }
        if (!decoded) out += s[i++];
    }
    return out;
}

std::string cleaned(std::string_view s) { return decodeEntities(trim(s)); }

// The pieces between the cut points "<key>", "<string>" and "<integer>", empty ones kept.
std::vector<std::string_view> cutAtOpeningTags(std::string_view text) {
    static constexpr std::string_view kCuts[] = {"<key>", "<string>", "<integer>"};
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        size_t cut = 0;
        for (std::string_view c : kCuts)
            if (text.substr(at, c.size()) == c) cut = c.size();
        if (cut == 0) {
            ++at;
            continue;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at += cut;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

PromoList GetSplashLink::manipulateXMLString(std::string_view text) {
    std::vector<std::string> keys, values;
    for (std::string_view piece : cutAtOpeningTags(text)) {
        if (contains(piece, "</key>")) keys.push_back(cleaned(removeAll(piece, "</key>")));
        std::string_view tag;
        if (contains(piece, "</string>")) tag = "</string>";
        else if (contains(piece, "</integer>")) tag = "</integer>";
        else continue;
        if (contains(piece, "</dict>")) {
            // The last value: up to the first closing tag, the end of the document dropped.
            const size_t end = piece.find("</");
            if (end > 0) values.push_back(cleaned(piece.substr(0, end)));
        } else {
            values.push_back(cleaned(removeAll(piece, tag)));
        }
    }
    PromoList list;
    list.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i >= values.size())
            throw PromoListError("the key " + shownText(keys[i]) + " has no value (" + std::to_string(keys.size()) + " keys, " +
                                 std::to_string(values.size()) + " values)");
        if (!list.emplace(keys[i], std::move(values[i])).second)
            throw PromoListError("the key " + shownText(keys[i]) + " appears twice");
    }
    return list;
}

} // namespace np

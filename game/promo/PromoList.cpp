/*
 * Looks up and converts the texts of a parsed list, and quotes an offending text through shownText
 * in the PromoListError it throws.
 */
#include "game/promo/PromoList.h"

#include <charconv>

namespace np {

std::string shownText(std::string_view text) {
    constexpr size_t kLongest = 200;
    static const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kLongest; ++i) {
        // Unsigned, so that bytes from 0x80 up are copied; as negative chars they would pass the
        // control test and index kHex below zero.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        else out += char(c);
    }
    // The limit counts input bytes, so escapes can make the result longer.
    if (text.size() > kLongest) out += "...";
    return out + "\"";
}

const std::string& promoValue(const PromoList& list, const std::string& key) {
    auto it = list.find(key);
    if (it == list.end()) throw PromoListError("no key " + shownText(key));
    return it->second;
}

int32_t promoWhole(std::string_view text, std::string_view what) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1); // from_chars takes '-' only
    int32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses "12a", where parsing stops after 12. The size check notices a removed
    // plus, so "+-5" is refused and not read as -5.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        (digits.size() != text.size() && digits.front() == '-'))
        throw PromoListError(std::string(what) + " " + shownText(text) + " is not a whole number");
    return value;
}

} // namespace np

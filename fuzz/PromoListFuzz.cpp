// A promotion list as the feed loader parses one fetched from the publisher's server: any
// text gives a list or one PromoListError, and never more keys than closing key tags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/promo/GetSplashLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const np::PromoList list = np::GetSplashLink::manipulateXMLString(text);
        std::size_t closingKeys = 0;
        for (std::size_t at = text.find("</key>"); at != std::string_view::npos; at = text.find("</key>", at + 1))
            ++closingKeys;
        if (list.size() > closingKeys) __builtin_trap();
        for (const auto& [key, value] : list) {
            if (np::shownText(key).find('\n') != std::string::npos) __builtin_trap();
            try {
                np::promoWhole(value, "a count");
            } catch (const np::PromoListError&) {
            }
        }
    } catch (const np::PromoListError&) {
    }
    return 0;
}

#pragma once
// A promotion list as the feed loader reads it: keys to values, both texts (integers too).
// What is wrong with a list (a parse that fails, a key it lacks, a count that is no whole
// number) is a PromoListError: it ends the feed's step, and the loader logs it with the
// list's address.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace np {

using PromoList = std::unordered_map<std::string, std::string>;

struct PromoListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text from a list as a log line shows it: in quotes, on one line (control characters
// escaped), cut to its first 200 characters.
std::string shownText(std::string_view text);
// The value under the key; throws PromoListError when the list has no such key.
const std::string& promoValue(const PromoList& list, const std::string& key);
// A decimal whole number (int32, an optional sign), or PromoListError naming what it is of.
int32_t promoWhole(std::string_view text, std::string_view what);

} // namespace np

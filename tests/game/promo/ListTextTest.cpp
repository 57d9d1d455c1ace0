// The promotion list parser: what its cutting at the opening tags accepts, what it makes of
// lists that stray from one flat dictionary, and the entities a standard writer leaves.
#include <gtest/gtest.h>

#include <string>

#include "game/promo/GetSplashLink.h"
#include "tests/support/PromoFeed.h"

namespace np {
namespace {

using test::Plist;

// The full round trip: the writer escapes the markup characters in a text and the parser gives
// them back, while integer elements come out as digits in a string.
TEST(ListText, AStandardWritersListGivesEveryKeyItsTextAndIntegersTheirDigits) {
    const std::string text = Plist()
                                 .whole("NumberOfGames", 2)
                                 .whole("BannerRefreshTime", 30)
                                 .text("Game0", "com.neonlane.drift")
                                 .text("landBannerImage0", "https://neonlane.example/b/0.png?size=wide&v=2")
                                 .text("Game1", "com.neonlane.tow")
                                 .text("Note", "A < B > C & \"D\"")
                                 .str();
    const PromoList list = GetSplashLink::manipulateXMLString(text);
    EXPECT_EQ(list, (PromoList{{"NumberOfGames", "2"},
                               {"BannerRefreshTime", "30"},
                               {"Game0", "com.neonlane.drift"},
                               {"landBannerImage0", "https://neonlane.example/b/0.png?size=wide&v=2"},
                               {"Game1", "com.neonlane.tow"},
                               {"Note", "A < B > C & \"D\""}}));
}

// Texts the cutting parser reads, and the dictionary it makes of each.
struct Accepted {
    // Shown through SCOPED_TRACE when a case fails.
    const char* name;
    const char* text;
    PromoList list;
};

// The text is cut at the opening tags, closing tags are dropped and the rest is trimmed, so
// "a</key> stray " becomes the key "a stray". Keys and values are then paired by position: with
// junk and a as keys and 1 and 2 as values, junk gets 1. Decoding follows the cutting, so an
// escaped <key> stays text, and it is done once: &amp;amp; gives &amp;. The numeric entity &#38;
// is left as it stands.
TEST(ListText, TheCuttingAcceptsWhatItsRulesSay) {
    const Accepted cases[] = {
        {"no header, no end", "<key>a</key><string>1</string><key>b</key><string>2</string>", {{"a", "1"}, {"b", "2"}}},
        {"a header without closing tags is dropped", "<?xml?><plist><dict><key>a</key><string>1</string></dict>",
         {{"a", "1"}}},
        {"white space trimmed", "<key>\n\t a \r\n</key>\n<string>  one two  </string>", {{"a", "one two"}}},
        {"text after a closing tag joins what came before", "<key>a</key> stray <string>1</string> tail <key>b</key>"
                                                             "<integer>2</integer></dict>",
         {{"a stray", "1 tail"}, {"b", "2"}}},
        {"an empty value before the end", "<key>a</key><string></string><key>b</key><string>2</string></dict>",
         {{"a", ""}, {"b", "2"}}},
        {"the last value ends at its first closing tag", "<key>a</key><string>1</string></dict></plist>junk",
         {{"a", "1"}}},
        {"values past the keys are ignored", "<key>a</key><string>1</string><string>2</string>", {{"a", "1"}}},
        {"tags match case and all", "<key>a</key><String>1</String><string>2</string>", {{"a<String>1</String>", "2"}}},
        {"a header holding a closing tag adds a key", "junk</key><key>a</key><string>1</string><string>2</string>",
         {{"junk", "1"}, {"a", "2"}}},
        {"entities decoded once, after cutting", "<key>a&amp;b</key><string>&lt;key&gt;&amp;amp;&#38;&apos;&quot;</string>",
         {{"a&b", "<key>&amp;&#38;'\""}}},
        {"no keys at all", "nothing here", {}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetSplashLink::manipulateXMLString(c.text), c.list);
    }
}

// A text that must throw, with the complete message expected.
struct Refused {
    const char* name;
    std::string text;
    const char* error;
};

// An empty value is accepted in the middle of a list but not at its end, where it is not counted:
// two keys, one value. The boolean case shows why a shortage fails the whole parse: its values 1
// and 2 would land on CPF and a instead of a and b, and returning that dictionary would give wrong
// settings without a word.
TEST(ListText, AKeyWithoutAValueOrAKeyTwiceFailsTheWholeParse) {
    const Refused cases[] = {
        {"an empty last value", Plist().text("a", "1").text("b", "").str(), "the key \"b\" has no value (2 keys, 1 values)"},
        // The element joins the key before it: "CPF\n\t<true/>".
        {"a boolean element shifts the values", Plist().raw("CPF", "<true/>").text("a", "1").text("b", "2").str(),
         "the key \"b\" has no value (3 keys, 2 values)"},
        {"a real element", Plist().raw("a", "<real>1.5</real>").text("b", "2").str(),
         "the key \"b\" has no value (2 keys, 1 values)"},
        {"a key twice, shown on one line", "<key>a\nb</key><string>1</string><key>a\nb</key><string>2</string>",
         "the key \"a\\nb\" appears twice"},
        {"a key twice", Plist().text("a", "1").text("a", "2").str(), "the key \"a\" appears twice"},
        {"keys only", "<key>a</key><key>b</key>", "the key \"a\" has no value (2 keys, 0 values)"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure line is reached only if nothing was thrown. An exception of another type is
        // not caught here, so the test framework reports it as a failure.
        try {
            GetSplashLink::manipulateXMLString(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const PromoListError& e) {
            // The message is compared in full because the feed's log line carries it after the
            // list's address.
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// A sign is allowed and negative numbers pass, so whether a count makes sense is left to the
// caller. 2147483647 is the largest 32-bit int.
TEST(ListText, ACountIsADecimalWholeNumber) {
    EXPECT_EQ(promoWhole("3", "the count"), 3);
    EXPECT_EQ(promoWhole("+12", "the count"), 12);
    EXPECT_EQ(promoWhole("-1", "the count"), -1);
    EXPECT_EQ(promoWhole("2147483647", "the count"), 2147483647);
    // 2147483648 is one past the largest int and must throw, not wrap around. " 3" fails because
    // this function does not trim; values from a list have already been trimmed by the parser. A
    // plus sign needs a digit straight after it, which rules out "+-1" and "+".
    for (const char* bad : {"", "three", "3.0", "0x10", " 3", "2147483648", "+-1", "+"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(promoWhole(bad, "the count"), PromoListError);
    }
}

} // namespace
} // namespace np

#pragma once
// The feed loader: once, as it is created, it downloads a chain of three promotion lists
// (a main list naming a banner list and an interstitial list), skips every promoted game
// already installed, downloads the full-screen pictures of the other interstitial games one
// after another, and leaves what it found in CrossPromotion's shared lists and in records.
// Its object survives screen changes; getSplashLink is the loader created last.
//
// The chain, a delayed task a step, one download in flight:
//   portLandCheck(main list): records "InterstitialLink" and "BannerLink" from its keys
//   GetBannerUrl(banner list): records NOBG (the count) and BannerRefreshTime, then for
//       i below the count the not-installed games' "Game"+i ids and their banner picture
//       addresses (PortBannerImage+i on a portrait screen, landBannerImage+i otherwise);
//       then, even when that download failed, the interstitial list and the display's
//       first banner (CrossPromotion::RequestBanner)
//   GetInterstitialUrl(interstitial list): records CPF (when the list has
//       IntCrossPromoFirst), Repeat and NOIG, then ReadAds from game 0
//   ReadAds / GetImage: each not-installed game's id, then its full-screen picture
//       (PortIntImage+i or landIntImage+i); the first picture asks the display to prepare
//       it (CrossPromotion::RequestInterstitial); the last ends the chain, the line
//       "Problem is here N       N" giving the number of pictures.
// A failed main or interstitial list is one line ("Interstial..." / "Interstitial ERROR:...")
// and the end of the chain; a failed banner list is silent. A list that does not parse,
// lacks a key the step reads, or has a count that is no whole number ends that step
// where it stands, with one line naming the list's address and what is wrong: what was
// written and appended before stays, no later step starts. A picture that does not come
// is the placeholder card, appended like any other, so the lists stay aligned.
//
// The list text: a key is "<key>" name "</key>", its value "<string>" text "</string>" or
// "<integer>" text "</integer>", as one dictionary of an XML property list writes them.
// manipulateXMLString cuts the text at those opening tags and sorts the pieces by the
// closing tags in them, so: text before the first tag is ignored unless it holds a
// closing tag; text between a closing tag and the next opening one joins the key or
// value before it; the last value ends at its first "</" (it stands before "</dict>");
// keys and values are trimmed of white space, then &amp; &lt; &gt; &quot; &apos; decoded.
// Other kinds of value (true/false, reals, arrays, dictionaries) are not read: a key
// without a value of its own shifts the values onto the wrong keys, and the last key has
// none, which fails the parse, as does a key written twice.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/net/Download.h"
#include "engine/tasks/Task.h"
#include "game/promo/PromoList.h"

namespace np {

class GetSplashLink : public Component {
public:
    static inline GetSplashLink* getSplashLink = nullptr; // cleared when that loader goes

    // Screen data: the main list's address (when empty, the setting "mainPlistUrl"), and
    // the names of the keys read from the lists and of the records written.
    std::string mainPlistUrl;
    std::string InterstitialLinks = "InterstitialLinks";
    std::string BannerLinks = "BannerLinks";
    std::string NumberOfGames = "NumberOfGames";
    std::string BannerRefreshTime = "BannerRefreshTime";
    std::string PortBannerImage = "PortBannerImage";
    std::string landBannerImage = "landBannerImage";
    std::string IntCrossPromoFirst = "IntCrossPromoFirst";
    std::string Repeat = "Repeat";
    std::string PortIntImage = "PortIntImage";
    std::string landIntImage = "landIntImage";
    std::string CPF = "CPF";
    std::string NOBG = "NumberOfBannerGamesVar";
    std::string NOIG = "NumberOfInterstitialGamesVar";

    std::shared_ptr<const Download> www; // the download of the current step
    PromoList ratingDictionary;          // the banner or interstitial list parsed last
    int32_t myLocalCounter = 0;          // the interstitial game being handled

    // Throws PromoListError for a duplicate key or a key without a value.
    static PromoList manipulateXMLString(std::string_view text);

    void onCreate() override;
    void onDestroy() override;

private:
    Task portLandCheck(std::string url);
    Task GetBannerUrl(std::string url);
    Task GetInterstitialUrl(std::string url);
    Task GetImage(std::string url);
    void ReadAds();

    void bannerList(const std::string& url);
    void interstitialList(const std::string& url);
    void endOfChain();
    // Runs a step, turning what is wrong with the list at `url` into its line.
    template <class Step> void onList(const std::string& url, Step&& step);
    bool installed(const std::string& id);
    bool portrait() const;

    std::string listUrl_; // the address of ratingDictionary's list, for its lines
};

} // namespace np

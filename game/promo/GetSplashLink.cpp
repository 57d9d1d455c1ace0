/*
 * Loads the promotion feed as a chain of tasks, each started by the one before. portLandCheck
 * reads the main list and records the addresses of two more; GetBannerUrl fills the banner lists
 * and starts GetInterstitialUrl; from there ReadAds and GetImage take turns, one picture at a
 * time, until endOfChain settles the total. The results go into CrossPromotion's static lists, and
 * the display is prompted when there is something to prepare. The steps share www,
 * ratingDictionary, listUrl_ and myLocalCounter, so a step must be done with www before the next
 * download replaces it.
 */
#include "game/promo/GetSplashLink.h"

#include "engine/core/Context.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/Settings.h"
#include "engine/log/Log.h"
#include "engine/net/Downloads.h"
#include "engine/records/RecordStore.h"
#include "engine/tasks/Delayed.h"
#include "game/promo/CrossPromotion.h"
#include "game/records/Keys.h"

namespace np {

namespace {

const std::string kGame = "Game"; // the stem of the id keys, the same in every list

std::string numbered(const std::string& stem, int32_t i) { return stem + std::to_string(i); }

// An address in the loader's own lines: as it stands, unless it would break the line.
std::string shown(const std::string& url) {
    const std::string quoted = shownText(url);
    // Growth by exactly two characters is taken to mean that only the quote marks were added, so
    // the plain address is used; any other length means characters were changed, and the quoted
    // form is kept.
    return quoted.size() == url.size() + 2 ? url : quoted;
}

} // namespace

void GetSplashLink::onCreate() {
    // New lists: whatever a display holds from an earlier loader stays with it.
    CrossPromotion::interstitalLinks = {};
    CrossPromotion::interstitialPackages = {};
    CrossPromotion::bannerLinks = {};
    CrossPromotion::bannerPackages = {};
    world().keepAcrossScreens(object());
    getSplashLink = this;
    // An address already set on the component wins over the one in the settings.
    if (mainPlistUrl.empty() && context().settings->has("mainPlistUrl"))
        mainPlistUrl = context().settings->text("mainPlistUrl");
    // No address at all is a game without house promotion (a test run), not a failed download.
    if (mainPlistUrl.empty()) return context().log->write("No promotion feed (mainPlistUrl is empty)");
    startTask(*this, portLandCheck(mainPlistUrl));
}

void GetSplashLink::onDestroy() {
    // A later loader may have registered itself, and its pointer must not be cleared.
    if (getSplashLink == this) getSplashLink = nullptr;
}

template <class Step> void GetSplashLink::onList(const std::string& url, Step&& step) {
    try {
        // Only a PromoListError becomes a log line; other exceptions pass through. Whatever the
        // step stored before it failed stays stored.
        step();
    } catch (const PromoListError& e) {
        context().log->write("promotion list " + shown(url) + ": " + e.what());
    }
}

Task GetSplashLink::portLandCheck(std::string url) {
    www = co_await waitFor(context().downloads->getText(url));
    if (www->failed()) {
        context().log->write("Interstial" + www->error());
        co_return;
    }
    onList(url, [&] {
        const PromoList list = manipulateXMLString(www->text());
        RecordStore& records = *context().records;
        records.setString(keys::InterstitialLink, promoValue(list, InterstitialLinks));
        records.setString(keys::BannerLink, promoValue(list, BannerLinks));
        // The banner step starts only from here, so a PromoListError in the lines above ends the
        // whole feed.
        startTask(*this, GetBannerUrl(records.getString(keys::BannerLink)));
    });
}

Task GetSplashLink::GetBannerUrl(std::string url) {
    www = co_await waitFor(context().downloads->getText(url));
    onList(url, [&] {
        // A failed download costs only the banners, and the interstitials still follow. A
        // PromoListError inside bannerList leaves the whole step, so the lines below do not run.
        if (!www->failed()) bannerList(url);
        // Started only after bannerList has read www, because the new task stores its own download
        // in the same member.
        startTask(*this, GetInterstitialUrl(context().records->getString(keys::InterstitialLink)));
        if (CrossPromotion::cp) {
            context().log->write("promotion feed: the display prepares the first banner");
            CrossPromotion::cp->RequestBanner();
        } else {
            context().log->write("promotion feed: no promotion display to prepare the first banner");
        }
    });
}

void GetSplashLink::bannerList(const std::string& url) {
    ratingDictionary = manipulateXMLString(www->text());
    listUrl_ = url;
    RecordStore& records = *context().records;
    records.setString(NOBG, promoValue(ratingDictionary, NumberOfGames));
    records.setString(BannerRefreshTime, promoValue(ratingDictionary, BannerRefreshTime));
    // First the announced count, which bounds the loop, then replaced below by the number of games
    // kept: 5 announced with 2 installed ends as 3.
    CrossPromotion::totalBannerLinks = promoWhole(records.getString(NOBG), "the banner game count");
    const std::string& pictures = portrait() ? PortBannerImage : landBannerImage;
    for (int32_t i = 0; i < CrossPromotion::totalBannerLinks; ++i) {
        // Keys are the stem plus the index from 0, so a count of 3 reads "Game0", "Game1" and
        // "Game2"; the picture keys carry the same index.
        const std::string& id = promoValue(ratingDictionary, numbered(kGame, i));
        if (installed(id)) continue;
        CrossPromotion::bannerPackages.push_back(id);
        CrossPromotion::bannerLinks.push_back(promoValue(ratingDictionary, numbered(pictures, i)));
    }
    CrossPromotion::totalBannerLinks = int32_t(CrossPromotion::bannerLinks.size());
}

Task GetSplashLink::GetInterstitialUrl(std::string url) {
    www = co_await waitFor(context().downloads->getText(url));
    if (www->failed()) {
        context().log->write("Interstitial ERROR:" + www->error() + "   " + url);
        co_return;
    }
    onList(url, [&] { interstitialList(url); });
}

void GetSplashLink::interstitialList(const std::string& url) {
    ratingDictionary = manipulateXMLString(www->text());
    listUrl_ = url;
    RecordStore& records = *context().records;
    // Looked up with find because this key may be absent; the record then keeps the value it had.
    if (auto first = ratingDictionary.find(IntCrossPromoFirst); first != ratingDictionary.end())
        records.setString(CPF, first->second);
    else
        context().log->write("Interstitial No Key");
    records.setString(Repeat, promoValue(ratingDictionary, Repeat));
    records.setString(NOIG, promoValue(ratingDictionary, NumberOfGames));
    myLocalCounter = 0;
    // The announced count is the limit ReadAds and GetImage work against until endOfChain replaces
    // it.
    CrossPromotion::totalInterstitialLinks = promoWhole(records.getString(NOIG), "the interstitial game count");
    ReadAds();
}

void GetSplashLink::ReadAds() {
    // Installed games are passed over at once; game 0 is looked up even with a count of 0.
    for (;;) {
        const std::string& id = promoValue(ratingDictionary, numbered(kGame, myLocalCounter));
        if (!installed(id)) {
            // The id goes in before its picture is fetched, which is why the ids can be one ahead
            // of the pictures.
            CrossPromotion::interstitialPackages.push_back(id);
            const std::string& pictures = portrait() ? PortIntImage : landIntImage;
            startTask(*this, GetImage(promoValue(ratingDictionary, numbered(pictures, myLocalCounter))));
            // The loop ends at the first game not installed, and GetImage takes up the chain after
            // its download. With 3 games and game 0 installed, this pass starts game 1's picture,
            // and game 2 waits for it to finish.
            return;
        }
        if (++myLocalCounter >= CrossPromotion::totalInterstitialLinks) return endOfChain();
    }
}

Task GetSplashLink::GetImage(std::string url) {
    www = co_await waitFor(context().downloads->getPicture(url));
    if (www->failed())
        context().log->write("promotion picture " + shown(url) + ": " + www->error() + "; a blank card stands in");
    // Added even after a failed download, so that each picture keeps the same index as the id
    // ReadAds added for it.
    CrossPromotion::interstitalLinks.push_back(www->picture());
    // Only the first picture prompts the display; later ones are found when RequestInterstitial
    // reaches their index.
    if (CrossPromotion::interstitalLinks.size() == 1) {
        if (CrossPromotion::cp) {
            context().log->write("promotion feed: the display prepares the first interstitial");
            CrossPromotion::cp->RequestInterstitial();
        } else {
            context().log->write("promotion feed: no promotion display to prepare the first interstitial");
        }
    }
    ++myLocalCounter;
    // This runs after a wait, outside the onList call of GetInterstitialUrl, so ReadAds needs its
    // own. It passes listUrl_ because an error here concerns the list and not the picture just
    // loaded.
    onList(listUrl_, [&] {
        if (myLocalCounter < CrossPromotion::totalInterstitialLinks) ReadAds();
        else endOfChain();
    });
}

void GetSplashLink::endOfChain() {
    // From here the total counts the pictures held, so the display's cursor meets its end where
    // the list really ends: 5 announced with 2 installed gives 3.
    CrossPromotion::totalInterstitialLinks = int32_t(CrossPromotion::interstitalLinks.size());
    const std::string n = std::to_string(CrossPromotion::totalInterstitialLinks);
    context().log->write("Problem is here " + n + "       " + n);
}

bool GetSplashLink::installed(const std::string& id) { return CrossPromotion::IsAppInstalled(context(), id); }

bool GetSplashLink::portrait() const { return context().host->orientation() == Orientation::Portrait; }

} // namespace np

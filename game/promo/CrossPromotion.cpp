/*
 * Runs two rotations over the lists the feed fills, each with its own cursor and a slot for one
 * prepared picture. For the interstitial, RequestInterstitial fills the slot,
 * ShowCustomInterstitial empties it onto the screen, and closing moves the cursor and requests
 * again. For the banner, RequestBanner moves the cursor and starts a download, and ShowBanner
 * empties the slot, sets a timer to call itself and requests the next. Games found installed are
 * dropped on the way. The two meet when an interstitial opens, which takes the banner down, and
 * when it closes, which calls bannerRecovery.
 */
#include "game/promo/CrossPromotion.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "engine/audio/AudioOut.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/net/Downloads.h"
#include "engine/records/RecordStore.h"
#include "engine/render/SceneComponents.h"
#include "engine/tasks/Delayed.h"
#include "engine/ui/UiElements.h"
#include "game/promo/AdsBridge.h"
#include "game/promo/AppControllerAds.h"
#include "game/records/Keys.h"

namespace np {

namespace {

constexpr const char* kStorePage = "market://details?id=";

// Null past the last child, so a display with fewer children is left for the callers to handle.
Object* childAt(const Object& o, std::size_t i) { return o.children().size() > i ? o.children()[i] : nullptr; }

// The element's picture holder: the element itself or the first one below it.
SpriteRenderer* pictureHolder(Object& element) {
    if (SpriteRenderer* s = element.get<SpriteRenderer>()) return s;
    // The search goes depth first: everything under one child is tried before its next sibling.
    for (Object* child : element.children())
        if (SpriteRenderer* s = pictureHolder(*child)) return s;
    return nullptr;
}

// The picture in the element, its holder shaped to the picture's own aspect.
void show(Object& element, const std::shared_ptr<const Picture>& picture) {
    SpriteRenderer* s = pictureHolder(element);
    if (!s) return;
    // The holder's pointer aims at the image but shares ownership of the whole Picture, so the
    // picture stays alive on screen after LoadedInst or LoadedBanner is cleared.
    s->shown = picture ? std::shared_ptr<const PixelImage>(picture, &picture->image) : nullptr;
    // The aspect goes to the UiElement on the holder's own object, which may lie below the element
    // passed in. A 1200 by 600 picture gives 2; an empty image leaves the former aspect and avoids
    // a division by a zero height.
    if (UiElement* e = s->object().get<UiElement>(); e && picture && !picture->image.empty())
        e->aspect = float(picture->image.width) / float(picture->image.height);
}

// The refresh time as the record holds it: a whole number of seconds, with an optional sign
// and white space around it; anything else is a failure of the banner's step.
float refreshSeconds(const std::string& text) {
    std::size_t b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
    int32_t seconds = 0;
    if (b != std::string::npos) {
        // from_chars takes a minus but no plus, so a plus is stepped over here. For " +30 ", b is
        // 1 and e is 3, and the digits "30" are parsed to 30.
        const char* first = text.data() + b + (text[b] == '+' ? 1 : 0);
        const char* last = text.data() + e + 1;
        auto [end, ec] = std::from_chars(first, last, seconds);
        // The parse must use up the whole trimmed text: "30s" stops before the end, and a number
        // too large for 32 bits sets ec, so both fall through to the throw.
        if (ec == std::errc() && end == last && first != last) return float(seconds);
    }
    throw std::runtime_error("BannerRefreshTime \"" + text + "\" is not a whole number of seconds");
}

} // namespace

void CrossPromotion::resetShared() {
    cp = nullptr;
    interstitialPackages.clear();
    interstitalLinks.clear();
    totalInterstitialLinks = 0;
    linkNumber = 0;
    LoadedInst.reset();
    InterstitialShowed = false;
    bannerPackages.clear();
    bannerLinks.clear();
    totalBannerLinks = 0;
    // One before the first game, because RequestBanner adds one before it uses the cursor.
    bannerlinkNumber = -1;
    LoadedBanner.reset();
    bannerShownID = 0;
    BannerShowed = false;
    BannerFirstTime = 0;
}

bool CrossPromotion::IsAppInstalled(Context& context, const std::string& id) {
    if (!AppControllerAds::PutOffLogs) context.log->write("is " + id + " installed?");
    try {
        return context.host->isAppInstalled(id);
    } catch (const std::exception& e) {
        context.log->write(std::string("exception") + e.what());
        // The callers drop a game only on true, so a failed query keeps it in rotation.
        return false;
    }
}

void CrossPromotion::onCreate() {
    world().keepAcrossScreens(object());
    // Read before the display is published in cp, so no lift is in it yet and setBannerLift has a
    // fixed base to work from.
    if (Object* b = bannerElement(); b && b->get<UiElement>()) bannerRestY_ = b->get<UiElement>()->position.y;
    LoadedInst.reset();
    cp = this;
}

void CrossPromotion::onDestroy() {
    // A display created later may already have taken cp, and its pointer must survive this one's
    // end.
    if (cp == this) cp = nullptr;
}

void CrossPromotion::onUpdate(float) {
    if (context().input->back.pressed && InterstitialShowed) callLater(*this, "CancelInterstitial", 0.5f);
    // Repeated on every update while the SDK banner is up: a house banner raised in between goes
    // down again, and its waiting ShowBanner call is cancelled, which halts the rotation.
    if (AppControllerAds::isSdkBannerShowing) HideBanner();
}

void CrossPromotion::setBannerLift(float lift) {
    // Always reckoned from the rest position, so repeated calls do not add up. With a rest of 900
    // and a lift of 200 the banner sits at 700 however often this runs; a smaller y is higher on
    // the screen.
    if (Object* b = bannerElement(); b && b->get<UiElement>()) b->get<UiElement>()->position.y = bannerRestY_ - lift;
}

Object* CrossPromotion::bannerElement() const { return childAt(object(), 1); }
Object* CrossPromotion::interstitialElement() const { return childAt(object(), 2); }

// The match is exact: an empty record, "True" or "1" all count as false.
bool CrossPromotion::recordIsTrue(const char* key) const { return context().records->getString(key) == "true"; }

void CrossPromotion::setSoundVolume(float volume) { context().audio->setVolumeOfAllActiveSources(volume); }

void CrossPromotion::openGame(const std::vector<std::string>& ids, int32_t index) {
    // An index outside the list opens nothing, which covers a cursor that has run past the end.
    if (index >= 0 && std::size_t(index) < ids.size()) context().host->openLink(kStorePage + ids[std::size_t(index)]);
}

// --- the interstitial ---

void CrossPromotion::ShowInterstitial() {
    AdsBridge* bridge = AdsBridge::instance;
    // True only with a bridge present, so the branches that test sdkReady may use the pointer
    // without another check.
    const bool sdkReady = bridge && bridge->IsInterstitialLoaded() && !AppControllerAds::isSdkInterstitialPending;
    if (recordIsTrue(keys::CPF)) {
        if (InterstitialIsLoaded()) return ShowCustomInterstitial();
        // Prepares a house picture for a later placement; this one goes to the SDK if it is ready
        // and otherwise shows nothing.
        RequestInterstitial();
        if (!bridge) return;
        if (sdkReady) bridge->ShowInterstitial();
        else bridge->RequestInterstitial();
        return;
    }
    if (sdkReady) return bridge->ShowInterstitial();
    if (bridge) bridge->RequestInterstitial();
    // Does nothing when no house picture is ready, so a placement can pass without an ad.
    ShowCustomInterstitial();
}

void CrossPromotion::RequestInterstitial() {
    if (totalInterstitialLinks < 1) {
        LoadedInst.reset();
        return;
    }
    // The cursor has passed the last game. With three games it runs 0, 1, 2 and arrives here as 3:
    // it starts over at 0 when "Repeat" is "true", and otherwise the total becomes 0, which stops
    // later requests at the first check.
    if (linkNumber == totalInterstitialLinks) {
        if (recordIsTrue(keys::Repeat)) {
            context().log->write("Repeat is On");
            linkNumber = 0;
        } else {
            context().log->write("Repeat is offf");
            totalInterstitialLinks = 0;
            return;
        }
    }
    // While the feed is still loading, the total is the announced count and may exceed the ids
    // present. With 5 announced and 2 ids so far, cursor 2 has nothing to prepare yet.
    if (linkNumber < 0 || std::size_t(linkNumber) >= interstitialPackages.size()) {
        LoadedInst.reset();
        return;
    }
    if (IsAppInstalled(context(), interstitialPackages[std::size_t(linkNumber)])) return UpdateIntList(linkNumber);
    LoadingInterstitial();
}

void CrossPromotion::UpdateIntList(int32_t index) {
    const std::size_t i = std::size_t(index);
    // The cursor stays put because the next game slides into the gap: with games A, B, C and
    // cursor 1, removing B leaves the cursor on C. If the last game goes, the cursor equals the
    // new total and the request below handles the end of the list.
    if (i < interstitalLinks.size()) interstitalLinks.erase(interstitalLinks.begin() + std::ptrdiff_t(i));
    if (i < interstitialPackages.size()) interstitialPackages.erase(interstitialPackages.begin() + std::ptrdiff_t(i));
    totalInterstitialLinks = int32_t(interstitalLinks.size());
    RequestInterstitial();
}

void CrossPromotion::LoadingInterstitial() {
    LoadedInst.reset();
    // The ids can run one ahead of the pictures, so an id at the cursor does not prove there is a
    // picture; LoadedInst then stays null.
    if (linkNumber >= 0 && std::size_t(linkNumber) < interstitalLinks.size())
        LoadedInst = interstitalLinks[std::size_t(linkNumber)];
}

void CrossPromotion::ShowCustomInterstitial() {
    if (!LoadedInst) return;
    try {
        setSoundVolume(0);
        InterstitialShowed = true;
        if (AdsBridge::instance) AdsBridge::instance->HideSdkBanner();
        else AppControllerAds::isSdkBannerShowing = false;
        HideBanner();
        Object* element = interstitialElement();
        if (!element) throw std::runtime_error("the promotion display has no interstitial element (its third child)");
        element->setActive(true);
        show(*element, LoadedInst);
    } catch (const std::exception& e) {
        context().log->write(std::string("Error ") + e.what());
        return;
    }
    // Marks the slot as used, so InterstitialIsLoaded is false until a new request fills it; the
    // holder on screen keeps its own share of the picture.
    LoadedInst.reset();
    if (!AppControllerAds::PutOffLogs)
        context().log->write("house interstitial " + std::to_string(linkNumber) + " of " +
                             std::to_string(totalInterstitialLinks));
}

void CrossPromotion::ClickInterstitial() {
    LoadedInst.reset();
    openGame(interstitialPackages, linkNumber);
    // Pairs with the volume 0 set when the interstitial opened. Each way of closing must do this,
    // or the active sources stay silent.
    setSoundVolume(1);
    InterstitialShowed = false;
    // The cursor moves after openGame has used it and before RequestInterstitial reads it: a tap
    // at cursor 1 opens game 1 and prepares game 2.
    ++linkNumber;
    bannerRecovery();
    RequestInterstitial();
    HideInterstitial();
}

void CrossPromotion::CancelInterstitial() {
    ++linkNumber;
    LoadedInst.reset();
    setSoundVolume(1);
    if (!AppControllerAds::PutOffLogs) context().log->write("Interstial is canceled");
    InterstitialShowed = false;
    bannerRecovery();
    HideInterstitial();
    RequestInterstitial();
}

void CrossPromotion::HideInterstitial() {
    if (Object* element = interstitialElement()) element->setActive(false);
}

void CrossPromotion::bannerRecovery() {
    if (AppControllerAds::isSdkBannerShowing) {
        if (AdsBridge::instance) AdsBridge::instance->ShowSdkBanner();
    } else if (LoadedBanner) {
        // Opening the interstitial went through HideBanner, which cancelled the rotation timer;
        // ShowBanner sets it again as well as putting up the waiting picture.
        ShowBanner();
    }
}

// --- the banner ---

void CrossPromotion::RequestBanner() {
    if (totalBannerLinks < 1 || AppControllerAds::isSdkBannerShowing) return;
    // Steps first, then wraps: with three banners the cursor goes from -1 to 0, 1, 2 and back to
    // 0.
    if (++bannerlinkNumber >= totalBannerLinks) bannerlinkNumber = 0;
    const std::size_t i = std::size_t(bannerlinkNumber);
    if (i < bannerPackages.size() && IsAppInstalled(context(), bannerPackages[i])) return UpdateBannerList(bannerlinkNumber);
    if (i < bannerLinks.size()) startTask(*this, bannerImageLoading(bannerLinks[i]));
}

void CrossPromotion::UpdateBannerList(int32_t index) {
    const std::size_t i = std::size_t(index);
    if (i < bannerLinks.size()) bannerLinks.erase(bannerLinks.begin() + std::ptrdiff_t(i));
    if (i < bannerPackages.size()) bannerPackages.erase(bannerPackages.begin() + std::ptrdiff_t(i));
    totalBannerLinks = int32_t(bannerLinks.size());
    if (totalBannerLinks == 0) {
        cancelCalls(*this, "ShowBanner");
        HideBanner();
    }
    // Each round through RequestBanner takes a game out, so the mutual calls end; once the list is
    // empty RequestBanner returns at its first check.
    RequestBanner();
}

// The address is taken by value because the task outlives the call: a reference into bannerLinks
// could dangle if that entry were erased during the download.
Task CrossPromotion::bannerImageLoading(std::string url) {
    auto www = co_await waitFor(context().downloads->getPicture(url));
    LoadedBanner = www->picture();
    if (!AppControllerAds::PutOffLogs)
        context().log->write("banner picture " + std::to_string(LoadedBanner->image.width) + "x" +
                             std::to_string(LoadedBanner->image.height));
    if (BannerFirstTime == 0) {
        // Set before ShowBanner, which starts the next download: that task must find the flag set,
        // so that its picture waits in LoadedBanner instead of replacing the first at once.
        BannerFirstTime = 1;
        if (!AppControllerAds::isSdkBannerShowing && LoadedBanner) ShowBanner();
    }
}

void CrossPromotion::ShowBanner() {
    Object* element = bannerElement();
    if (totalBannerLinks < 1) {
        if (element) element->setActive(false);
        return;
    }
    if (element) element->setActive(false);
    // The call may come from bannerRecovery or the first download and not from the timer, so a
    // waiting call is removed to keep a single timer running.
    cancelCalls(*this, "ShowBanner");
    if (LoadedBanner) {
        BannerShowed = true;
        // Copied before RequestBanner below moves bannerlinkNumber on to the game being fetched;
        // ClickBanner opens the store page by this copy.
        bannerShownID = bannerlinkNumber;
        if (element) show(*element, LoadedBanner);
        LoadedBanner.reset();
        if (!AppControllerAds::isSdkBannerShowing) ShowBannerVisual();
        if (!AppControllerAds::PutOffLogs) context().log->write("house banner " + std::to_string(bannerShownID));
        // A record of "30" brings the next banner in 30 seconds. Text that is not a whole number
        // throws here, with the banner already up and before the next one is requested.
        callLater(*this, "ShowBanner", refreshSeconds(context().records->getString(keys::BannerRefreshTime)));
    } else {
        BannerShowed = false;
    }
    RequestBanner();
}

void CrossPromotion::ShowBannerVisual() {
    if (Object* element = bannerElement()) element->setActive(true);
}

void CrossPromotion::ClickBanner() {
    if (!AppControllerAds::PutOffLogs) context().log->write("house banner " + std::to_string(bannerShownID) + " tapped");
    openGame(bannerPackages, bannerShownID);
}

void CrossPromotion::HideBanner() {
    BannerShowed = false;
    // Stops the rotation but leaves LoadedBanner alone, so bannerRecovery can put the waiting
    // picture up later.
    cancelCalls(*this, "ShowBanner");
    if (Object* element = bannerElement()) element->setActive(false);
}

// --- the rate prompt ---

void CrossPromotion::ShowRateUsDB() {
    RecordStore& records = *context().records;
    // Needs ShowRateUS to be exactly 1 and Rated to be 0; with no prompt set on the screen,
    // nothing happens.
    if (records.getInt(keys::ShowRateUS) == 1 && records.getInt(keys::Rated) == 0)
        if (Object* o = rateUsDB.get()) o->setActive(true);
}

void CrossPromotion::CloseRateUsDB() {
    if (Object* o = rateUsDB.get()) o->setActive(false);
}

} // namespace np

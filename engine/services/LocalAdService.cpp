/*
 * Queues starts and ad requests and answers them from Update, which first completes the starts,
 * then advances the ad on screen, then shows or refuses new requests, and last reports the
 * banner's impression. Showing an ad pauses the game through Time. CloseShownAd undoes that,
 * whether it is reached by the frame count, the card's callback or an outside call, and then runs
 * the request's closed outcome.
 */
#include "engine/services/LocalAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/services/AdCard.h"

namespace engine {

namespace {

void DestroyIfLive(const Ref<GameObject>& object) {
    if (GameObject* live = object.Get())
        Object::Destroy(live);
}

} // namespace

LocalAdService::LocalAdService(AdsMode mode_, Presentation presentation_, AdSettings settings_)
    : mode(mode_), presentation(presentation_), settings(std::move(settings_)) {}

LocalAdService::~LocalAdService() = default;

void LocalAdService::Start(std::function<void(bool success, const std::string& error)> done) {
    starts.push_back(std::move(done));
}

bool LocalAdService::IsReady(AdKind /*kind*/) const {
    return mode != AdsMode::None;
}

// Only queues: the outcome is called from Update, so a caller never gets its answer inside this
// call.
void LocalAdService::Present(AdKind kind, Outcome outcome) {
    requests.push_back({kind, std::move(outcome)});
}

void LocalAdService::SetBannerShown(bool shown) {
    // A repeated call must change nothing, or it would restart the refresh time and build a second
    // strip.
    if (shown == bannerShown)
        return;
    bannerShown = shown;
    bannerReportDue = shown;
    bannerSeconds = 0.0f;
    if (!shown) {
        DestroyIfLive(bannerStrip);
        bannerStrip = nullptr;
    } else if (mode == AdsMode::Ready && presentation == Presentation::Card) {
        bannerStrip = AdCard::ShowBannerStrip();
    }
}

void LocalAdService::Update(float dt) {
    // What runs here may ask for more (a continuation presenting the next ad): take it out first.
    const auto started = std::move(starts);
    starts.clear();
    for (const auto& done : started) {
        if (done)
            done(true, "");
    }

    // The shown ad advances before new requests are taken, so an ad shown in this Update keeps its
    // whole count: from 30, it closes on the 30th Update after this one. An ad closed here also
    // frees the screen for a request below.
    if (showing.has_value()) {
        if (presentation == Presentation::Timed) {
            if (--showing->framesLeft <= 0)
                CloseShownAd();
        } else {
            secondsLeft -= dt;
            if (GetCard() != nullptr)
                AdCard::SetSecondsLeft(cardParts, secondsLeft);
        }
    }

    const auto asked = std::move(requests);
    requests.clear();
    for (const Request& request : asked) {
        if (mode == AdsMode::None) {
            request.outcome.failedToLoad("no ad loaded");
        } else if (mode == AdsMode::Fail) {
            request.outcome.failedToShow("the ad could not be shown");
        } else if (showing.has_value()) {
            // Checked per request: of two asked for in one frame, the first shows and the second
            // fails here.
            request.outcome.failedToShow("another ad is on screen");
        } else {
            ShowNow(request);
        }
    }

    if (bannerShown && mode == AdsMode::Ready) {
        // The Update that makes the first report adds no time, so a full refresh interval follows
        // it.
        bannerSeconds += bannerReportDue ? 0.0f : dt;
        if (bannerReportDue || bannerSeconds >= settings.bannerRefreshSeconds) {
            bannerReportDue = false;
            bannerSeconds = 0.0f;
            ReportImpression(AdKind::Banner,
                             {AdNetwork::LocalStandIn, settings.banner.adUnitId, settings.banner.revenue});
        }
    }
}

const AdUnitSettings& LocalAdService::Unit(AdKind kind) const {
    switch (kind) {
    case AdKind::Banner:
        return settings.banner;
    case AdKind::Interstitial:
        return settings.interstitial;
    case AdKind::Rewarded:
        break;
    }
    return settings.rewarded;
}

void LocalAdService::ShowNow(const Request& request) {
    showing = Shown{request.kind, request.outcome, kTimedFrames};
    Time::SetPaused(true);
    if (presentation == Presentation::Card) {
        secondsLeft = AdCard::kCountdownSeconds;
        cardParts = AdCard::Show(request.kind, [this] { CloseShownAd(); });
        card = cardParts.root;
    }
    const AdUnitSettings& unit = Unit(request.kind);
    ReportImpression(request.kind, {AdNetwork::LocalStandIn, unit.adUnitId, unit.revenue});
}

GameObject* LocalAdService::GetCard() const {
    return card.Get();
}

GameObject* LocalAdService::GetBannerStrip() const {
    return bannerStrip.Get();
}

void LocalAdService::CloseShownAd() {
    if (!showing.has_value())
        return;
    // The outcome is moved out and the state cleared before closed() runs, so a handler that
    // presents another ad or closes again finds no ad showing and the game unpaused.
    const Outcome outcome = std::move(showing->outcome);
    showing.reset();
    Time::SetPaused(false);
    DestroyIfLive(card);
    card = nullptr;
    cardParts = {};
    outcome.closed();
}

} // namespace engine

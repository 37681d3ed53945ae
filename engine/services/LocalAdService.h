#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/services/AdBackend.h"
#include "engine/services/AdCard.h"

namespace engine {

class GameObject;

/// The stand-in for the advertising mediation service. Its start completes at the next frame.
/// Ready: every kind is ready; a presented ad shows at the next frame, pausing the game, reports
/// its impression and closes after kTimedFrames frames (Timed: headless runs and tests) or when the
/// player closes its card (Card: in the window). None: nothing is ever ready and a presented ad
/// fails to load. Fail: ads say they are ready, then fail to show. A shown banner reports an
/// impression when it comes up and at each refresh (Ready only; in the window it is a strip at the
/// bottom of the screen).
class LocalAdService : public AdBackend {
public:
    enum class Presentation { Timed, Card };
    static constexpr int kTimedFrames = 30;

    LocalAdService(AdsMode mode, Presentation presentation, AdSettings settings);
    ~LocalAdService() override;

    void Start(std::function<void(bool success, const std::string& error)> done) override;
    bool IsReady(AdKind kind) const override;
    void Present(AdKind kind, Outcome outcome) override;
    void SetBannerShown(bool shown) override;
    bool IsBannerShown() const override { return bannerShown; }
    void Update(float dt) override;

    /// Whether a full-screen ad is on screen now.
    bool IsShowing() const { return showing.has_value(); }
    /// The card shown now (Card only), nullptr when none.
    GameObject* GetCard() const;
    /// The banner strip (Card only), nullptr while the banner is hidden.
    GameObject* GetBannerStrip() const;
    /// Closes the ad on screen, as its close button does.
    void CloseShownAd();

private:
    struct Request {
        AdKind kind;
        Outcome outcome;
    };
    struct Shown {
        AdKind kind;
        Outcome outcome;
        int framesLeft = kTimedFrames;
    };
    const AdUnitSettings& Unit(AdKind kind) const;
    void ShowNow(const Request& request);

    AdsMode mode;
    Presentation presentation;
    AdSettings settings;
    std::vector<std::function<void(bool, const std::string&)>> starts;
    std::vector<Request> requests;
    std::optional<Shown> showing;
    Ref<GameObject> card;
    AdCard::Parts cardParts;
    float secondsLeft = 0.0f;
    bool bannerShown = false;
    bool bannerReportDue = false;
    float bannerSeconds = 0.0f;
    Ref<GameObject> bannerStrip;
};

} // namespace engine

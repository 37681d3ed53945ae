/*
 * Picks the advertising back-end when the subsystem is built and forwards the static calls to it.
 * Impressions come back through one sink, which sorts them by kind into three events. The
 * back-end's clock is driven from OnPhase.
 */
#include "engine/services/Advertising.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/services/AdBackend.h"
#include "engine/services/LocalAdService.h"

namespace engine {

namespace {

// One factory for the whole process, shared by successive engines and created on first use. It is
// read only in the Advertising constructor, so setting it later leaves a running back-end in
// place.
Advertising::BackendFactory& Factory() {
    static Advertising::BackendFactory factory;
    return factory;
}

} // namespace

const char* AdNetworkName(AdNetwork network) {
    switch (network) {
    case AdNetwork::LocalStandIn:
        return "LocalStandIn";
    }
    return "Unknown";
}

AdBackend::~AdBackend() = default;

void Advertising::SetBackendFactory(BackendFactory factory) {
    Factory() = std::move(factory);
}

Advertising::Advertising() {
    const Settings& settings = Engine::Current().GetSettings();
    if (Factory())
        backend = Factory()(settings);
    // Also reached when a factory is set but returns null, so GetBackend can dereference without a
    // check.
    if (backend == nullptr) {
        const auto presentation =
            settings.windowed ? LocalAdService::Presentation::Card : LocalAdService::Presentation::Timed;
        backend = std::make_unique<LocalAdService>(settings.ads, presentation, settings.adSettings);
    }
    // Installed before the back-end is started, because ReportImpression drops an impression while
    // there is no sink.
    backend->SetImpressionSink([this](AdKind kind, const AdImpression& impression) {
        switch (kind) {
        case AdKind::Banner:
            bannerImpression.Invoke(impression);
            break;
        case AdKind::Interstitial:
            interstitialImpression.Invoke(impression);
            break;
        case AdKind::Rewarded:
            rewardedImpression.Invoke(impression);
            break;
        }
    });
}

// Defined here, where AdBackend is a complete type, as unique_ptr needs to delete it.
Advertising::~Advertising() = default;

Advertising& Advertising::Get() {
    return Engine::Current().GetSubsystem<Advertising>();
}

void Advertising::Start(std::function<void(bool success, const std::string& error)> done) {
    Get().backend->Start(std::move(done));
}

bool Advertising::IsReady(AdKind kind) {
    return Get().backend->IsReady(kind);
}

AdImpressionEvent& Advertising::OnInterstitialImpression() {
    return Get().interstitialImpression;
}

AdImpressionEvent& Advertising::OnRewardedImpression() {
    return Get().rewardedImpression;
}

AdImpressionEvent& Advertising::OnBannerImpression() {
    return Get().bannerImpression;
}

void Advertising::OnPhase(Phase phase, float dt) {
    // Reacting to a single phase keeps the back-end from counting the same dt several times in a
    // frame.
    if (phase == Phase::Interface)
        backend->Update(dt);
}

} // namespace engine

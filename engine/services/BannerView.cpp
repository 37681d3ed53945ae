/*
 * Holds no state: each call goes to the current back-end, while impressions come from the
 * Advertising subsystem's banner event, so listeners are shared by all users.
 */
#include "engine/services/BannerView.h"

#include "engine/services/AdBackend.h"
#include "engine/services/Advertising.h"

namespace engine {

void BannerView::Show() {
    Advertising::Get().GetBackend().SetBannerShown(true);
}

void BannerView::Hide() {
    Advertising::Get().GetBackend().SetBannerShown(false);
}

bool BannerView::IsShown() {
    return Advertising::Get().GetBackend().IsBannerShown();
}

AdImpressionEvent& BannerView::OnImpression() {
    return Advertising::OnBannerImpression();
}

} // namespace engine

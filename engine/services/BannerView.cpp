#include "engine/services/BannerView.h"

#include "engine/core/Engine.h"

namespace engine {

BannerView& BannerView::Get() {
    return Engine::Current().GetSubsystem<BannerView>();
}

void BannerView::Show() {
    Get().shown = true;
}

void BannerView::Hide() {
    Get().shown = false;
}

bool BannerView::IsShown() {
    return Get().shown;
}

} // namespace engine

/*
 * Shows the banner through BannerView's static call, with no AdManager involved.
 */
#include "Scripts/services/BannerActivator.h"

#include "engine/core/TypeRegistry.h"
#include "engine/services/BannerView.h"

void BannerActivator::Start() {
    engine::BannerView::Show();
}

CATGAME_REGISTER_TYPE(BannerActivator, engine::Behaviour) {}

/*
 * Gives the noisy objects one route to Granny, the rival cat and analytics. Call reaches Granny
 * first and then, outside the sandbox, either the installed search or the first rival found.
 * Report is separate, so a caller that wants the mischief logged must invoke it as well.
 */
#include "Scripts/objects/MischiefNoise.h"

#include "Scripts/granny/CatOpponent.h"
#include "Scripts/granny/Granny.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/AnalyticsServiceA.h"
#include "engine/services/AnalyticsServiceB.h"

using namespace engine;

namespace {

struct RivalSearchHook {
    MischiefNoise::RivalSearch search;
};

// Returns a reference, so that SetRivalSearch can assign through it and Call sees the new search.
MischiefNoise::RivalSearch& Rival() {
    return Engine::CurrentHook<RivalSearchHook>("the rival search").search;
}

} // namespace

void MischiefNoise::SetRivalSearch(RivalSearch search) {
    Rival() = std::move(search);
}

void MischiefNoise::Call(Vector3 point, bool sandbox) {
    if (Granny* granny = Granny::Instance.Get())
        granny->CallGranny(point);
    if (sandbox)
        return;
    // An installed search replaces the default lookup entirely; an empty function tests false and
    // falls through to it.
    if (Rival()) {
        Rival()(point);
        return;
    }
    // The first active rival, not CatOpponent::Instance: a rival hidden during its punishment
    // hears nothing.
    if (CatOpponent* rival = FindObjectOfType<CatOpponent>())
        rival->Suspend(point);
}

void MischiefNoise::HitGranny() {
    if (Granny* granny = Granny::Instance.Get())
        granny->HitByCat();
}

// Each label serves as both key and value: "TV" is sent as {"TV": "TV"}.
void MischiefNoise::Report(const std::string& labelA, const std::string& eventB, const std::string& labelB) {
    AnalyticsServiceA::CustomEvent("ActionObject", {{labelA, labelA}});
    AnalyticsServiceB::Event(eventB, {{labelB, labelB}});
    AnalyticsServiceB::FlushEvents();
}

void MischiefNoise::Report(const std::string& label) {
    Report(label, "ActionObject", label);
}

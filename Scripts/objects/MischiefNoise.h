#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector3.h"

/// What every noisy house object does when it makes its noise: Granny is called to the point and,
/// outside the sandbox, the rival cat hears it; then the mischief is reported to both analytics
/// services.
class MischiefNoise {
public:
    /// The rival cat's part of a noise. Without one set, the first active rival in the scene hears
    /// the noise at `point`; setting nullptr brings that search back.
    using RivalSearch = std::function<void(engine::Vector3 point)>;
    static void SetRivalSearch(RivalSearch search);

    /// Calls Granny to `point`; unless `sandbox`, then tells the rival.
    static void Call(engine::Vector3 point, bool sandbox);
    /// A thrown pot touched Granny's head.
    static void HitGranny();
    /// Service A: custom "ActionObject" {labelA: labelA}; service B: `eventB` {labelB: labelB};
    /// then service B's buffer is flushed.
    static void Report(const std::string& labelA, const std::string& eventB, const std::string& labelB);
    /// The same label for both services, service B's event "ActionObject".
    static void Report(const std::string& label);
};

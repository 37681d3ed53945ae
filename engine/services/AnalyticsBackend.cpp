/*
 * Anchors the interface's virtual destructor, through which owners delete concrete back-ends.
 */
#include "engine/services/AnalyticsBackend.h"

namespace engine {

AnalyticsBackend::~AnalyticsBackend() = default;

} // namespace engine

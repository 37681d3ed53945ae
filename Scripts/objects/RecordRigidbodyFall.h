#pragma once

#include "engine/core/Behaviour.h"

/// A marker some falling things carry; it does nothing by itself.
class RecordRigidbodyFall : public engine::Behaviour {};

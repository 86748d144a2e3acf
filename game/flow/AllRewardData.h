#pragma once

#include "engine/assets/Asset.h"

namespace pc {

/// A settings record without fields of its own, kept so that content naming it decodes.
class AllRewardData : public Asset {};

} // namespace pc

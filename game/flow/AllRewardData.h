#pragma once

#include "engine/base/Asset.h"

namespace pc {

/// A settings record without fields of its own, kept so that content naming it decodes.
class AllRewardData : public Asset {};

} // namespace pc

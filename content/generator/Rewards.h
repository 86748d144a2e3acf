#pragma once

#include "content/generator/ContentWriter.h"

namespace pc::content {

/// The reward catalogue "RewardCase/RewardCase" with its icons and dress-up materials, the
/// exhibit objects' configs, and the 36 photo cards "PhotoCase/<type>/PhotoCase_<type>_<pose>".
void WriteRewards(ContentWriter& out);

} // namespace pc::content

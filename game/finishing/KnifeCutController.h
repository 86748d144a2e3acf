#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// The knife-cut stage. For now only the entry point the main controller calls, which logs
/// that it was reached.
class KnifeCutController : public Component {
public:
    void KnifeCutStart();
};

} // namespace pc

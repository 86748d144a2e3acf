#pragma once

#include <cstdint>

namespace pc {

/// The layer a panel lives on and how the manager opens it: normal panels side by side, pop-ups
/// stacked over them (pausing them), overlay panels (the loading curtain) over everything.
enum class PanelType : int32_t {
    Normal = 0,
    Pop = 1,
    Overlay = 2,
};

} // namespace pc

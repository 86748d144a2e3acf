#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

/// The allocator setting that backs large allocations with transparent huge pages.
inline constexpr std::string_view kHugePageTunable = "glibc.malloc.hugetlb=1";

/// The GLIBC_TUNABLES value to restart with, given the current one (null when unset) and the
/// kernel's transparent huge page mode (the text of its `enabled` file, the chosen mode in
/// brackets); nothing when a restart would change nothing: the kernel gives such pages to every
/// process or to none, or the setting was chosen already (either way).
std::optional<std::string> TunablesForHugePages(const char* current, std::string_view kernelMode);

/// Every level allocates and frees tens of megabytes of pixels, and the kernel maps each fresh
/// page on its first touch: with huge pages that is one fault in 512. glibc takes the setting
/// from the environment only as a process starts, so the program starts itself again once with
/// it. Returns when no restart is needed or the restart failed (the program then runs as it is).
void RestartWithHugePagesIfUseful(char** argv);

} // namespace pc

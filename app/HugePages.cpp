/*
 * Decides whether the process should start again with a glibc setting for huge pages, and does so
 * by replacing itself. The new process finds the setting in its environment and goes on normally,
 * which is what keeps the restart from repeating.
 */
#include "app/HugePages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace pc {

namespace {

constexpr std::string_view kTunableName = "glibc.malloc.hugetlb";

// Sanitizers bring their own allocator, and valgrind would lose the process at the restart.
bool AllocatorIsOurs() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#endif
#endif
    const char* preload = std::getenv("LD_PRELOAD");
    return preload == nullptr || std::strstr(preload, "vgpreload") == nullptr;
}

std::string KernelMode() {
    // If the file cannot be read, the text stays empty, lacks "[madvise]" and leads to no restart.
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::optional<std::string> TunablesForHugePages(const char* current, std::string_view kernelMode) {
    if (kernelMode.find("[madvise]") == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view tunables = current != nullptr ? current : "";
    if (tunables.find(kTunableName) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string value(tunables);
    // Settings already present are kept, joined by a colon: "a=1" becomes
    // "a=1:glibc.malloc.hugetlb=1".
    if (!value.empty()) {
        value += ':';
    }
    value += kHugePageTunable;
    return value;
}

void RestartWithHugePagesIfUseful(char** argv) {
#if defined(__GLIBC__)
    if (!AllocatorIsOurs()) {
        return;
    }
    const std::optional<std::string> tunables =
        TunablesForHugePages(std::getenv("GLIBC_TUNABLES"), KernelMode());
    if (!tunables || setenv("GLIBC_TUNABLES", tunables->c_str(), 1) != 0) {
        return;
    }
    // On success execv does not return. /proc/self/exe names the running binary, so argv[0] and
    // the search path play no part.
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

} // namespace pc

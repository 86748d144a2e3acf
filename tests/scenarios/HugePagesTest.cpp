/*
 * Runs TunablesForHugePages over a table of current glibc tunables and kernel mode lines,
 * expecting either the tunables to restart with or nullopt when a restart would change nothing.
 */
#include "app/HugePages.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(HugePagesTest, RestartsOnlyWhenTheSettingWouldChangeSomething) {
    constexpr const char* kMadvise = "always [madvise] never\n";
    struct Case {
        const char* name;
        const char* current;
        const char* kernelMode;
        std::optional<std::string> expected;
    };
    // Settings already there stay in front and the new one is joined on with a colon. An entry for
    // hugetlb, whether 0 or 1, stops the change.
    const Case cases[] = {
        {"unset, pages on request", nullptr, kMadvise, "glibc.malloc.hugetlb=1"},
        {"other settings kept", "glibc.malloc.check=3", kMadvise,
         "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        {"set already (the restarted run)", "glibc.malloc.hugetlb=1", kMadvise, std::nullopt},
        {"turned off by the user", "glibc.malloc.hugetlb=0", kMadvise, std::nullopt},
        {"every process has them", nullptr, "[always] madvise never\n", std::nullopt},
        {"no process has them", nullptr, "always madvise [never]\n", std::nullopt},
        {"no such kernel file", nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TunablesForHugePages(c.current, c.kernelMode), c.expected);
    }
}

} // namespace
} // namespace pc

/*
 * Turns the command line into an exit code: 2 with a message on stderr for a parse error, 0 after
 * printing the help or the version (help wins if both are set), otherwise what the program's run
 * returns.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HugePages.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    pc::RestartWithHugePagesIfUseful(argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    pc::ParsedCommandLine parsed = pc::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "pilecraft: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(pc::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("pilecraft %s\n", PILECRAFT_VERSION);
        return 0;
    }
    return pc::RunProgram(parsed.options);
}

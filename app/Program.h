#pragma once

#include "app/CommandLine.h"

namespace pc {

/// Runs the game as the options say; returns the process exit status.
int RunProgram(const Options& options);

} // namespace pc

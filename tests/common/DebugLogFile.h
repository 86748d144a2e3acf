#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "common/ProgramRun.h"
#include "engine/base/Log.h"

namespace pc::test {

/// Debug lines go to the log file alone: this opens one of the test's own for its lifetime and
/// reads back the texts of its debug lines.
class DebugLogFile {
public:
    DebugLogFile() { Log::OpenFile(dir_.path() / "pilecraft.log"); }
    ~DebugLogFile() { Log::CloseFile(); }
    DebugLogFile(const DebugLogFile&) = delete;
    DebugLogFile& operator=(const DebugLogFile&) = delete;

    std::vector<std::string> Lines() const {
        std::ifstream in(dir_.path() / "pilecraft.log");
        std::vector<std::string> texts;
        const std::string mark = " [debug] ";
        for (std::string line; std::getline(in, line);) {
            if (size_t at = line.find(mark); at != std::string::npos) {
                texts.push_back(line.substr(at + mark.size()));
            }
        }
        return texts;
    }

private:
    TempDir dir_;
};

} // namespace pc::test

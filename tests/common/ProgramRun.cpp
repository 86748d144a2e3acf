/*
 * Runs programs through the shell for the tests and collects their exit status and merged output.
 * RunProgram hands the built binary to RunCommand, which quotes each part into one command line
 * and reads a pipe until it closes. TempDir gives a run a folder of its own, and the JSON helpers
 * read a result back and drop its real-time fields so that two runs can be compared.
 */
#include "common/ProgramRun.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include <sys/wait.h>

namespace pc::test {

namespace {

// Nothing expands inside single quotes. An inner quote closes the string, adds an escaped quote
// and reopens it, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

ProgramResult RunProgram(const std::vector<std::string>& args) {
    return RunCommand(PILECRAFT_BINARY, args);
}

ProgramResult RunCommand(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder) {
    std::string command;
    if (!workingFolder.empty()) {
        command = "cd " + ShellQuote(workingFolder.string()) + " && ";
    }
    command += "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + ShellQuote(program);
    for (const std::string& arg : args) {
        command += " " + ShellQuote(arg);
    }
    // popen captures stdout alone, so stderr is folded into it.
    command += " 2>&1";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TempDir::TempDir() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("pilecraft-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return nullptr;
    }
    return nlohmann::json::parse(in, nullptr, false);
}

nlohmann::json WithoutRealtime(nlohmann::json json) {
    if (json.is_object()) {
        json.erase("realtime");
        for (auto& [key, value] : json.items()) {
            value = WithoutRealtime(value);
        }
    } else if (json.is_array()) {
        for (auto& item : json) {
            item = WithoutRealtime(item);
        }
    }
    return json;
}

} // namespace pc::test

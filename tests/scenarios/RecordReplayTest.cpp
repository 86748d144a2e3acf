/*
 * Records headless runs to a file, replays them and compares the dumps, which are json pictures of
 * the state a run ended in. The first two tests play a scripted session with --record and expect a
 * replay to end in the same state, from the whole recording and from one cut short. The rest make
 * one short recording for the suite, spoil a copy of it in a different way for each case, and
 * expect the program to refuse it with status 2. A recording is text: header lines, then lines
 * that start with a frame number, the last being an end line with a checksum of all the text
 * before it.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <fmt/format.h>

#include "common/ProgramRun.h"

namespace pc::test {
namespace {

// Binary mode keeps the bytes as they are, which the checksum in Resealed depends on. A file that
// cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream closes within the statement, so the text is
// complete before a program run reads it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// Level 1 tufted with a stroke (rug points placed through the live camera), a key pressed,
/// Done pressed by its panel's path and the knife run all the way round.
constexpr const char* kSession = "until stage=Paint 30\n"
                                 "down rug:0.47,0.52\n"
                                 "wait 1.6\n"
                                 "move rug:0.58,0.5 0.4\n"
                                 "up\n"
                                 "key Space\n"
                                 "until time>31 40\n"
                                 "press PaintStagePanel/btn_done\n"
                                 "until stage=KnifeCut 15\n"
                                 "down 540 700\n"
                                 "until events~OnKnifeCutEnd 10\n"
                                 "up\n"
                                 "until stage=GrassCut 5\n"
                                 "wait 0.5\n";

TEST(RecordReplayTest, AReplayedRunWritesTheDumpOfTheRecordedOne) {
    TempDir dir;
    WriteText(dir / "session.txt", kSession);
    ProgramResult recorded = RunProgram(
        {"--headless", "--seed", "7", "--dt", "0.02", "--data-dir", dir / "recorded", "--script",
         dir / "session.txt", "--record", dir / "run.rec", "--dump", dir / "recorded.json"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    nlohmann::json expected = ReadJson(dir / "recorded.json");
    // Equal dumps prove little if the session stalled early in both runs, so the recorded one must
    // have reached its last stage.
    ASSERT_EQ(expected["stage"], "GrassCut");
    std::string recording = ReadText(dir / "run.rec");
    // The line breaks around the two fields make them whole, neighbouring header lines, so a seed
    // of 70 would not match.
    EXPECT_NE(recording.find("\nseed 7\ndt 0.02\n"), std::string::npos) << recording;

    // Without the script, with another seed and delta given: the recording's own take their
    // place, and its input that of the player.
    ProgramResult replayed =
        RunProgram({"--headless", "--seed", "8", "--dt", "0.05", "--data-dir", dir / "replayed",
                    "--replay", dir / "run.rec", "--dump", dir / "replayed.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    // Neither a script nor --frames was given, so it is the recording that ends this run. The
    // whole dump is compared, log included.
    EXPECT_EQ(ReadJson(dir / "replayed.json"), expected);

    // A script's checks run on the replayed input, and its own strokes are shut out.
    WriteText(dir / "other.txt", "until stage=Paint 30\n"
                                 "down rug:0.2,0.2\n"
                                 "move rug:0.8,0.8 2\n"
                                 "up\n"
                                 "until stage=GrassCut 60\n"
                                 "wait 60\n");
    // The script's last wait of 60 goes far past the recorded session. An equal dump therefore
    // also shows that the run stops where the recording does, not where the script would.
    ProgramResult checked =
        RunProgram({"--headless", "--data-dir", dir / "checked", "--replay", dir / "run.rec",
                    "--script", dir / "other.txt", "--dump", dir / "checked.json"});
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_EQ(ReadJson(dir / "checked.json"), expected);
}

// A run killed before its end leaves its recording cut after a frame, maybe with half a line;
// it replays up to its last event as the run was then.
TEST(RecordReplayTest, ARecordingCutShortReplaysAsFarAsItGoes) {
    TempDir dir;
    WriteText(dir / "session.txt", kSession);
    ProgramResult recorded = RunProgram({"--headless", "--data-dir", dir / "recorded", "--script",
                                         dir / "session.txt", "--record", dir / "run.rec"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    std::string recording = ReadText(dir / "run.rec");
    // The search starts before the final newline, so it finds the one that ends the line before.
    // For "12 up\n15 end x\n", 15 characters long, it starts at 13, finds 5 and gives 6, the start
    // of the end line. The next line steps back once more in the same way, to the start of the
    // last event.
    const size_t endLine = recording.rfind('\n', recording.size() - 2) + 1;
    const size_t lastEvent = recording.rfind('\n', endLine - 2) + 1;
    const std::string lastFrame =
        recording.substr(lastEvent, recording.find(' ', lastEvent) - lastEvent);
    // Drops the end line and adds half an event without a newline. It carries the last event's
    // frame number, so its frame is a plausible one and only its being cut off sets it apart.
    WriteText(dir / "cut.rec", recording.substr(0, endLine) + lastFrame + " down 0 51");

    // The yardstick is the same script stopped by --frames at the frame of the last whole event,
    // which is as far as the cut recording can go.
    ProgramResult asFar =
        RunProgram({"--headless", "--data-dir", dir / "asFar", "--script", dir / "session.txt",
                    "--frames", lastFrame, "--dump", dir / "asFar.json"});
    ASSERT_EQ(asFar.exitCode, 0) << asFar.output;
    ProgramResult replayed = RunProgram({"--headless", "--data-dir", dir / "replayed", "--replay",
                                         dir / "cut.rec", "--dump", dir / "replayed.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    nlohmann::json dump = ReadJson(dir / "replayed.json");
    ASSERT_FALSE(dump["log"].empty());
    EXPECT_EQ(dump["log"][0]["level"], "warning");
    EXPECT_NE(dump["log"][0]["text"].get<std::string>().find(
                  "cut.rec was cut short (the run that wrote it did not finish): dropped its last "
                  "line"),
              std::string::npos)
        << dump["log"][0];
    // The warning belongs to the replay alone, so it is taken out before the two dumps are
    // compared in full.
    dump["log"].erase(0);
    EXPECT_EQ(dump, ReadJson(dir / "asFar.json"));
}

/// The recording with a line replaced and sealed again, as a run with other content would have
/// written it.
std::string Resealed(const std::string& recording, const std::string& line,
                     const std::string& replacement) {
    // Finds the start of the end line, which is left out of the text to be hashed and written anew
    // below.
    size_t endLine = recording.rfind('\n', recording.size() - 2) + 1;
    // The conversion stops at the space after the digits, so a line starting "3 end" gives 3.
    int64_t endFrame = std::stoll(recording.substr(endLine));
    std::string text = recording.substr(0, endLine);
    // The line has to occur in the text, as replace throws when find returns npos. The hash must
    // come after this step, since it covers the changed text up to and including its last newline.
    text.replace(text.find(line), line.size(), replacement);
    return text + fmt::format("{} end {:016x}\n", endFrame, XXH3_64bits(text.data(), text.size()));
}

// One way to spoil a recording and the complaint expected for it. The name serves as both the
// test's name and the file's, so it must be unique and made of letters, digits or underscores.
struct RefusedReplay {
    std::string name;
    /// The file to replay, made from a sound recording.
    std::function<std::string(const std::string& recording)> file;
    std::string outputHas;
};

void PrintTo(const RefusedReplay& c, std::ostream* os) {
    *os << c.name;
}

class RefusedReplayTest : public ::testing::TestWithParam<RefusedReplay> {
protected:
    // Runs once before the first case, so the program makes the sound recording a single time.
    // Cases read it and write their changed copies under other names.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        ProgramResult run = RunProgram({"--headless", "--frames", "3", "--data-dir", *dir_ / "data",
                                        "--record", *dir_ / "sound.rec"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    static void TearDownTestSuite() { delete dir_; }
    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite. It is static
    // because each case gets a fixture object of its own.
    static TempDir* dir_;
};

TempDir* RefusedReplayTest::dir_ = nullptr;

TEST_P(RefusedReplayTest, ExitsWithStatus2SayingWhy) {
    std::string recording = ReadText(*dir_ / "sound.rec");
    ASSERT_FALSE(recording.empty());
    std::string file = *dir_ / (GetParam().name + ".rec");
    std::string text = GetParam().file(recording);
    // An empty text means that no file is written, which is how the Missing case gets a path with
    // nothing there.
    if (!text.empty()) {
        WriteText(file, text);
    }
    ProgramResult run = RunProgram({"--headless", "--data-dir", *dir_ / "data", "--replay", file,
                                    "--dump", *dir_ / "dump.json"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The expected words must follow the file's path directly, so a complaint about another file
    // or with other text in between does not count.
    EXPECT_NE(
        run.output.find(fmt::format("pilecraft: recording {} {}", file, GetParam().outputHas)),
        std::string::npos)
        << run.output;
    // The cases share this dump path, so a case that did start a run could leave a dump that fails
    // later cases too.
    EXPECT_FALSE(std::filesystem::exists(*dir_ / "dump.json")) << "no run was started";
}

INSTANTIATE_TEST_SUITE_P(
    Program, RefusedReplayTest,
    ::testing::Values(
        RefusedReplay{"Missing", [](const std::string&) { return ""; }, "cannot be read"},
        RefusedReplay{"AScript", [](const std::string&) { return std::string(kSession); },
                      "is not a recording"},
        RefusedReplay{"Damaged",
                      [](std::string recording) {
                          // The suite's recording was made without --seed, hence the 0. This edit
                          // breaks the checksum as well, yet the header complaint is the one
                          // expected, as it names the line.
                          recording[recording.find("seed 0")] = 'S';
                          return recording;
                      },
                      "is damaged at line 3: 'Seed 0' is no header field"},
        RefusedReplay{"ADigitChanged",
                      [](std::string recording) {
                          // The header still reads well with seed 1, so only the checksum can tell
                          // that the file was changed.
                          recording.replace(recording.find("seed 0"), 6, "seed 1");
                          return recording;
                      },
                      "is damaged: what it holds does not match its checksum"},
        RefusedReplay{"CutInTheHeader",
                      [](const std::string& recording) {
                          // Keeps the lines ahead of the seed, all of them whole, so the file ends
                          // between two header fields.
                          return recording.substr(0, recording.find("seed"));
                      },
                      "is damaged: it ends in its header"},
        RefusedReplay{"OtherContent",
                      [](const std::string& recording) {
                          // Takes the whole content line without its newline. Resealing gives the
                          // file a matching checksum, so that the refusal comes from the content
                          // and not from damage. The expected text stops before the folder's own
                          // value, which changes with the content.
                          size_t at = recording.find("content ");
                          std::string line = recording.substr(at, recording.find('\n', at) - at);
                          return Resealed(recording, line, "content 00000000deadbeef");
                      },
                      "was made with other content (content 00000000deadbeef; the content "
                      "folder "}),
    [](const ::testing::TestParamInfo<RefusedReplay>& info) { return info.param.name; });

} // namespace
} // namespace pc::test

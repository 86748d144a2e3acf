/*
 * Checks the text form of an input recording both ways: what the Format functions write must read
 * back through ParseRecording, and text that is cut or damaged must be told apart. A recording is
 * a header closed by the line 'events', event lines in frame order, and an end line with the last
 * frame and a checksum of the text before it. Sealed adds a matching end line even to wrong
 * content, so that the checks on single lines are reached. Text with a whole header but no end
 * line still loads, with a note saying it was cut short.
 */
#include <string>

#include <gtest/gtest.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include "app/InputRecordingFormat.h"

namespace pc::test {
namespace {

using Kind = InjectedInput::Kind;

/// The text with its end line: the frame, and the checksum of the text as it stands.
std::string Sealed(const std::string& text, int64_t endFrame = 9) {
    // The hash is taken before the end line is added, so that line is not part of its own
    // checksum. EndBeforeTheLastEvent relies on the default of 9: its event is at frame 12, so the
    // end line steps back.
    return text + FormatRecordingEnd(endFrame, XXH3_64bits(text.data(), text.size()));
}

RecordedRun SomeRun() {
    RecordedRun run;
    // The leading zero digit must survive being written as hexadecimal.
    run.contentHash = 0x0123456789abcdefULL;
    // The largest 64-bit unsigned value: reading it through a signed integer or a double would not
    // give it back.
    run.seed = 18446744073709551615ULL;
    // One third has no finite decimal form, so it returns unchanged only if enough digits are
    // written.
    run.dt = 1.0 / 3.0;
    run.startScene = "GameScene";
    run.sdk.ads = AdFillMode::NoFill;
    // The second value holds spaces and an equals sign, which the reader must not take for
    // separators.
    run.sdk.remoteConfig = {{"AdsOn", "off"}, {"Spaced", "a b = c"}};
    run.sdk.socialNever = true;
    run.sdk.reviewFail = true;
    return run;
}

TEST(InputRecordingFormatTest, WhatIsWrittenReadsBackExactly) {
    // Frames may repeat but not go back. The entry without an input is a change of the frame
    // delta. The uneven fractions and the tiny negative number need many digits, as the checks
    // below compare exactly.
    const std::vector<RecordedEvent> events = {
        {1, InjectedInput{Kind::FingerDown, 0, {518.0282f, 1017.3491f}}},
        {1, InjectedInput{Kind::FingerDown, 1, {0.1f, -3.0e-7f}}},
        {2, InjectedInput{Kind::FingerMove, 0, {1.0f / 3.0f, 2.0f / 3.0f}}},
        {2, std::nullopt, 0.0171234567891234},
        {3, InjectedInput{Kind::FingerUp, 1}},
        {3, InjectedInput{Kind::KeyDown, static_cast<int>(KeyCode::Space)}},
        {4, InjectedInput{Kind::KeyUp, static_cast<int>(KeyCode::Alpha7)}},
        {5, InjectedInput{Kind::Wheel, 0, {540, 960}, -0.25f}},
    };
    std::string text = FormatRecordingHeader(SomeRun());
    for (const RecordedEvent& event : events) {
        text += FormatRecordedEvent(event);
    }
    // The end frame 12 lies well past the last event, at frame 5: a run may go on without input,
    // and its length comes from the end line.
    ParsedRecording parsed = ParseRecording(Sealed(text, 12));
    ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << text;

    const RecordedRun& run = parsed.recording.run;
    EXPECT_EQ(run.contentHash, SomeRun().contentHash);
    EXPECT_EQ(run.seed, SomeRun().seed);
    EXPECT_EQ(run.dt, SomeRun().dt);
    EXPECT_EQ(run.startScene, SomeRun().startScene);
    EXPECT_EQ(run.sdk.ads, AdFillMode::NoFill);
    EXPECT_EQ(run.sdk.remoteConfig, SomeRun().sdk.remoteConfig);
    EXPECT_TRUE(run.sdk.socialNever);
    EXPECT_TRUE(run.sdk.reviewFail);
    EXPECT_EQ(parsed.recording.endFrame, 12);
    ASSERT_EQ(parsed.recording.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const RecordedEvent& read = parsed.recording.events[i];
        SCOPED_TRACE(FormatRecordedEvent(events[i]));
        EXPECT_EQ(read.frame, events[i].frame);
        ASSERT_EQ(read.input.has_value(), events[i].input.has_value());
        // A delta change has no input to compare, so the loop must move on before read.input is
        // dereferenced.
        if (!read.input) {
            EXPECT_EQ(read.delta, events[i].delta);
            continue;
        }
        EXPECT_EQ(read.input->kind, events[i].input->kind);
        EXPECT_EQ(read.input->id, events[i].input->id);
        EXPECT_EQ(read.input->point, events[i].input->point);
        EXPECT_EQ(read.input->notches, events[i].input->notches);
    }
}

// Frame 0 is valid on the end line, though an event line must start at 1 or more (see FrameZero
// below).
TEST(InputRecordingFormatTest, ARunEndedBeforeItsFirstFrameIsARecordingToo) {
    ParsedRecording parsed = ParseRecording(Sealed(FormatRecordingHeader(SomeRun()), 0));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.recording.endFrame, 0);
    EXPECT_TRUE(parsed.recording.events.empty());
}

struct CutRecording {
    std::string name;
    std::string text;
    // Without an end line this is the frame of the last whole event, or 0 when there is none.
    int64_t endFrame;
    size_t events;
    std::string note;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const CutRecording& c, std::ostream* os) {
    *os << c.name;
}

class CutRecordingTest : public ::testing::TestWithParam<CutRecording> {};

// A run killed before its end: the recording replays as far as it got.
TEST_P(CutRecordingTest, IsReadUpToItsLastWholeLine) {
    ParsedRecording parsed = ParseRecording(GetParam().text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.recording.endFrame, GetParam().endFrame);
    EXPECT_EQ(parsed.recording.events.size(), GetParam().events);
    EXPECT_EQ(parsed.recording.run.seed, 7u);
    EXPECT_EQ(parsed.note, GetParam().note);
}

const std::string kCutHeader = "pilecraft recording 1\ncontent 0123456789abcdef\nseed 7\n"
                               "dt 0.02\nevents\n";

// In MidLine the unfinished '5 down 0 1' is dropped, which leaves one event and an end at frame 3,
// not 5.
INSTANTIATE_TEST_SUITE_P(
    Recordings, CutRecordingTest,
    ::testing::Values(
        CutRecording{"AtAFrame", kCutHeader + "3 down 0 1 2\n4 up 0\n", 4, 2,
                     "was cut short (the run that wrote it did not finish); it is replayed up to "
                     "its last event, frame 4"},
        CutRecording{"MidLine", kCutHeader + "3 down 0 1 2\n5 down 0 1", 3, 1,
                     "was cut short (the run that wrote it did not finish): dropped its last "
                     "line, 7, written only in part; it is replayed up to its last event, frame 3"},
        CutRecording{"BeforeAnyEvent", kCutHeader, 0, 0,
                     "was cut short (the run that wrote it did not finish); it is replayed up to "
                     "its last event, frame 0"}),
    [](const ::testing::TestParamInfo<CutRecording>& info) { return info.param.name; });

struct BadRecording {
    std::string name;
    std::string text;
    std::string error;
};

void PrintTo(const BadRecording& c, std::ostream* os) {
    *os << c.name;
}

class BadRecordingTest : public ::testing::TestWithParam<BadRecording> {};

TEST_P(BadRecordingTest, IsRefusedSayingWhy) {
    ParsedRecording parsed = ParseRecording(GetParam().text);
    // The whole message is compared, line number included; text that parses without an error fails
    // here too.
    EXPECT_EQ(parsed.error, GetParam().error);
}

const std::string kHeader = "pilecraft recording 1\ncontent 0123456789abcdef\nseed 7\ndt 0.02\n"
                            "events\n";

INSTANTIATE_TEST_SUITE_P(
    Recordings, BadRecordingTest,
    ::testing::Values(
        BadRecording{"Empty", "",
                     "is not a recording (it does not start with 'pilecraft recording ')"},
        BadRecording{"AScript", "until stage=Paint 30\ntap 540 960\n",
                     "is not a recording (it does not start with 'pilecraft recording ')"},
        BadRecording{"NewerVersion", Sealed("pilecraft recording 2\nevents\n"),
                     "is a recording of format version 2; this program reads version 1"},
        BadRecording{"CutInTheHeader", "pilecraft recording 1\ncontent 0123456789abcdef\nse",
                     "is damaged at line 3: the line is cut short"},
        BadRecording{"CutBeforeTheEvents", "pilecraft recording 1\ncontent 0123456789abcdef\n",
                     "is damaged: it ends in its header"},
        BadRecording{"ChangedAfterSealing",
                     [] {
                         std::string text = Sealed(kHeader + "3 down 0 1 2\n");
                         // Turns '3 down 0 1 2' into '3 down 0 7 2', which is still a well-formed
                         // event, so only the checksum can show the change.
                         text[text.find("1 2")] = '7';
                         return text;
                     }(),
                     "is damaged: what it holds does not match its checksum"},
        BadRecording{"TextAfterTheEnd", Sealed(kHeader) + "10 up 0\n",
                     "is damaged at line 7: there is text after the end line"},
        BadRecording{"NoContent", Sealed("pilecraft recording 1\nseed 7\nevents\n"),
                     "is damaged at line 3: the header does not name the content"},
        BadRecording{"UnknownField", Sealed("pilecraft recording 1\ncolour blue\nevents\n"),
                     "is damaged at line 2: 'colour blue' is no header field"},
        BadRecording{"ZeroDelta", Sealed("pilecraft recording 1\ndt 0\nevents\n"),
                     "is damaged at line 2: the frame delta is not seconds above 0 and at most 1"},
        BadRecording{"FramesGoBack", Sealed(kHeader + "5 up 0\n4 up 0\n"),
                     "is damaged at line 7: its frame is before the line above's"},
        BadRecording{"EndBeforeTheLastEvent", Sealed(kHeader + "12 up 0\n"),
                     "is damaged at line 7: its frame is before the line above's"},
        BadRecording{"FrameZero", Sealed(kHeader + "0 up 0\n"),
                     "is damaged at line 6: an event line starts with a frame, 1 or more"},
        BadRecording{"UnknownEvent", Sealed(kHeader + "3 jump 0\n"),
                     "is damaged at line 6: 'jump' is no event"},
        BadRecording{"NotANumber", Sealed(kHeader + "3 down 0 1 nan\n"),
                     "is damaged at line 6: a finger's down is 'FRAME down FINGER X Y'"},
        BadRecording{"UnknownKey", Sealed(kHeader + "3 keydown Hyper\n"),
                     "is damaged at line 6: a key's change is 'FRAME keydown KEY' with a key's "
                     "name"},
        BadRecording{"BadChecksum", kHeader + "9 end 12345\n",
                     "is damaged at line 6: the end line is 'FRAME end CHECKSUM'"}),
    [](const ::testing::TestParamInfo<BadRecording>& info) { return info.param.name; });

} // namespace
} // namespace pc::test

// The event-script tool, run as the build made it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/float6.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/input.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "ui/key_names.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {
namespace {

struct EventScriptTest : ::testing::Test {
  test::ScopedEnv Headless{"TQDISPLAY", "headless"};
  test::TempDir Dir;

  void SetUp() override {
    platform::InputInit();
    Env.Recording = Env.PlayingBack = false;
    KeyboardUnitInit();
    InitMouse();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early but TearDown still runs, so neither an open event
    // file nor a set flag reaches the next test through the shared Env.
    platform::CloseFile(Env.EventFile);
    Env.Recording = Env.PlayingBack = false;
  }

  // Runs the tool with Args; standard error joins the output.
  test::ProgramRun Tool(const std::string& args) {
    // The shell is needed for the redirection. It also splits args into words, so file names
    // passed here must hold no blanks or shell characters.
    return test::RunProgram("/bin/sh", {"-c", test::BuiltProgram("tools/event-script") + " " + args + " 2>&1"},
                            Dir.Path.string(), {});
  }
  std::string Compile(const std::string& script, const std::string& rp, int expectedStatus = 0) {
    test::WriteWholeFile(Dir / "in.txt", script);
    test::ProgramRun run = Tool("compile in.txt " + rp);
    EXPECT_EQ(run.Status, expectedStatus) << run.Output;
    return run.Output;
  }
  std::string Decompile(const std::string& rp) {
    test::ProgramRun run = Tool("decompile " + rp);
    EXPECT_EQ(run.Status, 0) << run.Output;
    return run.Output;
  }
  std::string Bytes(const std::string& rp) { return test::ReadWholeFile(Dir / rp); }
};

// Records count from 0: with 15-byte records, record 2 starts at byte 30. Nothing checks the
// range, so test the size first; the pointer is good only while bytes lives unchanged.
const uint8_t* At(const std::string& bytes, int record) {
  return reinterpret_cast<const uint8_t*>(bytes.data()) + record * RecordedEventSize;
}

// Compares the encoded bytes 1 to 6, not doubles with a tolerance, so the tool's sum of steps and
// waits must encode to exactly the same six bytes.
bool TimeIs(const uint8_t* record, double seconds) {
  std::array<uint8_t, 6> t = EncodeFloat6(seconds);
  return std::equal(t.begin(), t.end(), record + 1);
}

TEST_F(EventScriptTest, SmallScriptGivesKnownBytes) {
  // Four records are expected: one for the key, one for the pound sign (two bytes in UTF-8, one in
  // the record) and two for the click. The comment, the blank line and the wait give none.
  Compile("# open the third screen\nkey F3\ntype \"\xC2\xA3\"\n\nwait 0.5\nclick 120,330\n", "S.RP");
  std::string b = Bytes("S.RP");
  ASSERT_EQ(b.size(), 4u * RecordedEventSize);

  const uint8_t* key = At(b, 0);
  EXPECT_EQ(key[0], 1);              // a key record
  EXPECT_TRUE(TimeIs(key, 0.1));     // the first record's time
  EXPECT_EQ(key[1], 0x7D);           // 0.1 = 1.6 x 2^-4: exponent 129 - 4
  EXPECT_EQ(key[7], 4);              // F3's command code
  EXPECT_EQ(key[8], 61);             // and its scan code
  for (int i = 9; i < 15; ++i) EXPECT_EQ(key[i], 0) << i;

  const uint8_t* pound = At(b, 1);
  EXPECT_EQ(pound[0], 1);
  // Each record moves the time on by 0.05: 0.1, 0.15, then 0.2 + 0.5 = 0.7 for the press and 0.75
  // for the release.
  EXPECT_TRUE(TimeIs(pound, 0.15));
  EXPECT_EQ(pound[7], 33);
  EXPECT_EQ(pound[8], 0x9C);  // "£" in CP437

  const uint8_t* press = At(b, 2);
  EXPECT_EQ(press[0], 0);             // a mouse record
  EXPECT_TRUE(TimeIs(press, 0.7));    // 0.2 plus the wait
  EXPECT_EQ(press[7], 0);
  EXPECT_EQ(press[8], 0);
  EXPECT_EQ(press[9], 1);             // left button down
  EXPECT_EQ(press[10], 0);
  EXPECT_EQ(press[11], 120);          // x, little-endian
  EXPECT_EQ(press[12], 0);
  // 330 is 0x14A, so the low byte is 0x4A and the high byte 1; a y above 255 shows that both bytes
  // are written.
  EXPECT_EQ(press[13], 330 & 0xFF);   // y
  EXPECT_EQ(press[14], 330 >> 8);

  const uint8_t* release = At(b, 3);
  EXPECT_TRUE(TimeIs(release, 0.75));
  EXPECT_EQ(release[9], 0);
  EXPECT_EQ(release[11], 120);
}

TEST_F(EventScriptTest, CompiledScriptDecompilesAndCompilesAgainByteForByte) {
  std::string script = "at 2.5 key Esc\n";
  // Taking the names from the table brings a newly added key into the round trip without a change
  // here.
  for (const KeyName& k : KeyNames()) script += std::string("key ") + k.Name + "\n";
  script +=
      "type \"say \\\"hi\\\" \\\\ \xC3\xBC\xC3\x9F\xC2\xA3~ \"\n"
      "wait 1.25\n"
      "move 0,0\nmove -5, 400\npress 639,349\nrelease 639,349\nclick 1,2\n"
      "mouse 0 1 10,20\nmouse 1 1 10,20\nmouse 0 0 10,20\n"
      "code 22,0\ncode 33,7\ncode 68,45\n"
      "at 12.3456 key Enter\n";
  Compile(script, "A.RP");
  // The text need not equal the script, as different spellings give the same record: "move -5,
  // 400" comes back without its blank, and the quote from the long text on a "type" line of its
  // own.
  std::string text = Decompile("A.RP");
  EXPECT_NE(text.find("at 2.5 key Esc\n"), std::string::npos);
  EXPECT_NE(text.find("type \"\\\"\"\n"), std::string::npos);
  EXPECT_NE(text.find("type \"\xC2\xA3\"\n"), std::string::npos);
  EXPECT_NE(text.find("key Shift-F10\n"), std::string::npos);
  EXPECT_NE(text.find("release 639,349\n"), std::string::npos);
  EXPECT_NE(text.find("move -5,400\n"), std::string::npos);
  EXPECT_NE(text.find("at 12.3456 key Enter\n"), std::string::npos);
  EXPECT_NE(text.find("code 33,7\n"), std::string::npos);

  Compile(text, "B.RP");
  // Equal bytes show that the text lost nothing, so times must be printed with enough digits to
  // encode to the same six bytes again.
  EXPECT_EQ(Bytes("B.RP"), Bytes("A.RP"));
  EXPECT_EQ(Decompile("B.RP"), text);
}

TEST_F(EventScriptTest, RealRecordingDecompilesAndCompilesAgainByteForByte) {
  std::string path = Dir / "LIVE.RP";
  ASSERT_EQ(platform::CreateFile(Env.EventFile, path, 0600), platform::IoOk);
  Env.Recording = true;
  Env.RunStartTime = platform::MonotonicSeconds();
  platform::InputExhaustedHook = [] {};
  bool left = false, right = false;
  int x = 0, y = 0;
  uint8_t ch = 0;
  // As uint8_t, 0x9C is 156 and not negative, so the mouse goes to 156,312. The left button is
  // down for even codes (98 and 156), the right one only for "b".
  for (uint8_t c : std::string("Ab\x9C")) {
    platform::PushKey(30, c);
    GetCommand(ch);
    platform::SetMouseForTest(c, c * 2, c % 2 == 0, c == 'b');
    GetMouseState(left, right, x, y);
    // Spreads the events over real clock times, unlike the even steps of a compiled script.
    platform::SleepMs(7);
  }
  platform::PushKey(0x86, 0);
  GetCommand(ch);
  Env.Recording = false;
  platform::CloseFile(Env.EventFile);

  std::string text = Decompile("LIVE.RP");
  EXPECT_NE(text.find("type \"A\""), std::string::npos);
  EXPECT_NE(text.find("key F12"), std::string::npos);
  Compile(text, "AGAIN.RP");
  EXPECT_EQ(Bytes("AGAIN.RP"), Bytes("LIVE.RP"));
}

TEST_F(EventScriptTest, CompiledScriptPlaysBack) {
  Compile("type \"h\xC3\xBC\"\nkey Enter\nclick 140,336\nkey Shift-F3\n", "PLAY.RP");
  ASSERT_EQ(platform::OpenFile(Env.EventFile, Dir / "PLAY.RP", platform::FileMode::ReadOnly), platform::IoOk);
  Env.PlayingBack = true;
  Env.RunStartTime = platform::MonotonicSeconds();
  StartPlayback();
  std::string seen;
  // The limit makes a playback that never ends fail on the comparison below instead of hanging.
  for (int polls = 0; Env.PlayingBack && polls < 100; ++polls) {
    if (InputWaiting()) {
      uint8_t ch = 0;
      GetCommand(ch);
      seen += std::to_string(Keyboard.CommandCode) + (Keyboard.CommandCode == CmdChar ? "/" + std::to_string(ch) : "") + " ";
      if (!Env.PlayingBack) break;
    }
    bool left = false, right = false;
    int x = 0, y = 0;
    // Read before GetMouseState, so that a poll adds to seen only when the left button changes.
    bool was = Mouse.LastLeft;
    GetMouseState(left, right, x, y);
    if (left != was) seen += std::string(left ? "press " : "release ") + std::to_string(x) + "," + std::to_string(y) + " ";
  }
  // 33 is a typed character, followed by its CP437 code (129 is "ü"); 32 is Enter and 14 is
  // Shift-F3.
  EXPECT_EQ(seen, "33/104 33/129 32 press 140,336 release 140,336 14 ");
}

TEST_F(EventScriptTest, ScriptErrorsNameTheLineAndWriteNothing) {
  // Several cases sit just outside a range: 70000 does not fit 16 bits, 300 does not fit a byte,
  // and a button is 0 or 1. "é" is refused although CP437 has it. The time that is too large is
  // matched without a line number.
  const struct {
    const char* Script;
    const char* Message;
  } cases[] = {
      {"key F3\nkey F13\n", "line 2: unknown key name \"F13\""},
      {"type \"caf\xC3\xA9\"\n", "line 1: the text holds a character the keyboard cannot type"},
      {"type \"open\n", "line 1: the text has no closing quote"},
      {"click 10\n", "line 1: \"click\" needs a point"},
      {"move 10,70000\n", "line 1: \"move\" needs a point"},
      {"wait -1\n", "line 1: \"wait\" needs a number of seconds"},
      {"at x key F1\n", "line 1: \"at\" needs a time and a command"},
      {"jump 1,2\n", "line 1: unknown command \"jump\""},
      {"mouse 2 0 1,1\n", "line 1: \"mouse\" needs the two buttons"},
      {"code 300,0\n", "line 1: \"code\" needs a command code and a character"},
      {"at 1e300 key F1\n", "a time too large to be stored"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Script);
    std::string out = Compile(c.Script, "BAD.RP", 1);
    EXPECT_NE(out.find(c.Message), std::string::npos) << out;
    // The cases share one file name, so a file wrongly written by one makes the later ones fail
    // too.
    EXPECT_FALSE(platform::FileExists(Dir / "BAD.RP"));
  }
}

TEST_F(EventScriptTest, DecompileRefusesWhatIsNoEventFile) {
  // One byte more than a whole record.
  test::WriteWholeFile(Dir / "SHORT.RP", std::string(16, '\0'));
  test::ProgramRun run = Tool("decompile SHORT.RP");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("not a file of 15-byte records"), std::string::npos);

  std::string record(15, '\0');
  // Kinds 0 (mouse) and 1 (key) exist, so 2 is the first unknown one. The message counts records
  // from 1.
  record[0] = 2;
  test::WriteWholeFile(Dir / "KIND.RP", record);
  run = Tool("decompile KIND.RP");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Output.find("record 1 is of unknown kind 2"), std::string::npos);

  run = Tool("decompile MISSING.RP");
  EXPECT_EQ(run.Status, 1);
  // A call without a command ends with status 2, apart from the 1 given for bad input; "--help"
  // ends with 0.
  run = Tool("");
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Output.find("usage"), std::string::npos);
}

TEST_F(EventScriptTest, HelpDescribesEveryCommandOfTheLanguage) {
  test::ProgramRun run = Tool("--help");
  EXPECT_EQ(run.Status, 0);
  for (const char* command : {"key F3", "type \"hello\"", "click 120,330", "press 10,20", "release 10,20",
                              "move 10,20", "mouse L R 10,20", "code 33,65", "wait 0.5", "\"at T\"", "password"})
    EXPECT_NE(run.Output.find(command), std::string::npos) << command;
}

}  // namespace
}  // namespace kelvor

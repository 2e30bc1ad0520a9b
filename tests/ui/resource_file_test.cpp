/*
 * Checks the resource compiler and the loader against each other. A typical test writes a small
 * source text, runs the build's compiler as a separate process to make a resource file in a
 * temporary directory, opens that file and compares what LoadResource or LoadIcon returns with the
 * source. Other tests damage the compiled file or feed the compiler bad sources, and look for the
 * refusal in ERROR.LOG, in a thrown exception or in the compiler's exit status. The open file
 * (Resources) and the settings (Env) are global, so the fixture closes the file before and after
 * each test.
 */
#include "ui/resource_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "platform/clock.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"

namespace kelvor {
namespace {

struct CompileRun {
  // Stays -1 when the compiler could not be started or did not exit normally, so a crash matches
  // neither success (0) nor a refused source (1).
  int Status = -1;
  std::string Messages;  // what the compiler wrote
};

// Runs the resource compiler of the build on Sources, writing Output.
CompileRun RunCompiler(const std::string& output, const std::vector<std::string>& sources) {
  std::string command = test::ResourceCompilerCommand(output, sources);
  CompileRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  // Reads to the end of the pipe before pclose: a compiler with much to say would otherwise block
  // on a full pipe or lose its last messages.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Messages.append(buffer, n);
  int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> RealSources() {
  std::vector<std::string> sources;
  for (const std::string& name : test::AllResourceSourceNames()) sources.push_back(test::ResourceSourcePath(name));
  return sources;
}

// Dir is a member, so the directory object outlives TearDown, which closes the resource file
// first.
class ResourceFileTest : public ::testing::Test {
 protected:
  test::TempDir Dir;

  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Dir.Dir();
    // The clock is fixed because log lines begin with date and time, and one test compares a whole
    // line, stamp included.
    platform::SetFixedClock("05:07:2003 09:07");
    CloseResourceFile();
  }
  void TearDown() override {
    CloseResourceFile();
    platform::SetFixedClock("");
  }

  // Compiles Source (one file) into Dir/KELVOR.CSC and answers its path.
  std::string Compile(const std::string& source) {
    test::WriteWholeFile(Dir / "src.txt", source);
    CompileRun run = RunCompiler(Dir / "KELVOR.CSC", {Dir / "src.txt"});
    // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a failed
    // compile the test therefore goes on with the path.
    EXPECT_EQ(run.Status, 0) << run.Messages;
    return Dir / "KELVOR.CSC";
  }
  void CompileAndOpen(const std::string& source) { OpenResourceFile(Compile(source)); }
  std::string LogText() { return test::ReadWholeFile(Dir / "ERROR.LOG"); }
  int LogLineCount() {
    std::string log = LogText();
    // Log lines end in CR LF, so one line feed is counted for each.
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }
};

// Runs Body with the file's handle taken away, so that any read of the file
// fails: a body that returns normally has not read it.
template <typename Body>
void WithoutReading(Body body) {
  // Body must return normally, because the handle is put back by a plain statement after it. A
  // body that expects an exception has to catch it inside, as the one with EXPECT_THROW does.
  // Without the old handle, later loads in the test would fail too.
  int handle = Resources.File.Handle;
  Resources.File.Handle = -1;
  body();
  Resources.File.Handle = handle;
}

TEST_F(ResourceFileTest, TextListLoadsWithIdsInFileOrderAndEmptyItems) {
  // A lone "_" in the source stands for an empty item, which still takes a place and an id: DEF is
  // number 3.
  CompileAndOpen("@list 237\nABC\n_\nDEF\n");
  ResourceItem item = LoadResource(237);
  ASSERT_TRUE(item.Exists);
  EXPECT_EQ(item.Kind, ResourceKind::TextList);
  ASSERT_EQ(CountListNodes(item.TextList), 3);
  const std::vector<std::string> texts = {"ABC", "", "DEF"};
  // List positions and ids count from 1, the vector of expected texts from 0.
  for (int i = 1; i <= 3; ++i) {
    const PickListNode* node = GetListNode(item.TextList, i);
    EXPECT_EQ(node->Id, i);
    EXPECT_EQ(node->Value, 0);
    EXPECT_TRUE(node->Name.empty());
    ASSERT_TRUE(node->Text);
    EXPECT_EQ(*node->Text, texts[i - 1]);
  }
  // Every load is a fresh copy.
  ResourceItem again = LoadResource(237);
  *GetListNode(again.TextList, 1)->Text = "CHANGED";
  EXPECT_EQ(*GetListNode(item.TextList, 1)->Text, "ABC");
}

TEST_F(ResourceFileTest, FormLinesLoadWithTheirPromptBlocks) {
  // The "#" line is skipped. In the last line the first "|" is the field kind and the second one
  // separates the prompt, so the compiler has to split by position and not at the first bar.
  CompileAndOpen(
      "@form 120\n"
      "# row col width kind flags | prompt\n"
      "3 10 8 2 fresh required | 12 35 NAME:\n"
      "4 10 1 B\n"
      "5 11 6 | | 5 2 WORDS:\n");
  ResourceItem item = LoadResource(120);
  ASSERT_TRUE(item.Exists);
  EXPECT_EQ(item.Kind, ResourceKind::FormLines);
  ASSERT_EQ(CountListNodes(item.FormLines), 3);
  const FormLine& first = *GetListNode(item.FormLines, 1);
  EXPECT_EQ(first.Row, 3);
  EXPECT_EQ(first.Column, 10);
  EXPECT_EQ(first.Width, 8);
  EXPECT_EQ(first.Kind, '2');
  EXPECT_EQ(first.Fresh, 1);
  EXPECT_EQ(first.Required, 1);
  ASSERT_TRUE(first.Prompt);
  EXPECT_EQ(first.Prompt->Row, 12);
  EXPECT_EQ(first.Prompt->Column, 35);
  EXPECT_EQ(first.Prompt->Text.str(), "NAME:");
  // A form line's source has no place for a value, so the field starts out empty.
  EXPECT_TRUE(first.Text.empty());
  // An empty value text in the file: no prompt block.
  const FormLine& second = *GetListNode(item.FormLines, 2);
  EXPECT_FALSE(second.Prompt);
  EXPECT_EQ(second.Kind, 'B');
  EXPECT_EQ(second.Required, 0);
  const FormLine& third = *GetListNode(item.FormLines, 3);
  EXPECT_EQ(third.Kind, '|');
  ASSERT_TRUE(third.Prompt);
  EXPECT_EQ(third.Prompt->Text.str(), "WORDS:");
  // The prompt blocks are charged with the lines.
  EXPECT_EQ(item.FormLines.Charge, 3 * FormLineBytes + 2 * PromptBlockBytes);
}

TEST_F(ResourceFileTest, FileLayoutOfTheIndexAndEveryKind) {
  // The items are given out of number order on purpose: the file must hold them as 0, 1, 2, 405,
  // 1100. Icon 5 is stored as resource 405, since icon n has the number 400 + n.
  std::string path = Compile(
      "@display 2\n1 2 \\c\\uTITLE £5\n3 4 plain\n"
      "@list 1\nONE\n"
      "@form 0\n3 10 8 2 required | 12 35 NAME:\n"
      "@keybar 1100\nF1 SAVE_ALL !\nF12 LEAVE\n"
      "@icon 5\nB.\n.B\nBB\n");
  std::string file = test::ReadWholeFile(path);
  auto bytes = reinterpret_cast<const uint8_t*>(file.data());
  // The index is 1101 entries of 7 bytes, 7707 in all. The entries are read through a bare
  // pointer, so a shorter file has to stop the test here.
  ASSERT_GT(file.size(), 7707u);
  auto entry = [&](int n) { return ReadResourceIndexEntry(bytes + 7 * n); };
  // Items follow the index in number order; positions count from 1.
  EXPECT_EQ(entry(0).Position, 7708);
  EXPECT_EQ(entry(0).Count, 1);
  EXPECT_EQ(entry(0).Kind, 0);
  // A form record takes 239 bytes, so the list starts at 7708 + 239 = 7947. Its single text record
  // takes 101 bytes, a length byte and room for 100 characters, which puts the display lines at
  // 8048.
  EXPECT_EQ(entry(1).Position, 7708 + 239);
  EXPECT_EQ(entry(1).Kind, 2);
  EXPECT_EQ(entry(2).Position, 7708 + 239 + 101);
  EXPECT_EQ(entry(2).Count, 2);
  EXPECT_EQ(entry(2).Kind, 1);
  EXPECT_EQ(entry(405).Position, 7708 + 239 + 101 + 2 * 108);
  // For a raw block the count is in bytes, not records: 4 for width and height and 6 for the 2 x 3
  // pixels.
  EXPECT_EQ(entry(405).Count, 4 + 6);
  EXPECT_EQ(entry(405).Kind, 3);
  EXPECT_EQ(entry(1100).Position, 7708 + 239 + 101 + 216 + 10);
  EXPECT_EQ(entry(1100).Kind, 4);
  // The key bar is 12 labels of 21 bytes, 252 in all, whether or not a key is given, so the file
  // ends at 8525 bytes.
  EXPECT_EQ(file.size(), 7707u + 239 + 101 + 216 + 10 + 252);
  // A number without an item keeps an all-zero entry. Position 0 cannot be mistaken for a real
  // one, as positions count from 1.
  EXPECT_EQ(entry(3).Position, 0);
  EXPECT_EQ(entry(3).Count, 0);
  // The index entry's own bytes: count, position, kind.
  EXPECT_EQ(GetU16(bytes + 7 * 2), 2);
  EXPECT_EQ(GetI32(bytes + 7 * 2 + 2), entry(2).Position);
  // The kind is the last of the 7 bytes, after 2 for the count and 4 for the position.
  EXPECT_EQ(bytes[7 * 2 + 6], 1);

  // Position 7708 counted from 1 is offset 7707 counted from 0.
  const uint8_t* form = bytes + 7707;
  EXPECT_EQ(form[4], 10);
  EXPECT_EQ(form[5], 8);
  EXPECT_EQ(GetI16(form + 6), 3);
  EXPECT_EQ(form[8], '2');
  EXPECT_EQ(form[15], 1);
  // The prompt is one text of 15 characters: row and column as five digits each, 00012 and 00035,
  // then NAME:. The literal is split because a hex escape would otherwise swallow the digits after
  // it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(form + 17), 16), "\x0f" "0001200035NAME:");
  const uint8_t* list = form + 239;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list), 4), "\x03ONE");
  const uint8_t* display = list + 101;
  EXPECT_EQ(display[0], 1);  // begins with a mark: coded
  EXPECT_EQ(display[1], 1);
  EXPECT_EQ(display[2], 2);
  // UTF-8 in the source, code page 437 in the file: the marks 03h and 15h,
  // the pound sign 9Ch.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(display + 3), 11), "\x0a\x03\x15TITLE \x9c" "5");
  // Display records are 108 bytes apart. Each starts with the coded flag, then row, column and the
  // text with its length byte.
  EXPECT_EQ(display[108], 0);  // "plain" is not coded
  EXPECT_EQ(display[108 + 1], 3);
  const uint8_t* icon = display + 216;
  // Width comes before height, both as 16-bit numbers, then one byte a pixel, row after row.
  EXPECT_EQ(GetU16(icon), 2);
  EXPECT_EQ(GetU16(icon + 2), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(icon + 4), 6), "B..BBB");
  const uint8_t* bar = icon + 10;
  // Each label has 21 bytes, a length and up to 20 characters, so the label of Fn starts at (n -
  // 1) * 21 and F12 at 231.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bar), 11), "\x0aSAVE_ALL !");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bar + 21), 2), "\x01!");  // F2 not given: no label
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bar + 11 * 21), 6), "\x05LEAVE");

  OpenResourceFile(path);
  ResourceItem lines = LoadResource(2);
  ASSERT_EQ(CountListNodes(lines.DisplayLines), 2);
  EXPECT_EQ(GetListNode(lines.DisplayLines, 1)->Text.str(), "\x03\x15TITLE \x9c" "5");
  ResourceItem labels = LoadResource(1100);
  ASSERT_TRUE(labels.Labels);
  EXPECT_EQ(labels.Labels->Labels[0].str(), "SAVE_ALL !");
  EXPECT_EQ(labels.Labels->Labels[5].str(), "!");
  // Asked for by its resource number, an icon comes back as plain bytes with its 4-byte header
  // still in front. LoadIcon is what takes it apart.
  ResourceItem raw = LoadResource(405);
  EXPECT_EQ(raw.Kind, ResourceKind::RawBlock);
  EXPECT_EQ(raw.Raw.Bytes.size(), 10u);
}

TEST_F(ResourceFileTest, NumbersOutsideTheIndexGiveNothingWithoutReading) {
  CompileAndOpen("@list 0\nA\n@list 1100\nZ\n");
  // The missing result alone would not show that the range is checked first. With the handle gone,
  // an attempt to read would throw FatalExit, as the last check of this test shows.
  WithoutReading([] {
    for (int n : {-1, 1101, 32767, -32768}) EXPECT_FALSE(LoadResource(n).Exists) << n;
  });
  // The lowest and the highest number are both inside the range.
  EXPECT_TRUE(LoadResource(0).Exists);
  EXPECT_TRUE(LoadResource(1100).Exists);
  // A read error inside an item ends the program through the run-time path.
  WithoutReading([] { EXPECT_THROW(LoadResource(0), FatalExit); });
}

TEST_F(ResourceFileTest, MissingResourceIsReportedOnceOnTheErrorLog) {
  CompileAndOpen("@list 1\nA\n");
  EXPECT_FALSE(LoadResource(2).Exists);
  EXPECT_FALSE(LoadResource(2).Exists);
  // The log is compared whole, so a second line for the repeated request would fail here.
  EXPECT_EQ(LogText(), "DATE : 05:07:03  TIME : 09:07  " + (Dir / "KELVOR.CSC") +
                            ": asked for resource 2, which the file lacks\r\n");
  EXPECT_FALSE(LoadResource(1101).Exists);
  EXPECT_EQ(LogLineCount(), 2);
  EXPECT_NE(LogText().find("asked for resource 1101, outside 0-1100"), std::string::npos);
}

TEST_F(ResourceFileTest, DamagedEntriesAreRefusedWithAnErrorLogLine) {
  std::string path = Compile("@list 1\nA\nB\n@list 2\nC\n@list 3\nD\n");
  std::string file = test::ReadWholeFile(path);
  // Resource 1 claims more records than the file holds; resource 2 has a
  // kind no loader knows; resource 3 points into the index.
  auto bytes = reinterpret_cast<uint8_t*>(file.data());
  // 300 records of 101 bytes are 30300, while the whole file has 7707 + 4 * 101 = 8111.
  PutU16(bytes + 7 * 1, 300);
  bytes[7 * 2 + 6] = 7;
  // Position 100 lies inside the file but within the 7707 bytes of the index, and is reported with
  // the same words as an item past the end.
  PutI32(bytes + 7 * 3 + 2, 100);
  test::WriteWholeFile(path, file);
  OpenResourceFile(path);
  for (int n : {1, 2, 3}) EXPECT_FALSE(LoadResource(n).Exists) << n;
  std::string log = LogText();
  EXPECT_NE(log.find("resource 1 runs outside the file"), std::string::npos) << log;
  EXPECT_NE(log.find("resource 2 has the unknown kind 7"), std::string::npos) << log;
  EXPECT_NE(log.find("resource 3 runs outside the file"), std::string::npos) << log;
  EXPECT_EQ(LogLineCount(), 3);

  // A file cut short: its last item runs past the end.
  std::string good = test::ReadWholeFile(Compile("@list 1\nA\n@list 2\nLAST\n"));
  // Cutting 50 bytes leaves 51 of the last 101-byte record. The letters of LAST are still there,
  // so the refusal has to come from the record's size. Resource 1 lies wholly before the cut and
  // still loads.
  test::WriteWholeFile(path, good.substr(0, good.size() - 50));
  OpenResourceFile(path);
  EXPECT_TRUE(LoadResource(1).Exists);
  EXPECT_FALSE(LoadResource(2).Exists);
}

TEST_F(ResourceFileTest, MissingFileEndsTheProgramWithTheConsoleMessage) {
  std::string name = Dir / "NONE.CSC";
  testing::internal::CaptureStdout();
  // The end of the program arrives as a ProgramEnd exception, which lets the test look at the
  // status and the console text. Reaching ADD_FAILURE means that the open returned.
  try {
    OpenResourceFile(name);
    ADD_FAILURE() << "the program went on without its resource file";
  } catch (const ProgramEnd& end) {
    EXPECT_NE(end.Status, 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Opening Resource file " + name + "  2\n");
  EXPECT_FALSE(Resources.Open);
  EXPECT_FALSE(LoadResource(1).Exists);
}

TEST_F(ResourceFileTest, ShortIndexEndsTheProgramWithTheConsoleMessage) {
  // 700 bytes are 100 entries of 7, and 100 is the number that the message ends with.
  test::WriteWholeFile(Dir / "SHORT.CSC", std::string(700, '\0'));
  testing::internal::CaptureStdout();
  try {
    OpenResourceFile(Dir / "SHORT.CSC");
    ADD_FAILURE() << "the program went on without its index";
  } catch (const ProgramEnd& end) {
    EXPECT_NE(end.Status, 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nError Reading Resource File Index100\n\n");
}

TEST_F(ResourceFileTest, ProgramFileNameComesFromTheResourceDirectory) {
  Env.ResourceDirectory = Dir.Dir();
  Env.ProgramName = "KELVOR";
  test::WriteWholeFile(Dir / "src.txt", "@list 7\nSEVEN\n");
  // The file is written in lower case while the program name is in capitals, so the lookup has to
  // fall back to a name in another case and return it as spelled on disk.
  ASSERT_EQ(RunCompiler(Dir / "kelvor.csc", {Dir / "src.txt"}).Status, 0);
  // The exact name first, else the name in another case.
  EXPECT_EQ(ResourceFileName(), Dir / "kelvor.csc");
  // Opens the file by itself: no OpenResourceFile comes before the load below.
  ResourceFileInit();
  EXPECT_EQ(*GetListNode(LoadResource(7).TextList, 1)->Text, "SEVEN");
}

TEST_F(ResourceFileTest, IconsAreCheckedBeforeUse) {
  // The length 8 is given because the text holds zero bytes, at which a plain literal would end.
  // The literal is split since B is itself a hex digit.
  test::WriteWholeFile(Dir / "bad.bin", std::string("\x0a\x00\x0a\x00" "BBBB", 8));
  // Resources 404 and 405 are icons 4 and 5, so LoadIcon meets a block that is too small and an
  // item of another kind.
  test::WriteWholeFile(Dir / "src.txt", "@icon 3\n.B.\nBBB\n@raw 404 bad.bin\n@list 405\nNOT AN ICON\n");
  ASSERT_EQ(RunCompiler(Dir / "KELVOR.CSC", {Dir / "src.txt"}).Status, 0);
  OpenResourceFile(Dir / "KELVOR.CSC");
  std::optional<IconImage> icon = LoadIcon(3);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->Width, 3);
  EXPECT_EQ(icon->Height, 2);
  EXPECT_EQ(std::string(icon->Pixels.begin(), icon->Pixels.end()), ".B.BBB");
  WithoutReading([] {
    EXPECT_FALSE(LoadIcon(71));
    EXPECT_FALSE(LoadIcon(-1));
  });
  EXPECT_FALSE(LoadIcon(4));  // 10 x 10 claimed, 4 pixels held
  EXPECT_FALSE(LoadIcon(5));  // a text list
  EXPECT_FALSE(LoadIcon(6));  // missing
  std::string log = LogText();
  for (const char* note : {"asked for icon 71, outside 0-70", "asked for icon -1, outside 0-70",
                           "icon 4 is smaller than its width and height", "icon 5 is not an icon image",
                           "asked for resource 406, which the file lacks"})
    EXPECT_NE(log.find(note), std::string::npos) << note;
}

TEST_F(ResourceFileTest, CompilerRefusesBadSourcesNamingFileAndLine) {
  struct Case {
    std::string Source;
    std::string Message;
  };
  // The length cases are one over the limit, such as 101 characters where 100 fit. Messages are
  // matched in part. Blank lines count towards the line number, and an oversized button icon is
  // reported at its directive, not at its rows.
  const std::vector<Case> cases = {
      {"@list 1101\nA\n", "src.txt:1: resource 1101 is outside 0-1100"},
      {"@list 1\nA\n@form 1\n1 1 1 A\n", "src.txt:3: resource 1 is already given at"},
      {"@icon 71\nB\n", "src.txt:1: icon 71 is outside 0-70"},
      {"@icon 1\nB\n@list 401\nA\n", "src.txt:3: resource 401 is already given"},
      {"\nA\n", "src.txt:2: a line outside any item"},
      {"@menu 4\n", "src.txt:1: unknown directive @menu"},
      {"@list 1\n" + std::string(101, 'X') + "\n", "src.txt:2: a text longer than 100 characters"},
      {"@list 1\nA \xe2\x82\xac\n", "src.txt:2: a character that code page 437 lacks"},
      {"@list 1\nA\tB\n", "src.txt:2: a tab"},
      {"@list 1\nA\\q\n", "src.txt:2: a \"\\\" that is not"},
      {"@form 1\n1 1 A\n", "src.txt:2: a form line needs ROW COL WIDTH KIND"},
      {"@form 1\n1 1 5 AB\n", "src.txt:2: the field kind \"AB\" is not one character"},
      {"@form 1\n1 1 5 A hidden\n", "src.txt:2: unknown form-line flag \"hidden\""},
      {"@form 1\n1 x 5 A\n", "src.txt:2: column \"x\" is not a number"},
      {"@form 1\n1 1 5 A | 2 2 " + std::string(91, 'P') + "\n", "src.txt:2: a text longer than 90 characters"},
      {"@display 1\n1 300 X\n", "src.txt:2: column 300 is outside 0-255"},
      {"@keybar 1\nF13 X\n", "src.txt:2: key 13 is outside 1-12"},
      {"@keybar 1\nF1 X\nF1 Y\n", "src.txt:3: F1 is given twice"},
      {"@keybar 1\nF1 " + std::string(21, 'L') + "\n", "src.txt:2: a text longer than 20 characters"},
      {"@icon 1\nB.\nB\n", "src.txt:3: an icon row of another width"},
      {"@icon 1\nBX\n", "src.txt:2: an icon row holds only"},
      {"@icon 1 button\n" + std::string(33, 'B') + "\n", "src.txt:1: a button icon's art is at most 32 x 16"},
      {"@raw 1 missing.bin\n", "src.txt:1: cannot read"},
  };
  for (const Case& c : cases) {
    // Clears the output first, so that a file found after the run can only come from the compiler
    // having written one for a bad source.
    std::filesystem::remove(Dir / "KELVOR.CSC");
    test::WriteWholeFile(Dir / "src.txt", c.Source);
    CompileRun run = RunCompiler(Dir / "KELVOR.CSC", {Dir / "src.txt"});
    EXPECT_EQ(run.Status, 1) << c.Source;
    EXPECT_NE(run.Messages.find(c.Message), std::string::npos) << c.Source << " gave: " << run.Messages;
    EXPECT_FALSE(std::filesystem::exists(Dir / "KELVOR.CSC")) << c.Source;
  }
  // A duplicate in a second file names both places.
  test::WriteWholeFile(Dir / "a.txt", "@list 9\nA\n");
  test::WriteWholeFile(Dir / "b.txt", "# one\n@display 9\n1 1 B\n");
  CompileRun run = RunCompiler(Dir / "KELVOR.CSC", {Dir / "a.txt", Dir / "b.txt"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Messages.find("b.txt:2: resource 9 is already given at " + (Dir / "a.txt") + ":1"), std::string::npos)
      << run.Messages;
}

TEST_F(ResourceFileTest, ProgramResourcesCompileWithEveryIcon) {
  CompileRun run = RunCompiler(Dir / "KELVOR.CSC", RealSources());
  ASSERT_EQ(run.Status, 0) << run.Messages;
  OpenResourceFile(Dir / "KELVOR.CSC");
  for (int n = 0; n < IconTableSize; ++n) {
    std::optional<IconImage> icon = LoadIcon(n);
    ASSERT_TRUE(icon) << "icon " << n;
    // An icon must have some pixels set and some clear: neither blank nor solid.
    long set = std::count(icon->Pixels.begin(), icon->Pixels.end(), 'B');
    EXPECT_GT(set, 0) << "icon " << n;
    EXPECT_LT(set, long(icon->Pixels.size())) << "icon " << n;
    if (n == 0) {
      // The emblem fits on the title bar, left of the title.
      EXPECT_LE(icon->Width, 20);
      EXPECT_LE(icon->Height, 14);
      // Icon 0 is the emblem, with no button outline, so the checks below do not apply to it.
      continue;
    }
    // The size has to be certain before single pixels are looked up: the last one used is 20 * 36
    // + 35 = 755, of 36 * 21 = 756.
    ASSERT_EQ(icon->Width, 36) << "icon " << n;
    ASSERT_EQ(icon->Height, 21) << "icon " << n;
    // The button outline: rows 1 and 20, columns 0 and 35.
    auto at = [&](int x, int y) { return icon->Pixels[y * 36 + x]; };
    for (int x = 0; x < 36; ++x) EXPECT_TRUE(at(x, 1) == 'B' && at(x, 20) == 'B') << "icon " << n;
    for (int y = 1; y <= 20; ++y) EXPECT_TRUE(at(0, y) == 'B' && at(35, y) == 'B') << "icon " << n;
    for (int x = 0; x < 36; ++x) EXPECT_EQ(at(x, 0), '.') << "icon " << n;
  }
  // Every icon a picture of its own.
  std::vector<std::vector<uint8_t>> pictures;
  // Taking the value unchecked is sound here, as the loop above stops the test at the first icon
  // that does not load.
  for (int n = 0; n < IconTableSize; ++n) pictures.push_back(LoadIcon(n)->Pixels);
  // std::unique compares neighbours only, so equal pictures have to be sorted next to each other
  // first. It returns the end when none are equal.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end());
  // The menus and the start-up texts the shell asks for.
  for (int n : {201, 203, 48, 120, 297, 155, 361, 156, 363, 826, 325, 329, 336}) EXPECT_TRUE(LoadResource(n).Exists) << n;
  EXPECT_EQ(CountListNodes(LoadResource(201).TextList), 9);  // the title and the eight entries
  EXPECT_EQ(CountListNodes(LoadResource(120).FormLines), 2);
  // An empty log shows that none of the loads above was reported as missing or damaged.
  EXPECT_EQ(LogText(), "");
}

}  // namespace
}  // namespace kelvor

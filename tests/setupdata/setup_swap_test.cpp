/*
 * Takes the setup's name lists, record tables, comment lines and scripts through a dump to a
 * scratch file and a reload, and checks that they come back equal, with the heap charges right and
 * no file left. Most tests fill the process-wide setup, take images of it, call DumpSetups, look
 * at memory and file, then call UndumpSetups and compare. The table tests instead drive SwapTable
 * on a table of their own, with a SwapFile whose direction decides between writing and reading.
 * Settings, tables, swap state, error log and heap budget are shared by the whole process, so the
 * fixture resets them around a test. Failures arrive as a FatalExit exception, with the details
 * left in ErrorLog.
 */
#include "setupdata/setup_swap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "platform/memory_budget.h"
#include "setupdata/glass_sections.h"
#include "setupdata/text_lists.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

// Every field of a node, for comparing lists before and after a swap.
struct NodeImage {
  std::string Name;
  uint8_t Flag, Mark;
  std::optional<std::string> Text;
  int32_t Value, Id;
  std::array<uint8_t, 10> Payload;
  // Compares member by member, so a node without a text and a node with an empty text count as
  // different.
  bool operator==(const NodeImage&) const = default;
};

// Gives one inner vector per list, in the order passed in. An empty list still takes its place, so
// nodes reloaded into the wrong list make the images differ.
std::vector<std::vector<NodeImage>> ListImages(const std::vector<PickList*>& lists) {
  std::vector<std::vector<NodeImage>> images;
  for (const PickList* list : lists) {
    images.emplace_back();
    for (const PickListNode& n : list->Nodes)
      images.back().push_back({n.Name.str(), n.Flag, n.Mark, n.Text, n.Value, n.Id, n.Payload});
  }
  return images;
}

// Charges are compared apart from the nodes: a reload could bring back equal nodes and still
// account for them wrongly.
std::vector<int64_t> ListCharges(const std::vector<PickList*>& lists) {
  std::vector<int64_t> charges;
  for (const PickList* list : lists) charges.push_back(list->Charge);
  return charges;
}

// A setup whose swapped name lists hold names, texts (one with every byte
// value a text can hold) and nodes without texts, some lists left empty.
void FillNameLists(int seed) {
  std::vector<PickList*> lists = SwappedNameLists();
  for (std::size_t l = 0; l < lists.size(); ++l) {
    // Leaves lists 3, 8, 13 and so on empty, so that empty lists lie between filled ones in the
    // file.
    if (l % 5 == 3) continue;
    for (int i = 1; i <= 8; ++i) {
      std::string s = "N" + std::to_string(seed) + "_" + std::to_string(l) + "_" + std::to_string(i);
      // With true as the last argument the string becomes the node's name and the text stays
      // unset; with false it becomes the text. So even items here are nodes without a text and odd
      // ones carry one.
      AddPickItem(s, *lists[l], i * 3, i % 2 == 0);
      PickListNode& node = lists[l]->Nodes.back();
      node.Id = i + seed;
      node.Flag = static_cast<uint8_t>(i);
      node.Mark = i % 2;
      // Item 1 sets byte 1 to 201, item 8 sets byte 8 to 208. Position and value both differ from
      // node to node, so shifted or exchanged payloads show up.
      node.Payload[static_cast<std::size_t>(i)] = static_cast<uint8_t>(200 + i);
      if (i % 2 == 0) node.Name = "NAME " + std::to_string(i);
    }
  }
  std::string bytes;
  // Starts at 1, which leaves out the zero byte and gives 255 characters, one less than the 256
  // bytes a text takes in the file.
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  SetPickItemText(*lists[0], 1, bytes);
  SetPickItemText(*lists[0], 3, "");
  // This list is not among the swapped ones; the first test reads the text while the dump is
  // outstanding to show that it stayed in memory.
  AddPickItem("KEPT IN MEMORY", SetupTables.Names.GlassTypes, 1, false);
}

// Gives bare file names in whatever order the directory yields them, so callers compare against
// one name at most, or just count.
std::vector<std::string> ScratchFiles(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path)) names.push_back(entry.path().filename());
  return names;
}

// Gives a test an empty setup, station 1 and no heap limit. Low memory mode starts off, so a dump
// then depends on the budget; tests that want one regardless switch the mode on.
class SetupSwapTest : public ::testing::Test {
 protected:
  // Two directories, so that the comment files written to Data do not appear when Scratch is
  // listed for leftover swap files.
  test::TempDir Data, Scratch;
  void SetUp() override {
    test::StartBaseUnits();
    Env.DataDirectory = Data.Dir();
    Env.ScratchDirectory = Scratch.Dir();
    Env.SetupDirectory = Data.Dir();
    Env.LowMemoryMode = false;
    MultiUserLocks.Station = 1;
    platform::SetHeapBudget(-1);
    SetupTablesInit();
    TextListsInit();
    SetupSwapInit();
  }
  // A test can end on a failed assertion with a dump outstanding, a tight budget or a logged
  // error. Resetting here as well as in SetUp keeps that from reaching whatever runs next in the
  // process.
  void TearDown() override {
    SetupTablesInit();
    TextListsInit();
    SetupSwapInit();
    ErrorUnitInit();
    platform::SetHeapBudget(-1);
    MultiUserLocks.Station = 1;
  }
  // Adds up the swapped name lists only. It equals what a dump gives back as long as tables,
  // comments and scripts are empty, as they are in the tests that use it.
  static int64_t SwappedCharge() {
    int64_t bytes = 0;
    for (int64_t c : ListCharges(SwappedNameLists())) bytes += c;
    return bytes;
  }
};

TEST_F(SetupSwapTest, ShortBudgetDumpsFreesAndReloadsEqualLeavingNoFile) {
  FillNameLists(1);
  auto before = ListImages(AllNameLists());
  auto charges = ListCharges(AllNameLists());
  int64_t tables = SwappedCharge();
  int64_t taken = platform::HeapTaken();
  // Free heap of half what the swapped lists hold: too short for the work ahead.
  platform::SetHeapBudget(taken + tables / 2);
  // The need is judged by free heap against what the setup holds: half of it is too little here,
  // while twice as much is enough in the next test.
  ASSERT_TRUE(SetupSwapNeeded());

  DumpSetups();
  EXPECT_TRUE(SetupSwap.Dumped);
  for (PickList* list : SwappedNameLists()) EXPECT_TRUE(list->Nodes.empty());
  // The charge must fall by exactly what the swapped lists held; a list freed without its charge,
  // or charged off twice, would miss this figure.
  EXPECT_EQ(platform::HeapTaken(), taken - tables);
  EXPECT_EQ(ScratchFiles(Scratch), std::vector<std::string>{SwapFileName()});
  EXPECT_EQ(PickItemText(SetupTables.Names.GlassTypes, 1, ""), "KEPT IN MEMORY");

  UndumpSetups();
  EXPECT_FALSE(SetupSwap.Dumped);
  EXPECT_EQ(ListImages(AllNameLists()), before);
  EXPECT_EQ(ListCharges(AllNameLists()), charges);
  EXPECT_EQ(platform::HeapTaken(), taken);
  EXPECT_TRUE(ScratchFiles(Scratch).empty());

  // A second round trip from the reloaded lists gives them back again.
  DumpSetups();
  UndumpSetups();
  EXPECT_EQ(ListImages(AllNameLists()), before);
}

TEST_F(SetupSwapTest, SwapRunsOnlyWhenShortOrInLowMemoryMode) {
  FillNameLists(1);
  auto before = ListImages(AllNameLists());
  EXPECT_FALSE(SetupSwapNeeded());  // unlimited budget
  platform::SetHeapBudget(platform::HeapTaken() + SwappedCharge() * 2);
  EXPECT_FALSE(SetupSwapNeeded());  // enough free
  // DumpSetups makes the same check itself, so a caller may call it without asking first. When
  // there is no need, the lists stay, no file is made and Dumped remains false.
  DumpSetups();
  EXPECT_FALSE(SetupSwap.Dumped);
  EXPECT_TRUE(ScratchFiles(Scratch).empty());
  EXPECT_EQ(ListImages(AllNameLists()), before);
  UndumpSetups();  // nothing outstanding: nothing happens
  EXPECT_EQ(ListImages(AllNameLists()), before);

  platform::SetHeapBudget(-1);
  Env.LowMemoryMode = true;
  DumpSetups();
  EXPECT_TRUE(SwappedNameLists()[0]->Nodes.empty());
  // The lists are already empty at this point. A second write would put those empty lists in place
  // of the filled ones, and the reload would bring back nothing.
  DumpSetups();  // one dump outstanding at most: the file is kept as it is
  UndumpSetups();
  EXPECT_EQ(ListImages(AllNameLists()), before);
  EXPECT_TRUE(ScratchFiles(Scratch).empty());
}

// Pins the fixed part of the file: 8 bytes for a table header and 4 for a name list's marker.
// Comments, price lines and scripts add nothing when there are none.
TEST_F(SetupSwapTest, EmptySetupSwapsToEmptyListMarkers) {
  Env.LowMemoryMode = true;
  DumpSetups();
  // An empty header for every table, an empty marker for every name list.
  EXPECT_EQ(std::filesystem::file_size(SetupSwap.Path), 8u * SwappedTables().size() + 4u * SwappedNameLists().size());
  UndumpSetups();
  for (PickList* list : AllNameLists()) EXPECT_TRUE(list->Nodes.empty());
}

// Two nodes add 45 bytes apiece and the one text 256, so the file is 346 bytes longer than that of
// an empty setup. A node without a text writes no text image, and the reload must leave its text
// unset.
TEST_F(SetupSwapTest, NodeImageIs45BytesAndTextIs256) {
  Env.LowMemoryMode = true;
  AddPickItem("SUPPLIER", SetupTables.Names.Suppliers, 1, true);
  AddPickItem("WITH TEXT", SetupTables.Names.Suppliers, 2, false);
  DumpSetups();
  EXPECT_EQ(std::filesystem::file_size(SetupSwap.Path),
            8u * SwappedTables().size() + 4u * SwappedNameLists().size() + 45 + 45 + 256);
  UndumpSetups();
  EXPECT_EQ(PickItemName(SetupTables.Names.Suppliers, 1, ""), "SUPPLIER");
  EXPECT_EQ(PickItemText(SetupTables.Names.Suppliers, 2, ""), "WITH TEXT");
  EXPECT_FALSE(SetupTables.Names.Suppliers.Nodes.front().Text.has_value());
}

// The name is built from the current station number, without padding, and the process id. The id
// keeps two processes with the same station number from using one file.
TEST_F(SetupSwapTest, FileNameIsTheStationsAndTheProcesses) {
  std::string pid = std::to_string(::getpid());
  MultiUserLocks.Station = 1;
  EXPECT_EQ(SwapFileName(), "DUMP1-" + pid + ".$$$");
  MultiUserLocks.Station = 10;
  EXPECT_EQ(SwapFileName(), "DUMP10-" + pid + ".$$$");
}

// Two stations sharing the scratch directory dump at the same time; each gets
// its own setup back.
TEST_F(SetupSwapTest, TwoStationsDumpsDoNotCollide) {
  Env.LowMemoryMode = true;
  FillNameLists(1);
  auto mine = ListImages(AllNameLists());
  DumpSetups();
  std::string myFile = SetupSwap.Path;

  // The pipes fix the order of events: the child sends "d" once its dump is written, then waits
  // for "g", which the parent sends only after its own reload. Both files therefore exist together
  // when the parent counts them.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Station 2, with a setup of its own.
    SetupTablesInit();
    // The fork copied the parent's state, in which a dump is outstanding. Unless that is cleared,
    // the child's DumpSetups would keep the parent's dump as its own and write nothing.
    SetupSwapInit();
    MultiUserLocks.Station = 2;
    FillNameLists(2);
    auto theirs = ListImages(AllNameLists());
    // Expectations failing in the child would not reach the parent's test result, so the outcome
    // travels as the exit status: 4 for the pipes, 5 for a vanished file, 6 for differing lists, 7
    // for an exception. A later failure replaces an earlier one.
    int status = 0;
    try {
      DumpSetups();
      if (!std::filesystem::exists(myFile)) status = 5;  // the first station's dump is still there
      char go = 0;
      if (write(toParent[1], "d", 1) != 1 || read(toChild[0], &go, 1) != 1) status = 4;
      UndumpSetups();
      if (ListImages(AllNameLists()) != theirs) status = 6;
    } catch (...) {
      status = 7;
    }
    // Ends the child at once, without TearDown, destructors or the test runner's own report, which
    // belong to the parent.
    _exit(status);
  }
  char done = 0;
  ASSERT_EQ(read(toParent[0], &done, 1), 1);
  EXPECT_EQ(ScratchFiles(Scratch).size(), 2u);  // both dumps outstanding at once
  UndumpSetups();  // while the other station's dump is still outstanding
  EXPECT_EQ(ListImages(AllNameLists()), mine);
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  int status = 0;
  // The child removes its file during its own reload, so the scratch directory can be expected
  // empty only after the child has ended.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(ScratchFiles(Scratch).empty());
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

TEST_F(SetupSwapTest, MissingOrDamagedFileIsARunTimeReadError) {
  // What names the case in failure messages, Code is the run-time code expected, and Damage alters
  // the finished dump before it is read back.
  struct Case {
    const char* What;
    int Code;
    void (*Damage)(const std::string& path);
  };
  const Case cases[] = {
      {"missing", platform::IoFileNotFound, [](const std::string& path) { std::filesystem::remove(path); }},
      {"cut short", platform::IoDiskReadError,
       [](const std::string& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2); }},
      {"extra bytes", platform::IoDiskReadError,
       [](const std::string& path) { test::WriteWholeFile(path, test::ReadWholeFile(path) + "X"); }},
      {"empty", platform::IoDiskReadError, [](const std::string& path) { test::WriteWholeFile(path, ""); }},
      {"name longer than its field", platform::IoDiskReadError,
       [](const std::string& path) {
         std::string bytes = test::ReadWholeFile(path);
         // Marker, next and previous take 4 bytes each, so 4 + 4 + 4 = 12 is where the first
         // node's name begins. A length of 200 cannot fit, since the whole node image has only 45
         // bytes.
         bytes[12] = static_cast<char>(200);  // list marker, next, previous, then the name's length byte
         test::WriteWholeFile(path, bytes);
       }},
  };
  // The previous round ended in an exception with a failed reload behind it. Tables, swap state
  // and error log are therefore started afresh, or a code left from that round could pass for this
  // one's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetupTablesInit();
    SetupSwapInit();
    ErrorUnitInit();
    Env.LowMemoryMode = true;
    FillNameLists(1);
    DumpSetups();
    c.Damage(SetupSwap.Path);
    EXPECT_THROW(UndumpSetups(), FatalExit);
    EXPECT_TRUE(ErrorLog.RunTimeSet);
    EXPECT_EQ(ErrorLog.RunTimeCode, c.Code);
    // A failed reload removes the swap file too, so a damaged dump does not stay behind.
    EXPECT_TRUE(ScratchFiles(Scratch).empty());
  }
}

TEST_F(SetupSwapTest, UnwritableScratchDirectoryIsARunTimeError) {
  Env.LowMemoryMode = true;
  FillNameLists(1);
  // Nothing creates this subdirectory, so the dump fails when it tries to create its file.
  Env.ScratchDirectory = Scratch.Dir() + "missing/";
  EXPECT_THROW(DumpSetups(), FatalExit);
  EXPECT_EQ(ErrorLog.RunTimeCode, platform::IoPathNotFound);
  EXPECT_FALSE(SetupSwap.Dumped);
  // The file has to exist before anything is freed; this order leaves the whole setup in memory
  // when creation fails. The 8 nodes are those FillNameLists put in.
  EXPECT_EQ(CountListNodes(SetupTables.Names.Suppliers), 8);  // nothing freed
}

// Every comment line's text, entry by entry.
std::vector<std::vector<std::string>> CommentImages() {
  std::vector<std::vector<std::string>> images;
  for (const CommentEntry& entry : TextLists.Comments) {
    images.emplace_back();
    for (const auto& line : entry.Lines) images.back().push_back(line.str());
  }
  return images;
}

// Two comment files, one with three lines (a full-length one among them) and
// one of its title and blank line alone, named by four systems.
void LoadSampleComments(const test::TempDir& setup) {
  test::WriteWholeFile(setup / "ROOFA.DFT",
                       "Title\r\n\r\nFirst_line\r\n" + std::string(140, 'x') + "\r\n\r\n");
  test::WriteWholeFile(setup / "BARE.DFT", "Title\r\n\r\n");
  // The second ROOFA and the missing file still get an entry, but neither holds lines of its own:
  // the four entries have three lines between them, all in the first.
  LoadComments({"ROOFA", "BARE", "ROOFA", "MISSING"});
}

TEST_F(SetupSwapTest, CommentLinesAreDumpedFreedAndRestored) {
  Env.LowMemoryMode = true;
  LoadSampleComments(Data);
  const auto& entries = TextLists.Comments;
  ASSERT_EQ(entries.size(), 4u);
  ASSERT_EQ(entries[0].Lines.size(), 3u);
  auto before = CommentImages();
  // The entries and their lines are charged separately. A dump gives back the lines' charge alone,
  // so this figure must not change.
  int64_t entriesCharge = TextLists.CommentCharge;
  int64_t taken = platform::HeapTaken();

  DumpSetups();
  ASSERT_TRUE(SetupSwap.Dumped);
  for (const CommentEntry& entry : entries) {
    EXPECT_TRUE(entry.Lines.empty());
    EXPECT_EQ(entry.LinesCharge, 0);
  }
  EXPECT_EQ(entries[0].Name.str(), "ROOFA");  // the entries stay in memory
  EXPECT_EQ(entries[1].Name.str(), "BARE");
  EXPECT_EQ(TextLists.CommentCharge, entriesCharge);
  EXPECT_EQ(platform::HeapTaken(), taken - 3 * CommentLineBytes);
  // After the empty tables and name-list markers, each entry's header, then
  // the first entry's three texts of a length byte and 132 characters.
  std::string bytes = test::ReadWholeFile(SetupSwap.Path);
  std::size_t at = 8 * SwappedTables().size() + 4 * SwappedNameLists().size();
  // Four headers of 8 bytes and three lines of 133 make 32 + 399 = 431 bytes after the empty part.
  ASSERT_EQ(bytes.size(), at + 4 * 8 + 3 * 133);
  // The header begins with the number of lines, low byte first. The length 8 is passed explicitly
  // because the literal contains zero bytes, at the first of which a plain C string would end.
  EXPECT_EQ(bytes.substr(at, 8), std::string("\x03\0\0\0\x89\0\x89\0", 8));
  // 0x0A is the length, 10, of the text whose underscore became a space on loading. The literal is
  // split because the F after it would otherwise be read as another digit of the hex escape.
  EXPECT_EQ(bytes.substr(at + 8, 11), "\x0A" "First line");
  // The second entry's header follows after three full 133-byte texts, so short and empty lines
  // take the same room as long ones.
  EXPECT_EQ(bytes.substr(at + 8 + 3 * 133, 8), std::string("\0\0\0\0\x89\0\x89\0", 8));

  UndumpSetups();
  EXPECT_EQ(CommentImages(), before);
  // The 140 characters in the file were cut to 132 when loaded, and the swap keeps that length.
  EXPECT_EQ(entries[0].Lines[1].str(), std::string(132, 'x'));
  EXPECT_EQ(entries[0].Lines[2].str(), "");
  EXPECT_EQ(entries[0].LinesCharge, 3 * CommentLineBytes);
  EXPECT_EQ(platform::HeapTaken(), taken);
  EXPECT_TRUE(ScratchFiles(Scratch).empty());

  // Restored lines are charged as loaded ones: replacing the table gives
  // every byte back.
  TextListsInit();
  EXPECT_EQ(platform::HeapTaken(), taken - entriesCharge - 3 * CommentLineBytes);
}

TEST_F(SetupSwapTest, CommentLinesTheBudgetRefusesOnReadingAreMemoryOrganisationError1) {
  Env.LowMemoryMode = true;
  LoadSampleComments(Data);
  DumpSetups();
  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes);  // no room beside the reserve
  EXPECT_THROW(UndumpSetups(), FatalExit);
  // The third item of the error list carries the error's number, the 1 in the test's name.
  ASSERT_EQ(CountListNodes(ErrorLog.LastErrorList), 4);
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 1, ""), "Memory Organisation Error");
  EXPECT_EQ(PickItemText(ErrorLog.LastErrorList, 3, ""), "1");
  EXPECT_TRUE(ScratchFiles(Scratch).empty());
}

// A record kind of the shape the section tables hold, with two item-link
// lists at its end.
// A record of a name, a width, a price and a flag, and two item-link lists.
const RecordLayout SwapTestLayout{"SwapTestRec", 40, 32, 2};
// The fields follow one another: the length byte and 12 characters of the name fill bytes 4 to 16,
// the 32-bit width 17 to 20, the price 21 to 26, and the flag is byte 27.
constexpr int TestName = 4, TestWidth = 17, TestPrice = 21, TestActive = 27;
constexpr int64_t SwapTestRecBytes = 40;

// Sets fields of several types, some negative, and array elements beyond the first, so that a
// field read from the wrong place changes the comparison. One third has no exact binary form and
// would betray a loss of precision.
ItemLink SampleLink(int i, bool withNote) {
  ItemLink link;
  if (withNote) link.Note = CountedText<30>("NOTE " + std::to_string(i));
  link.FixedLength = 1000 + i;
  link.AngleFrom = -i;
  link.LengthTo = 5000;
  link.LengthFactor = 1.0 / 3.0;
  link.EndAllowance2 = -2.5;
  link.Finishes[11] = 9;
  link.Multiplier = 2;
  link.Element = static_cast<int16_t>(-i);
  link.SwitchA = true;
  link.EndCut2 = 4;
  link.Extras[1].ExtraFlagC = true;
  link.Extras[1].ExtraValueB = -77;
  return link;
}

std::vector<SetupRecord> SampleTestRecords(int n) {
  std::vector<SetupRecord> records;
  for (int i = 0; i < n; ++i) {
    SetupRecord& rec = records.emplace_back(NewSetupRecord(SwapTestLayout));
    SetTextField(rec, TestName, 12, "REC " + std::to_string(i + 1));
    SetInt32Field(rec, TestWidth, i * 10 - 5);
    SetRealField(rec, TestPrice, 12.345 * i);
    SetFlagField(rec, TestActive, i % 2 == 1);
    for (int k = 0; k < i % 3; ++k) {  // record 1 has no links, record 2 one, record 3 two
      rec.Lists[1].Links.push_back(SampleLink(k, k == 0));
      // Links pushed by hand are not charged, so the heap and the list's own Charge are raised
      // here by the same amount. A first link has a note and costs ItemLinkNoteBytes more than a
      // second one.
      ChargeSafe(ItemLinkBytes + (k == 0 ? ItemLinkNoteBytes : 0));
      rec.Lists[1].Charge += ItemLinkBytes + (k == 0 ? ItemLinkNoteBytes : 0);
    }
  }
  return records;
}

// A failed ASSERT leaves only this function, not the test that called it. Links and charges are
// compared separately because Image holds just the record's bytes.
void ExpectSameRecords(const SetupTable<SetupRecord>& table, const std::vector<SetupRecord>& expected) {
  ASSERT_FALSE(table.ListForm);
  ASSERT_EQ(table.Block.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SetupRecord& a = table.Block[i];
    const SetupRecord& b = expected[i];
    EXPECT_EQ(a.Image, b.Image);
    ASSERT_EQ(a.Lists.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
      EXPECT_EQ(a.Lists[k].Links, b.Lists[k].Links);
      EXPECT_EQ(a.Lists[k].Charge, b.Lists[k].Charge);
    }
  }
}

// Writes the table to a swap file at Path (which frees it).
void WriteSwappedTable(SetupTable<SetupRecord>& table, const std::string& path) {
  SwapFile out;
  out.Direction = SwapDirection::Write;
  ASSERT_EQ(platform::CreateFile(out.File, path), platform::IoOk);
  // SwapTable serves both ways; Direction alone decides that it writes the table out and frees it
  // here.
  SwapTable(out, table);
  platform::CloseFile(out.File);
}

// Writes the table to a swap file at Path and reads it back in.
void SwapTableThroughFile(SetupTable<SetupRecord>& table, const std::string& path) {
  WriteSwappedTable(table, path);
  EXPECT_EQ(CountTableRecords(table), 0);

  SwapFile in;
  in.Direction = SwapDirection::Read;
  in.Buffer = test::ReadWholeFile(path);
  SwapTable(in, table);
  // The read position must end exactly at the end of the buffer: reading less than was written
  // would put whatever follows in a real dump out of step.
  EXPECT_EQ(in.Next, in.Buffer.size());
}

TEST_F(SetupSwapTest, TableWithItemLinksComesBackEqualInBlockForm) {
  // Covers no records at all, one record without links, and five with 0, 1, 2, 0 and 1 links.
  for (int n : {0, 1, 5}) {
    SCOPED_TRACE(n);
    SetupTable<SetupRecord> table;
    table.RecordBytes = SwapTestRecBytes;
    ASSERT_TRUE(StoreTableBlock(table, SampleTestRecords(n)));
    std::vector<SetupRecord> expected = SampleTestRecords(n);
    // Read after the expected copy is built, because SampleTestRecords charges that copy's links
    // to the heap as well.
    int64_t held = platform::HeapTaken();

    SwapTableThroughFile(table, Scratch / "TABLE.$$$");
    ExpectSameRecords(table, expected);
    EXPECT_EQ(platform::HeapTaken(), held);  // the block, the links and the notes charged again
    FreeSetupTable(table);
  }
}

TEST_F(SetupSwapTest, TableInListFormIsSwappedAsABlock) {
  SetupTable<SetupRecord> table;
  table.RecordBytes = SwapTestRecBytes;
  ASSERT_TRUE(StoreTableBlock(table, SampleTestRecords(3)));
  // Puts the records into list form before the swap; ExpectSameRecords then insists on block form,
  // so the reload does not restore the form the table had.
  CopyBlock2LL(table);
  SwapTableThroughFile(table, Scratch / "TABLE.$$$");
  std::vector<SetupRecord> expected = SampleTestRecords(3);
  ExpectSameRecords(table, expected);
}

TEST_F(SetupSwapTest, TableTheBudgetRefusesOnReadingIsMemoryOrganisationError) {
  SetupTable<SetupRecord> table;
  table.RecordBytes = SwapTestRecBytes;
  ASSERT_TRUE(StoreTableBlock(table, SampleTestRecords(200)));
  std::string path = Scratch / "TABLE.$$$";
  // Written before the budget is lowered, so that the read is what gets refused.
  WriteSwappedTable(table, path);

  platform::SetHeapBudget(platform::HeapTaken() + HeapReserveBytes);  // no room beside the reserve
  SwapFile in;
  in.Direction = SwapDirection::Read;
  in.Buffer = test::ReadWholeFile(path);
  EXPECT_THROW(SwapTable(in, table), FatalExit);
  ASSERT_FALSE(ErrorLog.LastErrorList.Nodes.empty());
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Memory Organisation Error");
}

TEST_F(SetupSwapTest, TableHeaderOfAnotherRecordSizeOrAnImpossibleCountIsDamage) {
  SetupTable<SetupRecord> table;
  table.RecordBytes = SwapTestRecBytes;
  ASSERT_TRUE(StoreTableBlock(table, SampleTestRecords(2)));
  std::string path = Scratch / "TABLE.$$$";
  WriteSwappedTable(table, path);
  std::string good = test::ReadWholeFile(path);
  for (std::size_t at : {std::size_t{4}, std::size_t{3}}) {  // record size; top byte of the count
    SCOPED_TRACE(at);
    ErrorUnitInit();
    SwapFile in;
    in.Direction = SwapDirection::Read;
    in.Buffer = good;
    // At offset 4 the record size 40 becomes 127, which is not this table's. At offset 3 the count
    // 2 becomes 0x7F000002, over two billion records, far more than the buffer could hold.
    in.Buffer[at] = static_cast<char>(0x7F);
    EXPECT_THROW(SwapTable(in, table), FatalExit);
    EXPECT_EQ(ErrorLog.RunTimeCode, platform::IoDiskReadError);
  }
}

}  // namespace
}  // namespace kelvor

namespace kelvor {
namespace {

const RecordLayout SwappedRecLayout{"SwappedRec", 24, 16, 2};

// Unlike SampleTestRecords, this charges neither the heap nor the list for its links, so heap
// figures can be compared only after a reload has charged them.
SetupRecord SwappedRecord(int i) {
  SetupRecord rec = NewSetupRecord(SwappedRecLayout);
  SetInt16Field(rec, 4, i);
  SetRealField(rec, 6, i * 1.25);
  // The remainder keeps the number to one digit, so that with the R it fits the field's 2
  // characters.
  SetTextField(rec, 12, 2, "R" + std::to_string(i % 10));
  if (i % 2 == 0) rec.Lists[1].Links.push_back(SampleLink(i, true));
  return rec;
}

void FillTable(SetupTable<SetupRecord>& table, int count) {
  std::vector<SetupRecord> records;
  for (int i = 1; i <= count; ++i) records.push_back(SwappedRecord(i));
  table.RecordBytes = SwappedRecLayout.Size;
  ASSERT_TRUE(StoreTableBlock(table, std::move(records)));
}

// Goes through TableRecord with numbers from 1, so a table in list form and its reloaded block
// give comparable images. Links are not part of them.
std::vector<std::vector<uint8_t>> Images(const SetupTable<SetupRecord>& table) {
  std::vector<std::vector<uint8_t>> images;
  for (int32_t i = 1; i <= CountTableRecords(table); ++i) images.push_back(TableRecord(table, i)->Image);
  return images;
}

std::shared_ptr<QuestionScript> Script(const std::vector<std::string>& texts) {
  auto script = std::make_shared<QuestionScript>();
  for (const std::string& text : texts) {
    QuestionLine& line = script->Lines.emplace_back();
    line.Level = static_cast<int16_t>(text.size() % 3);
    line.Text = text;
  }
  return script;
}

TEST_F(SetupSwapTest, RecordTablesPriceLinesAndSharedScriptsComeBack) {
  Env.LowMemoryMode = true;
  FillTable(SetupTables.StockItems, 5);
  FillTable(SetupTables.Beads, 3);
  FillTable(SetupTables.RoofSystems, 2);
  FillTable(SetupTables.Valleys, 2);  // stays in memory
  CopyBlock2LL(SetupTables.Beads);    // a table in list form is swapped as a block
  SetupTables.GlassPriceLists.resize(3);
  const RecordLayout rowLayout{"Row", 56, 56, 0};
  const RecordLayout lineLayout{"Line", static_cast<int>(GlassPriceLineBytes), 160, 2};
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) row.Row = NewSetupRecord(rowLayout);
  SetFlagField(SetupTables.GlassPriceLists[1].Row, GlassPriceListHas, true);
  for (int i = 1; i <= 2; ++i) {
    SetupRecord line = NewSetupRecord(lineLayout);
    SetRealField(line, 4, 0.5 * i);
    line.Lists[0].Links.push_back(SampleLink(i, false));
    SetupTables.GlassPriceLists[1].Lines.push_back(std::move(line));
  }
  // The lines were added by hand, so their bytes are charged here and noted in GlassPriceCharge,
  // which has to agree with the heap.
  ChargeSafe(2 * GlassPriceLineBytes);
  SetupTables.GlassPriceCharge = 2 * GlassPriceLineBytes;
  std::vector<uint8_t> secondLine = SetupTables.GlassPriceLists[1].Lines[1].Image;
  SetupTables.RoofScripts.resize(3);
  SetupTables.RoofScripts[0] = {CountedText<12>("VICQ"), Script({"QUESTION", "  A"})};
  SetupTables.RoofScripts[1] = {CountedText<12>("LEAN"), Script({"ONE"})};
  // Holds the very script object of the first entry, under a name that differs only in case. After
  // the reload both entries must point to one object again, not to two equal copies.
  SetupTables.RoofScripts[2] = {CountedText<12>("vicq"), SetupTables.RoofScripts[0].Script};
  auto stock = Images(SetupTables.StockItems);
  auto beads = Images(SetupTables.Beads);

  DumpSetups();
  EXPECT_EQ(CountTableRecords(SetupTables.StockItems), 0);
  EXPECT_EQ(CountTableRecords(SetupTables.Beads), 0);
  EXPECT_EQ(CountTableRecords(SetupTables.Valleys), 2);
  EXPECT_TRUE(SetupTables.GlassPriceLists[1].Lines.empty());
  EXPECT_EQ(SetupTables.RoofScripts[0].Script, nullptr);
  UndumpSetups();

  EXPECT_EQ(Images(SetupTables.StockItems), stock);
  EXPECT_EQ(Images(SetupTables.Beads), beads);
  EXPECT_EQ(TableRecord(SetupTables.StockItems, 4)->Lists[1].Links, std::vector<ItemLink>{SampleLink(4, true)});
  ASSERT_EQ(SetupTables.GlassPriceLists[1].Lines.size(), 2u);
  EXPECT_EQ(SetupTables.GlassPriceLists[1].Lines[1].Image, secondLine);
  EXPECT_EQ(SetupTables.GlassPriceLists[1].Lines[1].Lists[0].Links.size(), 1u);
  const std::vector<RoofScriptEntry>& scripts = SetupTables.RoofScripts;
  ASSERT_NE(scripts[0].Script, nullptr);
  EXPECT_EQ(scripts[0].Script->Lines[1].Text.str(), "  A");
  EXPECT_EQ(scripts[1].Script->Lines[0].Text.str(), "ONE");
  EXPECT_EQ(scripts[2].Script, scripts[0].Script);  // shared again, held once

  // What the reloaded parts hold is given back by the next dump and taken
  // again, once, by the next reload.
  int64_t taken = platform::HeapTaken();
  DumpSetups();
  // The scripts hold 2 + 1 = 3 question lines, the shared one counted once. The drop must be
  // larger than these and the price lines together, because the tables' records and links go as
  // well.
  EXPECT_LT(platform::HeapTaken(), taken - 2 * GlassPriceLineBytes - 3 * QuestionLineBytes);
  UndumpSetups();
  EXPECT_EQ(platform::HeapTaken(), taken);
  EXPECT_EQ(SetupTables.GlassPriceCharge, 2 * GlassPriceLineBytes);  // the lines counted once
  EXPECT_EQ(Images(SetupTables.StockItems), stock);
}

// A last script entry without lines writes its header alone; the header
// reaches the file, so the reload finds every entry.
TEST_F(SetupSwapTest, AScriptWithoutLinesLastComesBackEmpty) {
  Env.LowMemoryMode = true;
  SetupTables.RoofScripts.resize(2);
  SetupTables.RoofScripts[0] = {CountedText<12>("VICQ"), Script({"QUESTION"})};
  SetupTables.RoofScripts[1] = {CountedText<12>("NONE"), nullptr};
  DumpSetups();
  UndumpSetups();
  ASSERT_NE(SetupTables.RoofScripts[0].Script, nullptr);
  EXPECT_EQ(SetupTables.RoofScripts[0].Script->Lines[0].Text.str(), "QUESTION");
  // An entry without a script comes back with a null pointer, not with a script of no lines.
  EXPECT_EQ(SetupTables.RoofScripts[1].Script, nullptr);
  EXPECT_TRUE(ScratchFiles(Scratch).empty());
}

}  // namespace
}  // namespace kelvor

/*
 * Checks how roof systems get from the global SetupTables to setup-file text and back, and how
 * their defaults, names and question scripts follow them. A typical test builds records with
 * SampleSystem, puts them into the tables with StoreSystems, takes the text from Written, empties
 * the tables and hands the text to ReadBack. The tables are shared by all these steps, so they
 * have to be reset between writing and reading; otherwise old records could pass for freshly read
 * ones. Scripts are loaded during the read, from files in the temporary directory that
 * Env.SetupDirectory names.
 */
#include "setupdata/roof_systems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"
#include "setupdata/record_forms.h"
#include "setupdata/roof_scripts.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"
#include "tests/setupdata/form_coverage.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

namespace R = RoofSystemRec;

class RoofSystemsTest : public ::testing::Test {
 protected:
  test::TempDir Top;

  void SetUp() override {
    test::StartSetupUnits();
    Env.SetupDirectory = Top.Dir();
    // The links made by SampleSystem name elements up to 40, so a count of 50 covers them. The
    // tests set it again when they have called SetupTablesInit and are about to read links back.
    SetupTables.StockItemCount = 50;
  }
  void TearDown() override { SetupTablesInit(); }

  // Splits at CR LF and needs the last line to be ended too. A text of "A" and two line ends gives
  // "A" and one empty line, with no extra entry for the end of the text.
  std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find("\r\n", start);
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::string Written() {
    SetupWriter out;
    WriteRoofS(out);
    return out.Text;
  }

  // Puts one line of the next section behind the text. If ReadRoofS took a line too many or too
  // few, the final ReadSetupLine would return something other than next.
  void ReadBack(const std::string& text, const std::string& next = "0 Conservatory Systems2.") {
    SetupReader in;
    in.Lines = Lines(text);
    in.Lines.push_back(next);
    ReadRoofS(in);
    EXPECT_EQ(ReadSetupLine(in), next);  // the next section's header is left for its reader
  }

  // Records count from 1, whereas the vectors in these tests count from 0: System(2) is compared
  // with images[1].
  SetupRecord& System(int32_t n) { return *TableRecord(SetupTables.RoofSystems, n); }
};

// A roof system with every field of the file given a value of its own.
SetupRecord SampleSystem(int seed) {
  SetupRecord rec = NewSetupRecord(RoofSystemLayout);
  int k = seed;
  for (const LineForm& line : RoofSystemForm().Lines)
    for (const WordForm& w : line) {
      // k moves on for every word, even of a kind that stores nothing, so a value depends on the
      // seed and the word's place in the form. With seed 0 the third word gets 3, or false if it
      // is a flag.
      ++k;
      switch (w.Kind) {
        case WordKind::Int16: SetInt16Field(rec, w.Offset, k); break;
        // A half is exact in binary and needs one decimal. A word without decimals gets a whole
        // number, because a fraction would be lost in the text.
        case WordKind::Real: SetRealField(rec, w.Offset, w.Decimals ? k + 0.5 : k); break;
        case WordKind::Flag:
        case WordKind::InvertedFlag: SetFlagField(rec, w.Offset, k % 3 != 0); break;
        // The text has no blank or underscore, since both are written as an underscore and would
        // not come back distinct.
        case WordKind::Text: SetTextField(rec, w.Offset, w.Capacity, "T" + std::to_string(k)); break;
        default: break;
      }
    }
  ItemLink link;
  link.Element = 7;
  rec.Lists[0].Links.push_back(link);
  for (int i = 1; i <= 40; ++i) {  // enough links for a continuation line
    link.Element = static_cast<int16_t>(i);
    link.FixedLength = 1000 + i;
    rec.Lists[64].Links.push_back(link);
  }
  return rec;
}

// Numbers the names from 1 to match the records, so names[0] belongs to record 1. A failed
// ASSERT_TRUE ends this helper only, not the calling test.
void StoreSystems(std::vector<SetupRecord> records, const std::vector<std::string>& names) {
  SetupTables.RoofSystems.RecordBytes = RoofSystemLayout.Size;
  ASSERT_TRUE(StoreTableBlock(SetupTables.RoofSystems, std::move(records)));
  for (std::size_t i = 0; i < names.size(); ++i) {
    AddPickItem(names[i], SetupTables.Names.RoofSystems, static_cast<int32_t>(i + 1), false);
    // Takes the last node for the one just added. The short name is set by hand, so a test can
    // tell it from the long text.
    SetupTables.Names.RoofSystems.Nodes.back().Name = "SHORT" + std::to_string(i + 1);
  }
}

TEST_F(RoofSystemsTest, LayoutIs890BytesAndTheFormWritesEveryFieldOnce) {
  EXPECT_EQ(RoofSystemLayout.Size, 890);
  // With 65 lists at four bytes each, the list area takes 260 bytes and starts at byte 630.
  EXPECT_EQ(RoofSystemLayout.ListStart + 4 * RoofSystemLayout.ListCount, 890);
  std::vector<int> covered = test::ImageCoverage(RoofSystemForm());
  for (int offset = 0; offset < 4; ++offset) EXPECT_EQ(covered[static_cast<std::size_t>(offset)], 0);
  for (int offset = 4; offset < R::Lists; ++offset)
    EXPECT_EQ(covered[static_cast<std::size_t>(offset)], 1) << "byte " << offset;
  std::map<int, int> lists = test::ListLines(RoofSystemForm());
  ASSERT_EQ(lists.size(), 65u);
  // Indexing the map yields 0 for an offset it lacks, so a list missing from the form shows up
  // here as a failed comparison.
  for (int offset = R::Lists; offset < 890; offset += 4) EXPECT_EQ(lists[offset], 1) << "list " << offset;
  EXPECT_EQ(RoofSystemForm().Lines.size(), 90u);  // 89 lines and the empty line
}

TEST_F(RoofSystemsTest, TwoSystemsRoundTripByteForByte) {
  StoreSystems({}, {});
  std::vector<SetupRecord> records;
  records.push_back(SampleSystem(0));
  records.push_back(SampleSystem(500));
  // Copied before the records are moved into the table, as there is nothing left to compare with
  // afterwards.
  std::vector<std::vector<uint8_t>> images = {records[0].Image, records[1].Image};
  SetupTablesInit();
  StoreSystems(std::move(records), {"VICTORIAN GLAZED ROOF", "LEAN_TO 25 DEGREES"});
  std::string text = Written();
  std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "2 RoofS3");
  EXPECT_EQ(lines[1], "VICTORIAN_GLAZED_ROOF");
  EXPECT_EQ(lines.back(), "");

  SetupTablesInit();
  SetupTables.StockItemCount = 50;
  ReadBack(text);
  ASSERT_EQ(CountTableRecords(SetupTables.RoofSystems), 2);
  // The comparison takes in the first four bytes, which no word of the form carries, so a record
  // read from the file must hold there what NewSetupRecord gave.
  EXPECT_EQ(System(1).Image, images[0]);
  EXPECT_EQ(System(2).Image, images[1]);
  EXPECT_EQ(System(2).Lists[64].Links.size(), 40u);
  EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 2, ""), "LEAN TO 25 DEGREES");  // "_" reads as a blank
  EXPECT_EQ(PickItemName(SetupTables.Names.RoofSystems, 1, ""), "SHORT1");
  // The second name changed from LEAN_TO to LEAN TO on the way, yet the text is the same, because
  // a blank and an underscore are both written as an underscore.
  EXPECT_EQ(Written(), text);
}

TEST_F(RoofSystemsTest, PlacesOfParticularWords) {
  SetupRecord rec = SampleSystem(0);
  SetInt16Field(rec, R::PrepTimes, 1234);
  SetRealField(rec, 285, 12.5);
  SetFlagField(rec, 235, false);
  SetInt16Field(rec, 628, 0);
  // SampleSystem gives this list 40 links, which spill onto a continuation line. Emptied, the list
  // takes one line and the record exactly 90, so line numbers can serve as indexes.
  FreeItemLinks(rec.Lists[64]);
  StoreSystems({}, {});
  std::vector<SetupRecord> records;
  records.push_back(std::move(rec));
  SetupTablesInit();
  StoreSystems(std::move(records), {"ROOF"});
  std::vector<std::string> lines = Lines(Written());  // line N of the record is lines[N]
  ASSERT_EQ(lines.size(), 1u + 90u);
  const std::string& line71 = lines[71];
  // The fifteen characters are six blanks, 12.5, one blank and 1234. They are compared as raw text
  // because taking single words would hide the number of blanks.
  EXPECT_EQ(line71.substr(line71.size() - 15), "      12.5 1234");  // no blank of its own before the number
  EXPECT_EQ(GetWord(lines[80], 7), "Y");                         // flag 235 off is written "Y"
  EXPECT_EQ(GetWord(lines[80], 12), "0");
  EXPECT_EQ(GetWord(lines[69], 1), "0");
  EXPECT_EQ(lines[89], "BLANK");
  EXPECT_EQ(lines[90], "");
}

TEST_F(RoofSystemsTest, OldFilesTakeDefaultsForMissingAndZeroWords) {
  SetupRecord rec = SampleSystem(0);
  // Each of these three reals stands six bytes, the size of one real, before a field checked at
  // the end: 58 and 64, 134 and 140, 198 and 204.
  SetRealField(rec, 58, 11.5);
  SetRealField(rec, 134, 22.5);
  SetRealField(rec, 198, 33.5);
  SetInt16Field(rec, R::DownPipes, 3);
  SetInt16Field(rec, 628, 0);
  SetFlagField(rec, 235, false);
  StoreSystems({}, {});
  std::vector<SetupRecord> records;
  records.push_back(std::move(rec));
  SetupTablesInit();
  StoreSystems(std::move(records), {"ROOF"});
  std::vector<std::string> lines = Lines(Written());
  std::string& line79 = lines[79];
  line79 = GetWord(line79, 1) + " " + GetWord(line79, 2) + " " + GetWord(line79, 3);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";

  SetupTablesInit();
  SetupTables.StockItemCount = 50;
  ReadBack(text);
  SetupRecord& back = System(1);
  EXPECT_EQ(GetRealField(back, 64), 11.5);
  EXPECT_EQ(GetRealField(back, 140), 22.5);
  EXPECT_EQ(GetRealField(back, 204), 33.5);
  // SampleSystem gave these integers values above zero, so the zeros come from the missing words.
  for (int offset : {34, 16, 102, 92, 178, 22, 26, 110, 114}) EXPECT_EQ(GetInt16Field(back, offset), 0);
  EXPECT_EQ(GetInt16Field(back, 628), 3);  // a second downpipe of 0 is the first one
  EXPECT_FALSE(GetFlagField(back, 235));
}

TEST_F(RoofSystemsTest, EmptySectionIsTheHeaderAndOneEmptyLine) {
  EXPECT_EQ(Written(), "0 RoofS3\r\n\r\n");
  // The empty line belongs to the section and has to be read with it, or ReadBack would find it in
  // place of the next header.
  ReadBack("0 RoofS3\r\n\r\n");
  EXPECT_EQ(CountTableRecords(SetupTables.RoofSystems), 0);
  EXPECT_TRUE(SetupTables.RoofScripts.empty());
}

TEST_F(RoofSystemsTest, NewSystemHasOnlyItsDefaultsSet) {
  SetupRecord rec;
  InitRoofSystem(rec);
  ASSERT_EQ(rec.Image.size(), 890u);
  // Starts from zeros and adds the known defaults, so a default set anywhere else in the 890 bytes
  // fails the comparison too.
  std::vector<uint8_t> expected(890, 0);
  for (int flag : {231, 235, 379, 550, 554, 558, 562}) expected[static_cast<std::size_t>(flag)] = 1;
  EncodeFloat6(99999, expected.data() + 388);
  EncodeFloat6(500, expected.data() + 598);
  EXPECT_EQ(rec.Image, expected);
  for (const ItemLinkList& list : rec.Lists) EXPECT_TRUE(list.Links.empty());
  EXPECT_EQ(rec.Lists.size(), 65u);
}

void WriteScript(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  test::WriteWholeFile(path, text);
}

TEST_F(RoofSystemsTest, ScriptsAreLoadedWithTheirSystemsAndSharedByName) {
  // After the two skipped lines five remain. The level is the number of leading blanks plus one,
  // so QUESTION has level 1 and a line indented by two has level 3; an empty line and one of
  // blanks alone both give -1.
  WriteScript(Top.Path / "VICQ.DFT", {"VICTORIAN QUESTIONS", "", "QUESTION", "  A", "  Rafter=size?", "", "   "});
  WriteScript(Top.Path / "SHORT.DFT", {"TITLE", "NOTHING ELSE"});
  std::vector<SetupRecord> records;
  // vicq differs from the first name in case alone, and MISSING has no file. A name without a
  // usable script does not stop the load: its system gets an entry with a null pointer, which
  // keeps five entries for five systems.
  for (const char* script : {"VICQ", "SHORT", "vicq", "MISSING", "../VICQ"}) {
    SetupRecord rec = SampleSystem(0);
    SetTextField(rec, R::ScriptName, 12, script);
    records.push_back(std::move(rec));
  }
  StoreSystems(std::move(records), {"A", "B", "C", "D", "E"});
  std::string text = Written();
  SetupTablesInit();
  SetupTables.StockItemCount = 50;
  ReadBack(text);

  const std::vector<RoofScriptEntry>& scripts = SetupTables.RoofScripts;
  ASSERT_EQ(scripts.size(), 5u);
  ASSERT_NE(scripts[0].Script, nullptr);
  const std::vector<QuestionLine>& lines = scripts[0].Script->Lines;
  ASSERT_EQ(lines.size(), 5u);  // the first two lines of the file are skipped
  EXPECT_EQ(lines[0].Level, 1);
  EXPECT_EQ(lines[0].Text.str(), "QUESTION");
  EXPECT_EQ(lines[2].Level, 3);
  EXPECT_EQ(lines[2].Text.str(), "Rafter size?");  // "=" read as a blank
  EXPECT_EQ(lines[3].Level, -1);
  EXPECT_EQ(lines[4].Level, -1);
  EXPECT_EQ(scripts[1].Script, nullptr);  // a script of two lines has no questions
  EXPECT_EQ(scripts[2].Script, scripts[0].Script);  // the same script, read once
  EXPECT_EQ(scripts[3].Script, nullptr);
  EXPECT_EQ(scripts[4].Script, nullptr);  // a name with a directory is never opened
}

TEST_F(RoofSystemsTest, DeletingAndAppendingKeepTheScriptEntriesInStep) {
  // Two empty lines fill the places the reader skips, so the first question is at index 0.
  WriteScript(Top.Path / "ONE.DFT", {"", "", "ONE"});
  WriteScript(Top.Path / "TWO.DFT", {"", "", "TWO"});
  std::vector<SetupRecord> records;
  for (const char* script : {"ONE", "TWO"}) {
    SetupRecord rec = SampleSystem(0);
    SetTextField(rec, R::ScriptName, 12, script);
    records.push_back(std::move(rec));
  }
  StoreSystems(std::move(records), {"FIRST", "SECOND"});
  std::string text = Written();
  SetupTablesInit();
  SetupTables.StockItemCount = 50;
  ReadBack(text);

  // Entry i of RoofScripts belongs to record i + 1. Deleting record 1 must drop entry 0 and move
  // TWO down to it; otherwise the remaining system would ask the questions of the deleted one.
  DeleteRoofSystem(1);
  ASSERT_EQ(CountTableRecords(SetupTables.RoofSystems), 1);
  EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 1, ""), "SECOND");
  ASSERT_EQ(SetupTables.RoofScripts.size(), 1u);
  EXPECT_EQ(SetupTables.RoofScripts[0].Script->Lines[0].Text.str(), "TWO");

  // The number returned is that of the new record, one after the single record left. Its script
  // entry is null, but it must exist to keep entries and records equal in number.
  EXPECT_EQ(AppendRoofSystem("NEW ROOF"), 2);
  ASSERT_EQ(SetupTables.RoofScripts.size(), 2u);
  EXPECT_EQ(SetupTables.RoofScripts[1].Script, nullptr);
  EXPECT_TRUE(GetFlagField(System(2), 235));
  EXPECT_EQ(PickItemText(SetupTables.Names.RoofSystems, 2, ""), "NEW ROOF");
}

}  // namespace
}  // namespace kelvor

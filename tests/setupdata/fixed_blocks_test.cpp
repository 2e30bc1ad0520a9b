/*
 * Checks that the fixed setup blocks survive the trip between text lines and the global
 * FixedBlocks record. Data goes from text through a SetupReader into that global, and from the
 * global through a SetupWriter back to text, so text and members can both be compared. Since the
 * tests share the one global, FixedBlocksInit runs before a test first uses it. The label printer
 * functions work on a local record and a single line instead.
 */
#include "setupdata/fixed_blocks.h"

#include <gtest/gtest.h>


#include "tests/setupdata/setup_test_support.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

using test::ReaderOf;

std::string DemoBlocks() {
  // Wrapping the macro in std::string makes the plus signs join strings; two plain literals can't
  // be added.
  return test::ReadWholeFile(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/fixed_blocks.txt");
}

// The demo fabricator's blocks hold data in every block; reading them and
// writing them again gives the same bytes, and the reader uses every line.
TEST(FixedBlocksTest, DemoBlocksReadAndWriteByteIdentical) {
  FixedBlocksInit();
  std::string text = DemoBlocks();
  // An ASSERT ends the test here, so a missing fixture doesn't show up as a long list of field
  // mismatches.
  ASSERT_FALSE(text.empty());
  SetupReader in = ReaderOf(text);
  ReadFixedBlocks(in);
  EXPECT_EQ(SetupLinesLeft(in), 0);
  SetupWriter out;
  WriteFixedBlocks(out);
  EXPECT_EQ(out.Text, text);

  // The byte comparison would still pass if reader and writer swapped the same two fields, so
  // these checks tie values to members.
  const FixedBlocksState& b = FixedBlocks;
  EXPECT_EQ(b.Company.Name.str(), "Hartwell Glazing Ltd");
  EXPECT_EQ(b.Company.Address[0].str(), "Unit 4, Brookside Trading Estate");
  EXPECT_EQ(b.Company.AccountsLink[2].str(), "SAGE");
  EXPECT_DOUBLE_EQ(b.Company.TaxRate, 20);
  EXPECT_EQ(b.Company.MiscNumber, 3);
  EXPECT_EQ(b.Devices.Printer.Codes[EndCodes].str(), "12");
  EXPECT_EQ(b.Devices.Plotter.BaudIndex, 5);
  EXPECT_TRUE(b.Devices.DrawingFlags[2]);
  EXPECT_EQ(b.ReportSlots[1].FileName.str(), "GLASSDUE");
  EXPECT_TRUE(b.ReportSlots[1].Flags[2]);
  EXPECT_EQ(b.PaperLengths.Kinds[16].CondensedWidth, 132);
  EXPECT_EQ(b.PaperLengths.PageBufferSize, 88);  // kind 10 has the longest page
  EXPECT_EQ(b.Toggles40[39], true);
  EXPECT_EQ(b.Toggles10[9], true);
  EXPECT_DOUBLE_EQ(b.Misc.SawCut2, 4.5);
  EXPECT_DOUBLE_EQ(b.Misc.SnapPlot.Values[3], 0.25);
  EXPECT_TRUE(b.Misc.SnapPlot.FlagsC[12]);
  EXPECT_EQ(b.Misc.ShellCommand.str(), "bash -l");
  EXPECT_EQ(b.Misc.ProfileLabels.TemplateName.str(), "PROFILE.DFT");
  EXPECT_EQ(b.Misc.GlassLabels.TemplateName.str(), "GLASS.DFT");
  EXPECT_EQ(b.Misc.GlassLabels.Geometry[9], 2);
  EXPECT_EQ(b.Custom.Fields[2].Name.str(), "Planning Ref");
}

TEST(FixedBlocksTest, EachBlockHasItsLineCount) {
  FixedBlocksInit();
  struct Block {
    void (*write)(SetupWriter&);
    void (*read)(SetupReader&);
    std::size_t lines;
  } blocks[] = {
      {WriteCompanyDetails, ReadCompanyDetails, 24},   {WriteOutputDevices, ReadOutputDevices, 5},
      {WriteCustomReportSlots, ReadCustomReportSlots, 19}, {WriteReportPaperLengths, ReadReportPaperLengths, 49},
      {WriteToggles40, ReadToggles40, 11},             {WriteToggles10, ReadToggles10, 11},
      {WriteMiscSettings, ReadMiscSettings, 21},       {WriteCustomFields, ReadCustomFields, 21},
  };
  // Each block is written from the current global state and read back alone. A reader that took
  // one line too few or too many would shift every block after it.
  for (const Block& block : blocks) {
    SetupWriter out;
    block.write(out);
    SetupReader in = ReaderOf(out.Text);
    EXPECT_EQ(in.Lines.size(), block.lines);
    block.read(in);
    EXPECT_EQ(SetupLinesLeft(in), 0);
  }
}

TEST(FixedBlocksTest, PaperLengthsLayoutAndPageBuffer) {
  FixedBlocksInit();
  for (int k = 0; k < ReportKindCount; ++k) FixedBlocks.PaperLengths.Kinds[k] = {60 + k, 80, 132};
  // Without this, kind 13 would get 73 and the longest page would be kind 21 with 81. A 99 in the
  // middle shows that the buffer size follows the maximum, not the last kind.
  FixedBlocks.PaperLengths.Kinds[13].PageLength = 99;
  SetupWriter out;
  WriteReportPaperLengths(out);
  SetupReader in = ReaderOf(out.Text);
  EXPECT_EQ(in.Lines[0], "  60");
  // Numbers are four characters wide and a kind may straddle lines: this one opens with the last
  // number of kind 11, then holds kinds 12 to 16 whole.
  EXPECT_EQ(in.Lines[35], " 132" "  72  80 132" "  99  80 132" "  74  80 132" "  75  80 132" "  76  80 132");
  EXPECT_EQ(in.Lines[45], "  80  80 132  81  80 132");
  // Clearing the record first proves that the values below come from the lines.
  FixedBlocks.PaperLengths = {};
  ReadReportPaperLengths(in);
  EXPECT_EQ(FixedBlocks.PaperLengths.Kinds[13].PageLength, 99);
  EXPECT_EQ(FixedBlocks.PaperLengths.Kinds[21].PageLength, 81);
  EXPECT_EQ(FixedBlocks.PaperLengths.PageBufferSize, 99);
}

TEST(FixedBlocksTest, InvertedLabelFlagAndRepeatedToggle) {
  LabelPrinterRecord printer;
  printer.Options[0] = false;
  printer.Flags = {true, false};
  printer.Device.Port = "LPT1";
  std::string line = WriteLabelPrinter(printer);
  EXPECT_EQ(GetTextWord(line, 11), "N");   // second flag first
  EXPECT_EQ(GetTextWord(line, 12), "Y");
  EXPECT_EQ(GetTextWord(line, 23), "Y");   // first option off: written "Y"
  LabelPrinterRecord back;
  ReadLabelPrinter(line, back, "GLASS.DFT");
  EXPECT_FALSE(back.Options[0]);
  EXPECT_EQ(back.Flags, printer.Flags);

  // Toggle 15 repeats toggle 5: the later place wins on reading.
  FixedBlocksInit();
  // Lines one to four hold 1, 1, 3 and 3 toggles, so toggle 5 ends the third line (Y) and toggle
  // 15 is seventh on the fifth (N).
  SetupReader in = ReaderOf("N\nN\nN N Y\nN N N\nN N N N N N N N\nN N\nN N N N\nN N N N\nN N N N N N N N N N\nN N N N\n\n");
  ReadToggles40(in);
  EXPECT_FALSE(FixedBlocks.Toggles40[4]);
  // One stored value feeds both places, so setting it must turn both to Y.
  FixedBlocks.Toggles40[4] = true;
  SetupWriter out;
  WriteToggles40(out);
  EXPECT_EQ(ReaderOf(out.Text).Lines[2], "N N Y");
  EXPECT_EQ(ReaderOf(out.Text).Lines[4], "N N N N N N Y N");
}

}  // namespace
}  // namespace kelvor

// The stored forms of a design, byte for byte: the 75-byte window
// descriptor and a design chain laid out by hand from the record tables,
// read into a structure and written back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/design_records.h"
#include "model/window_descriptor_slot.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

// Bytes written into a fixture by hand, from At on.
void Put(uint8_t* b, int at, std::initializer_list<uint8_t> bytes) {
  for (uint8_t v : bytes) b[at++] = v;
}
// A counted text: its length, then its characters.
void PutText(uint8_t* b, int at, const std::string& text) {
  b[at] = static_cast<uint8_t>(text.size());
  for (char c : text) b[++at] = static_cast<uint8_t>(c);
}

// Six-byte reals worked out by hand: the exponent biased by 129, then the
// mantissa below its leading 1, most significant bits in byte 5 (whose top
// bit is the sign).
const std::initializer_list<uint8_t> One = {0x81, 0, 0, 0, 0, 0};
const std::initializer_list<uint8_t> Two = {0x82, 0, 0, 0, 0, 0};
const std::initializer_list<uint8_t> MinusTwoAndAHalf = {0x82, 0, 0, 0, 0, 0xA0};  // -1.25 x 2
const std::initializer_list<uint8_t> TwelveAndAHalf = {0x84, 0, 0, 0, 0, 0x48};     // 1.5625 x 8
const std::initializer_list<uint8_t> Ninety = {0x87, 0, 0, 0, 0, 0x34};             // 1.40625 x 64
const std::initializer_list<uint8_t> Thousand = {0x8A, 0, 0, 0, 0, 0x7A};           // 1.953125 x 512
const std::initializer_list<uint8_t> TwoThousandOneHundred = {0x8C, 0, 0, 0, 0x40, 0x03};  // (1 + 13/512) x 2048

TEST(WindowSpecSlotTest, EveryFieldHasItsPlaceInTheSeventyFiveBytes) {
  std::vector<uint8_t> b(WindowSpecSlotSize, 0);
  Put(b.data(), 0, {0xB0, 0x04, 0, 0});  // height 1200
  Put(b.data(), 4, {0x58, 0x02, 0, 0});  // width 600
  Put(b.data(), 8, {10, 0, 0, 0});
  Put(b.data(), 12, {20, 0, 0, 0});
  Put(b.data(), 16, {0x2C, 0x01, 0, 0});  // rake width 300
  Put(b.data(), 20, TwelveAndAHalf);      // markup
  Put(b.data(), 26, {3, 0});              // system choice
  b[28] = 2;                              // equal-division mode
  Put(b.data(), 29, {7, 0, 8, 0, 9, 0, 10, 0});  // frame profile and finish, sill and sill finish
  Put(b.data(), 37, {1, 2, 1, 1, 1, 1, 1, 1, 1, 1});  // crossing choices .. price-list option (46)
  Put(b.data(), 47, {1, 0, 1, 1});                    // the three option bytes, the opening flag
  Put(b.data(), 51, {1, 1, 1, 1, 1, 1, 1, 1, 1});     // not-found flags, results, warnings, large pane
  Put(b.data(), 60, {2, 0, 1});                       // window system, glazed
  Put(b.data(), 63, {5, 0, 6, 0, 0x39, 0x30, 0, 0});  // bins 5 and 6, batch 12345
  Put(b.data(), 71, {0xBC, 0x02, 0, 0});              // sill length 700
  const WindowSpec w = GetWindowSpec(b.data());
  EXPECT_EQ(std::make_tuple(w.Height, w.Width, w.HeadDropLeft, w.HeadDropRight, w.RakeWidth, w.Markup),
            std::make_tuple(1200, 600, 10, 20, 300, 12.5));
  EXPECT_EQ(std::make_tuple(w.SystemChoice, w.EqualDivisionMode, w.FrameProfile, w.FrameFinish, w.SillNumber,
                            w.SillFinish),
            std::make_tuple(3, 2, 7, 8, 9, 10));
  EXPECT_EQ(std::make_tuple(w.CrossingChoiceKind4, w.CrossingChoice, w.PriceFromGrid, w.Glazing, w.Mirrored,
                            w.FlatLeft, w.FlatRight, w.Raked, w.StoredStyle, w.PriceListOption),
            std::make_tuple(1, 2, 1, 1, 1, 1, 1, 1, 1, 1));
  EXPECT_EQ(w.Options, (std::array<uint8_t, 4>{1, 0, 1, 1}));
  EXPECT_EQ(std::make_tuple(w.HingeNotFound, w.FurnitureNotFound, w.GlassSizeOutOfRange, w.NoGridPrice,
                            w.GlassNotFound, w.Error, w.SetupWarning, w.FurtherWarning, w.LargePane),
            std::make_tuple(1, 1, 1, 1, 1, 1, 1, 1, 1));
  EXPECT_EQ(std::make_tuple(w.WindowSystem, w.Glazed, w.Bin1, w.Bin2, w.BatchNumber, w.SillLength),
            std::make_tuple(2, 1, 5, 6, 12345, 700));
  std::vector<uint8_t> written(WindowSpecSlotSize, 0xEE);
  PutWindowSpec(written.data(), w);
  EXPECT_EQ(written, b);
}

// A bay of one side and roof segment, a blank module, a ridge, a rafter and
// the script's answers, as a design chain in records 3 to 15 of KVR3D.BAY.
std::vector<uint8_t> HandMadeBayFile() {
  std::vector<uint8_t> file(15 * DesignRecordSize, 0);
  auto record = [&](int n, int next, int serial) {
    uint8_t* b = file.data() + (n - 1) * DesignRecordSize;
    Put(b, 0, {static_cast<uint8_t>(next), 0, 0, 0});
    PutText(b, 4, "BAY1");
    Put(b, 17, {static_cast<uint8_t>(serial), static_cast<uint8_t>(serial >> 8)});
    return b;
  };
  uint8_t* h1 = record(3, 4, 1);
  Put(h1, 19, {0, 0, 2, 0, 1, 0, 1, 0});  // shape 0, type 2, roof choice 1, one side
  h1[27] = 4;                             // type flag 2
  Put(h1, 29, TwoThousandOneHundred);     // base height
  Put(h1, 35, Thousand);                  // roof base height
  Put(h1, 41, Two);                       // height
  Put(h1, 53, {3, 2, 1});                 // roof options 3, 2, 1, each its own byte value
  Put(h1, 56, {7, 0});                    // roof-system word
  Put(h1, 58, TwelveAndAHalf);            // roof-system size
  Put(h1, 64, {1, 2, 3});                 // right to left, type flag 1, further roof option
  Put(h1, 67, Thousand);                  // overall height 1
  Put(h1, 97, Ninety);                    // overall width 1
  PutText(h1, 127, "2 0 0");              // entered shape key
  Put(h1, 140, {3, 0, 4, 0, 2, 1, 0, 0, 5});  // second assignment: bins 3, 4, batch 258; type flag 3
  uint8_t* h2 = record(4, 5, 2);
  PutText(h2, 19, "HELLO");  // plan comment 1
  Put(h2, 121, {5, 0, 6, 0, 77, 0, 0, 0, 9, 0, 10, 0});  // first assignment, technical words
  Put(h2, 133, One);
  Put(h2, 139, MinusTwoAndAHalf);
  Put(h2, 145, {4, 5});  // roof options 4 and 5
  uint8_t* h3 = record(5, 6, 3);
  PutText(h3, 70, "ROOF");  // roof comment 1
  PutText(h3, 121, "AB");   // site code
  Put(h3, 134, Two);        // type size
  Put(h3, 140, {4, 0});     // finish
  Put(h3, 142, Ninety);     // box-gutter size
  Put(h3, 148, {1, 0});     // one roof segment
  uint8_t* h4 = record(6, 7, 4);
  PutText(h4, 70, "X");       // roof comment 3
  PutText(h4, 121, "2 0 0");  // found shape key
  uint8_t* s1 = record(7, 8, 1000);
  Put(s1, 19, Thousand);  // side length
  Put(s1, 25, Ninety);    // side angle
  Put(s1, 31, {1, 5, 0, 6, 0});  // not a facet, bay poles 5 and 6
  Put(s1, 38, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 1});  // glass words 1, 2, unit type 3, words 3-5, raked
  s1[53] = 2;             // rake direction
  Put(s1, 54, Two);       // end dimensions
  Put(s1, 60, One);
  Put(s1, 66, {1, 0});    // roof segment of the side
  Put(s1, 68, Thousand);  // segment length and angle
  Put(s1, 74, Ninety);
  Put(s1, 80, {1, 1, 0, 2, 0, 2, 3, 4, 7});  // not roofed, plan sides 1 and 2, fixed ends, box gutter, stored byte
  Put(s1, 89, TwelveAndAHalf);
  Put(s1, 95, MinusTwoAndAHalf);
  uint8_t* s2 = record(8, 9, 1001);
  Put(s2, 19, {1, 2, 3});  // rafters under joints, spaced rafters, automatic rafters
  Put(s2, 22, Thousand);  // spacing block 2, value 1
  uint8_t* s3 = record(9, 10, 1002);
  Put(s3, 19, Ninety);  // spacing block 1, values 1 and 14
  Put(s3, 19 + 13 * 6, Two);
  uint8_t* m1 = record(10, 11, 2000);
  PutText(m1, 19, "CASE");
  Put(m1, 32, {0, 0, 0, 0, 0x08, 0x07, 0, 0, 1, 0, 2, 0, 1, 0, 3, 0});  // no window, height 1800, side 1, ...
  Put(m1, 48, {0xFF, 0xFF, 0xFF, 0xFF, 0xF4, 0x01, 0, 0});  // links -1 and 500
  Put(m1, 56, {0xB0, 0x04, 0, 0, 0x58, 0x02, 0, 0});      // the window: 1200 high, 600 wide
  Put(m1, 56 + 20, TwelveAndAHalf);
  Put(m1, 56 + 26, {3, 0});
  Put(m1, 56 + 60, {2, 0, 1});  // choice 3 is window system 2, glazed
  Put(m1, 56 + 63, {8, 0, 0, 0, 9, 0, 0, 0});
  Put(m1, 56 + 71, {0xBC, 0x02, 0, 0});
  PutText(record(11, 12, 2001), 19, "LEFT");
  PutText(record(12, 13, 2002), 19, "END");
  uint8_t* r = record(13, 14, 5000);
  Put(r, 19, {1, 0, 0, 0});
  Put(r, 23, Thousand);
  Put(r, 29, Ninety);
  Put(r, 35, Two);
  Put(r, 41, MinusTwoAndAHalf);
  uint8_t* f = record(14, 15, 6000);
  Put(f, 19, {1, 0});
  Put(f, 21, Thousand);
  Put(f, 27, Ninety);
  Put(f, 33, TwelveAndAHalf);
  Put(f, 39, {5, 1});
  uint8_t* a = record(15, 0, 8000);
  a[19] = 1;
  Put(a, 30, {2, 0});
  Put(a, 30 + 50, {3, 0});
  Put(a, 82, {0xB0, 0x04});
  Put(a, 82 + 50, {33, 0});
  return file;
}

using DesignRecordsTest = test::DesignLibraryFixture;

TEST_F(DesignRecordsTest, AChainLaidOutByHandReadsIntoItsFieldsAndIsWrittenBackTheSame) {
  const std::vector<uint8_t> fixture = HandMadeBayFile();
  test::WriteWholeFile(Dir / BayDesignFileName, std::string(fixture.begin(), fixture.end()));
  {
    LibraryFilesOpen open;
    ASSERT_TRUE(ReadStructureChain(DesignLibrary.Bays, DesignLibrary.Boxes, 3)) << DesignChains.Fault;
  }
  const Structure& s = CurrentStructure();
  EXPECT_EQ(std::make_tuple(s.ShapeNumber, s.TypeNumber, s.RoofSystemChoice, s.SideCount, s.SegmentCount),
            std::make_tuple(0, 2, 1, 1, 1));
  EXPECT_EQ(std::make_tuple(s.BaseHeight, s.RoofBaseHeight, s.Height, s.RoofSystemSize, s.TypeSize, s.BoxGutterSize),
            std::make_tuple(2100.0, 1000.0, 2.0, 12.5, 2.0, 90.0));
  EXPECT_EQ(s.RoofOptions, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.TypeFlags, (std::array<uint8_t, 3>{2, 4, 5}));
  EXPECT_EQ(std::make_tuple(s.RoofSystemWord, s.RightToLeft, s.FurtherRoofOption, s.Finish),
            std::make_tuple(7, 1, 3, 4));
  EXPECT_EQ(std::make_tuple(s.OverallHeights[0], s.OverallWidths[0], s.OverallWidths[1]),
            std::make_tuple(1000.0, 90.0, 0.0));
  EXPECT_EQ(s.BatchBins, (std::array<int16_t, 4>{5, 6, 3, 4}));
  EXPECT_EQ(s.BatchNumbers, (std::array<int32_t, 2>{77, 258}));
  EXPECT_EQ(s.TechnicalWords, (std::array<int16_t, 2>{9, 10}));
  EXPECT_EQ(s.TechnicalValues, (std::array<double, 2>{1, -2.5}));
  EXPECT_EQ(test::CommentFields(s), std::make_tuple("HELLO", "", "", "ROOF", "", "X"));
  EXPECT_EQ(std::make_tuple(s.SiteCode.str(), s.EnteredShapeKey.str(), s.FoundShapeKey.str()),
            std::make_tuple("AB", "2 0 0", "2 0 0"));
  const PlanSide& side = s.PlanSides.Nodes.front();
  EXPECT_EQ(std::make_tuple(side.Length, side.Angle, side.StartBayPole, side.EndBayPole, side.Raked,
                            side.RakeDirection, side.StartDimension, side.EndDimension, side.RoofSegmentNumber,
                            side.StartFixed, side.EndFixed, side.BoxGutter),
            std::make_tuple(1000.0, 90.0, 5, 6, 1, 2, 2.0, 1.0, 1, 2, 3, 4));
  const RoofSegment& g = s.RoofSegments.Nodes.front();
  EXPECT_EQ(g.GlassUnitDetails, (std::array<int16_t, 6>{1, 2, 4, 5, 6, 0}));
  EXPECT_EQ(std::make_tuple(g.NotAFacet, g.UnitType, g.Length, g.Angle, g.NotRoofed, g.FirstPlanSide,
                            g.SecondPlanSide, g.StoredByte, g.StoredValues[0], g.StoredValues[1]),
            std::make_tuple(1, 3, 1000.0, 90.0, 1, 1, 2, 7, 12.5, -2.5));
  EXPECT_EQ(std::make_tuple(g.RaftersUnderJoints, g.SpacedRafters, g.AutoRafters, g.Spacing2[0], g.Spacing1[0],
                            g.Spacing1[13]),
            std::make_tuple(1, 2, 3, 1000.0, 90.0, 2.0));
  const Module& m = *SideModule(side, 1);
  EXPECT_EQ(std::make_tuple(m.StyleName.str(), m.Blank, m.Height, m.Packer, m.FirstSetupNumber, m.ConnectingPiece,
                            m.Links[0], m.Links[1]),
            std::make_tuple("CASE", 1, 1800, 2, 1, 3, -1, 500));
  EXPECT_EQ(std::make_tuple(m.Window.Height, m.Window.Width, m.Window.Markup, m.Window.SystemChoice,
                            m.Window.WindowSystem, m.Window.Glazed, m.Window.Bin1, m.Window.BatchNumber,
                            m.Window.SillLength),
            std::make_tuple(1200, 600, 12.5, 3, 2, 1, 8, 9, 700));
  EXPECT_EQ(std::make_tuple(m.Texts[0].str(), m.Texts[1].str(), m.Texts[2].str()), std::make_tuple("LEFT", "", "END"));
  const Ridge& ridge = s.Ridges.Nodes.front();
  EXPECT_EQ(test::RidgeFields(ridge), std::make_tuple(1, 0, 1000.0, 90.0, 2.0, -2.5));
  EXPECT_EQ(test::RafterFields(g.Rafters.Nodes.front()), std::make_tuple(1000.0, 90.0, 12.5, 5, 1));
  EXPECT_EQ(std::make_tuple(s.Answered, s.Selections[0], s.Selections[25], s.Numbers[0], s.Numbers[25]),
            std::make_tuple(1, 2, 3, 1200, 33));

  // Written as a new chain into an empty bay file, the records come out as
  // they were laid out.
  test::WriteWholeFile(Dir / BayDesignFileName, std::string(2 * DesignRecordSize, '\0'));
  int32_t first = 0;
  {
    LibraryFilesOpen open;
    ASSERT_TRUE(WriteNewStructureChain(DesignLibrary.Bays, DesignLibrary.Boxes, "BAY1", first));
  }
  EXPECT_EQ(first, 3);
  const std::string written = test::ReadWholeFile(Dir / BayDesignFileName);
  ASSERT_EQ(written.size(), fixture.size());
  for (std::size_t i = 0; i < fixture.size(); ++i)
    ASSERT_EQ(static_cast<uint8_t>(written[i]), fixture[i]) << "record " << i / DesignRecordSize + 1 << " byte "
                                                            << i % DesignRecordSize;
}

}  // namespace
}  // namespace kelvor

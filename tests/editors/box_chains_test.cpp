// The box chain, the file form of a window design in the three box files:
// the 145-byte record against a fixture written from the record's table,
// and chains written over old ones, read back and refused when damaged.
#include "model/box_chains.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/record_file.h"
#include "tests/editors/style_library_support.h"

namespace kelvor {
namespace {

using Bytes = std::vector<uint8_t>;

// A box record written by hand from the table: the chain's next record 7,
// the name "SASH  12", and every field a value of its own.
Bytes FixtureRecord() {
  Bytes b(145, 0);
  test::PutBytes(b, 0, {7, 0, 0, 0});
  test::PutBytes(b, 4, {8, 'S', 'A', 'S', 'H', ' ', ' ', '1', '2'});
  test::PutBytes(b, 17, {10, 0, 0, 0});          // left x 10
  test::PutBytes(b, 21, {20, 0, 0, 0});          // top y 20
  test::PutBytes(b, 25, {0xBA, 0x04, 0, 0});     // right x 1210
  test::PutBytes(b, 29, {0x28, 0x05, 0, 0});     // bottom y 1320
  test::PutBytes(b, 33, {1, 2, 1, 4});           // side kinds left, right, top, bottom
  test::PutBytes(b, 37, {1, 0, 1, 0});           // on the outline: left and top
  test::PutBytes(b, 41, {1, 0, 0, 0});           // on the frame: left
  test::PutBytes(b, 45, {1});                    // nesting level 1
  test::PutBytes(b, 46, {0});                    // no internal boxes
  test::PutBytes(b, 47, {3, 0});                 // option bits 1 and 2
  test::PutBytes(b, 49, {7, 0});                 // opener code 7
  test::PutBytes(b, 51, {5, 0});                 // sash extrusion 5
  test::PutBytes(b, 53, {1, 0, 9, 0, 1, 0, 9, 0});  // profiles left 1, right 9, top 1, bottom 9
  test::PutBytes(b, 61, {3, 0});                 // glass unit type 3
  test::PutBytes(b, 63, {2, 0});                 // set-up word 1: the bead finish 2
  test::PutBytes(b, 65, {4, 0});                 // the sash finish 4
  test::PutBytes(b, 67, {6, 0});                 // set-up word 2: the right profile's finish 6
  test::PutBytes(b, 69, {8, 0});                 // set-up word 3: the bottom profile's finish 8
  test::PutBytes(b, 71, {11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0});  // glass unit details 1-6
  test::PutBytes(b, 85, {20, 0, 0, 0});          // head y at the left 20
  test::PutBytes(b, 89, {0x40, 0x01, 0, 0});     // head y at the right 320
  test::PutBytes(b, 93, {0x96, 0, 0, 0});        // rake width 150
  test::PutBytes(b, 97, {1, 0, 1, 1});           // head falls to the right, raked, the byte after
  test::PutBytes(b, 109, {21, 0, 22, 0});        // furniture words 21 and 22
  return b;
}

WindowBox FixtureBox() {
  WindowBox box;
  box.LeftX = 10;
  box.TopY = 20;
  box.RightX = 1210;
  box.BottomY = 1320;
  box.SideKinds = SideBytes{1, 2, 1, 4};
  box.Outline = SideBytes{1, 0, 1, 0};
  box.Frame = SideBytes{1, 0, 0, 0};
  box.Level = 1;
  box.OptionBits = 3;
  box.OpenerCode = 7;
  box.SashProfile = 5;
  box.Profiles = SideWords{1, 9, 1, 9};  // top, bottom, left, right
  box.GlassUnit = 3;
  box.BeadFinish = 2;
  box.SashFinish = 4;
  box.RightProfileFinish = 6;
  box.BottomProfileFinish = 8;
  box.GlassUnitDetails = {11, 12, 13, 14, 15, 16};
  box.HeadYLeft = 20;
  box.HeadYRight = 320;
  box.RakeWidth = 150;
  box.FlatLeft = 1;
  box.Raked = 1;
  box.Glazed = 1;
  box.FurnitureNumber = 21;
  box.FurnitureFinish = 22;
  return box;
}

TEST(BoxRecord, IsWrittenAndReadFieldByFieldAsTheTableLaysItOut) {
  WindowBox box = FixtureBox();
  // What a box holds beyond the record is not stored.
  box.RakeAngle = 12;
  box.RakeCosine = 0.5;
  box.Marks[8] = 1;
  box.BoxNumber = 4;
  box.Hinges[0] = 6;
  box.GlassChoice = 9;
  box.Work.LeftX = 3;
  Bytes written(BoxRecordSize, 0xEE);  // what the record held before
  PutBoxRecord(written.data(), box, "SASH  12", 7);
  EXPECT_EQ(written, FixtureRecord());

  WindowBox read = GetBoxRecord(FixtureRecord().data());
  Bytes again(BoxRecordSize);
  PutBoxRecord(again.data(), read, "SASH  12", 7);
  EXPECT_EQ(again, FixtureRecord());
  // The rake values start at 1, 0, 0 and 0, and the fields the record does
  // not carry start cleared.
  EXPECT_EQ(read.RakeCosine, 1);
  EXPECT_EQ(read.RakeSine, 0);
  EXPECT_EQ(read.RakeSine2, 0);
  EXPECT_EQ(read.RakeAngle, 0);
  EXPECT_EQ(read.Marks[8], 0);
  EXPECT_EQ(read.BoxNumber, 0);
  EXPECT_EQ(read.Hinges[0], 0);
  EXPECT_EQ(read.GlassChoice, 0);
  EXPECT_EQ(read.Work.LeftX, 0);
  // A name is cut to 12 characters.
  PutBoxRecord(written.data(), box, "ABCDEFGHIJKLMNOP", 0);
  EXPECT_EQ(written[4], 12);
  EXPECT_EQ(std::string(written.begin() + 5, written.begin() + 17), "ABCDEFGHIJKL");
}

class BoxChainTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  std::unique_ptr<StyleFilesOpen> Open;
  platform::DosFile* F = nullptr;

  void SetUp() override {
    test::StartStyleLibrary(Dir);
    Open = std::make_unique<StyleFilesOpen>();
    F = &StyleLibrary.Boxes;
  }
  void TearDown() override { Open.reset(); }
  // The files opened again after a fatal error closed them.
  void Reopen() {
    Open.reset();
    Open = std::make_unique<StyleFilesOpen>();
    F = &StyleLibrary.Boxes;
  }

  int32_t Records() { return RecordCount(*F, BoxRecordSize); }
  int32_t Link(int32_t rec) {
    std::array<uint8_t, BoxRecordSize> b{};
    ReadRec(*F, rec, b.data(), BoxRecordSize);
    return GetI32(b.data());
  }
  std::vector<int32_t> Chain(int32_t first) {
    BoundedWalk walk;
    return FollowRecordChain(*F, first, BoxRecordSize, walk);
  }
  std::vector<int32_t> FreeList() {
    std::array<uint8_t, BoxRecordSize> space{};
    ReadRec(*F, SpaceRecord, space.data(), BoxRecordSize);
    return Chain(GetI32(space.data()));
  }
};

TEST_F(BoxChainTest, ANewChainTakesARecordPerBoxAndReadsBackInOrder) {
  BoxList design;
  test::LightsDesign(design, 3);
  int32_t first = 0;
  WriteBoxChain(*F, first, design, "3LIGHT");
  EXPECT_EQ(first, 3);
  EXPECT_EQ(Chain(first), (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(Link(5), 0);

  BoxList read;
  GetNewLink(read);  // what the list held before is freed
  ReadBoxChain(*F, first, read);
  EXPECT_EQ(test::StoredBoxes(read), test::StoredBoxes(design));

  // A design of one box is one record with link 0.
  test::LightsDesign(design, 1);
  first = 0;
  WriteBoxChain(*F, first, design, "FIXED");
  EXPECT_EQ(Chain(first), std::vector<int32_t>{6});
  EXPECT_EQ(Link(6), 0);
  // Nothing is read for a chain of 0.
  ReadBoxChain(*F, 0, read);
  EXPECT_TRUE(read.Nodes.empty());
}

TEST_F(BoxChainTest, AChainWrittenOverAnOldOneReusesItsRecordsAndFreesTheRest) {
  BoxList design;
  test::LightsDesign(design, 4);
  int32_t first = 0;
  WriteBoxChain(*F, first, design, "FOUR");
  ASSERT_EQ(Chain(first), (std::vector<int32_t>{3, 4, 5, 6}));

  // Fewer boxes: the first records are kept, the surplus freed.
  test::LightsDesign(design, 2);
  int32_t same = first;
  WriteBoxChain(*F, same, design, "FOUR");
  EXPECT_EQ(same, first);
  EXPECT_EQ(Chain(first), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(FreeList(), (std::vector<int32_t>{6, 5}));

  // More boxes: fresh records from the free list, then from the file's end.
  test::LightsDesign(design, 5);
  WriteBoxChain(*F, same, design, "FOUR");
  EXPECT_EQ(Chain(first), (std::vector<int32_t>{3, 4, 6, 5, 7}));
  EXPECT_TRUE(FreeList().empty());
  BoxList read;
  ReadBoxChain(*F, first, read);
  EXPECT_EQ(test::StoredBoxes(read), test::StoredBoxes(design));
}

// A freed record keeps its old bytes; a box record written there holds
// zeros wherever no field lies.
TEST_F(BoxChainTest, UnusedBytesOfAReusedRecordAreZeros) {
  std::vector<uint8_t> junk(BoxRecordSize, 0xA5);
  WriteRec(*F, 3, junk.data(), BoxRecordSize);
  FreeRecord(*F, 3, BoxRecordSize);
  BoxList design;
  test::LightsDesign(design, 1);
  int32_t first = 0;
  WriteBoxChain(*F, first, design, "FIXED");
  ASSERT_EQ(first, 3);
  std::array<uint8_t, BoxRecordSize> b{};
  ReadRec(*F, 3, b.data(), BoxRecordSize);
  for (int at : {83, 84, 101, 108, 113, 144}) EXPECT_EQ(b[at], 0) << at;
  for (int at = 10; at < 17; ++at) EXPECT_EQ(b[at], 0) << "after the name, " << at;
}

TEST_F(BoxChainTest, ARakedDesignHasItsRakeWorkedOutWhenRead) {
  BoxList design;
  test::RakedDesign(design, 0, 500, 0);
  int32_t first = 0;
  WriteBoxChain(*F, first, design, "RAKED");
  BoxList read;
  ReadBoxChain(*F, first, read);
  ASSERT_EQ(read.Nodes.size(), 1u);
  // A head falling 500 over the 1000 mm width: atan(0.5) from the level.
  const WindowBox& b = read.Nodes.front();
  EXPECT_NEAR(b.RakeAngle, 26.565, 0.001);
  EXPECT_NEAR(b.RakeCosine, 2 / std::sqrt(5.0), 1e-9);
  EXPECT_NEAR(b.RakeSine, 1 / std::sqrt(5.0), 1e-9);
  EXPECT_EQ(test::StoredBoxes(read), test::StoredBoxes(design));
}

TEST_F(BoxChainTest, AnEmptyListOrADamagedChainIsRefusedWithTheFileUnchanged) {
  BoxList design;
  test::LightsDesign(design, 3);
  int32_t first = 0;
  WriteBoxChain(*F, first, design, "3LIGHT");
  const std::string path = Dir / StyleBoxFileName;
  // Committed: a fatal error drops only what was written since the open.
  Reopen();

  BoxList empty;
  std::string before = test::ReadWholeFile(path);
  EXPECT_EQ(test::FatalLines([&] { WriteBoxChain(*F, first, empty, "3LIGHT"); }).first,
            "Empty box list in WriteBoxChain");
  EXPECT_EQ(test::ReadWholeFile(path), before);

  struct Damage {
    const char* What;
    int32_t Link;  // written into record 4, the chain's second
  };
  for (const Damage& d : {Damage{"a loop", 3}, Damage{"a record past the end", 40}, Damage{"the space record", 2},
                          Damage{"a negative record", -1}}) {
    SCOPED_TRACE(d.What);
    Reopen();
    std::array<uint8_t, 4> link{};
    PutI32(link.data(), d.Link);
    ASSERT_EQ(platform::WriteAt(*F, 3 * BoxRecordSize, link.data(), link.size()), 0);
    before = test::ReadWholeFile(path);
    BoxList read;
    EXPECT_EQ(test::FatalLines([&] { ReadBoxChain(*F, first, read); }),
              std::make_pair(std::string("Damaged box chain in ReadBoxChain"), path));
    Reopen();
    int32_t over = first;
    EXPECT_EQ(test::FatalLines([&] { WriteBoxChain(*F, over, design, "3LIGHT"); }).first,
              "Damaged box chain in WriteBoxChain");
    EXPECT_EQ(test::ReadWholeFile(path), before);
  }
}

}  // namespace
}  // namespace kelvor

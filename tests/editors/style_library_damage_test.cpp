// A damaged style library: every read stays within the files' records and
// ends in a clear fatal error naming what is damaged, never a crash or a
// hang, with the files as they were; the integrity walk says what is wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "editors/styles/style_records.h"
#include "foundation/byte_order.h"
#include "foundation/index_tree.h"
#include "model/box_chains.h"
#include "tests/editors/style_library_support.h"

namespace kelvor {
namespace {

class StyleLibraryDamageTest : public ::testing::Test {
 protected:
  test::TempDir Dir;
  WindowSpec Descriptor;

  // SASH1, a design of two boxes, with a price list and a style index
  // record for price-list number 1.
  void SetUp() override {
    test::StartStyleLibrary(Dir);
    Descriptor.SystemChoice = 1;
    BoxList design;
    test::LightsDesign(design, 2);
    ASSERT_TRUE(WriteStyle("SASH1", design));
    PriceGrid grid;
    grid.LastRow = 2;
    grid.LastColumn = 1;
    grid.Cells[1][0].Value = 600;
    grid.Cells[2][0].Value = 900;
    grid.Cells[0][1].Value = 1000;
    grid.Cells[1][1].Value = 250;
    grid.Cells[2][1].Value = 300;
    ASSERT_TRUE(WritePriceGrid("SASH1", grid, Descriptor));
    WriteStyleIndexRec("SASH1", Descriptor, StyleIndexRecord{});
    ASSERT_EQ(CheckStyleLibrary(), "");
  }
  void TearDown() override { StyleLibraryInit(); }

  struct Where {
    int32_t StyleNode = 0;     // SASH1 in tree 4
    int32_t FirstBox = 0;
    int32_t PriceNode = 0;     // SASH1 in tree 3
    int32_t PriceList = 0;     // the list's header
    int32_t IndexRecord = 0;   // the record of number 1
    int32_t IndexNumberNode = 0;
  };
  Where Find() {
    StyleFilesOpen open;
    Where w;
    w.StyleNode = StyleTree;
    bool multi = false;
    IndexSearch(StyleLibrary.Index, MakeStyleKey("SASH1"), w.StyleNode, w.FirstBox, multi);
    FindStyleSubKey("SASH1", 1, PriceListTree, w.PriceNode, w.PriceList);
    int32_t node = 0;
    FindStyleSubKey("SASH1", 1, StyleIndexTree, node, w.IndexRecord);
    w.IndexNumberNode = node;
    IndexSearch(StyleLibrary.Index, "1", w.IndexNumberNode, w.IndexRecord, multi);
    return w;
  }
  void Patch(const char* file, int size, int32_t rec, int offset, const std::vector<uint8_t>& bytes) {
    platform::DosFile f;
    ASSERT_EQ(platform::OpenFile(f, Dir / file, platform::FileMode::ReadWrite), 0);
    ASSERT_EQ(platform::WriteAt(f, int64_t{rec - 1} * size + offset, bytes.data(), bytes.size()), 0);
    platform::CloseFile(f);
  }
  static std::vector<uint8_t> Le32(int32_t v) {
    std::vector<uint8_t> b(4);
    PutI32(b.data(), v);
    return b;
  }
};

TEST_F(StyleLibraryDamageTest, DamageIsAClearFatalErrorWithTheFilesUnchanged) {
  const Where w = Find();
  struct Damage {
    const char* What;
    const char* File;
    int Size;
    int32_t Rec;
    int Offset;
    std::vector<uint8_t> Bytes;
    std::function<void()> Read;
    const char* Error;
    bool WalkFinds;  // the integrity walk sees this damage
  };
  BoxList list;
  PriceGrid grid;
  WindowSpec descriptor = Descriptor;
  StyleIndexRecord rec;
  auto readDesign = [&] { ReadStyleDesign("SASH1", list); };
  auto readGrid = [&] { ReadPriceGrid("SASH1", grid, descriptor); };
  // 3,000,000 = 0x2DC6C0: exponent 21 + 129 = 150, then the 21 bits after
  // the leading 1 (0x0DC6C0) at the top of the 39-bit mantissa: 0x0DC6C0 x
  // 2^18 = 0x371B000000.
  const std::vector<uint8_t> threeMillion = {0x96, 0, 0, 0, 0x1B, 0x37};
  const std::vector<Damage> damages = {
      {"the style's target past the box file", StyleIndexFileName, IndexNodeSize, w.StyleNode, 0, Le32(999),
       readDesign, "Damaged box chain in ReadBoxChain", true},
      {"a box chain that loops", StyleBoxFileName, BoxRecordSize, w.FirstBox + 1, 0, Le32(w.FirstBox), readDesign,
       "Damaged box chain in ReadBoxChain", true},
      {"a box chain into the space record", StyleBoxFileName, BoxRecordSize, w.FirstBox, 0, Le32(2), readDesign,
       "Damaged box chain in ReadBoxChain", true},
      {"a price list of 30 widths", PriceListFileName, PriceListRecordSize, w.PriceList, 42, {30, 0}, readGrid,
       "Damaged style library in ReadPriceGrid", true},
      {"a price list cut short", PriceListFileName, PriceListRecordSize, w.PriceList, 0, Le32(0), readGrid,
       "Damaged style library in ReadPriceGrid", true},
      {"a price-list style key with an empty subtree", StyleIndexFileName, IndexNodeSize, w.PriceNode, 0,
       Le32(0), [&] { PriceListExists("SASH1", Descriptor); }, "", true},
      {"a stored cell of three million", PriceListFileName, PriceListRecordSize, w.PriceList + 2, 30 + 6,
       threeMillion, readGrid, "Damaged style library in ReadPriceGrid", false},
      {"a price-list style key that heads no subtree", StyleIndexFileName, IndexNodeSize, w.PriceNode, 13, {0},
       [&] { PriceListExists("SASH1", Descriptor); }, "Damaged style library in FindStyleSubKey", true},
      {"a style index record past its file", StyleIndexFileName, IndexNodeSize, w.IndexNumberNode, 0, Le32(500),
       [&] { ReadStyleIndexRec("SASH1", Descriptor, rec); }, "Damaged style library in GetStyleIndexRec", true},
      {"an index node with a key of 13 characters", StyleIndexFileName, IndexNodeSize, w.StyleNode, 14, {13},
       [] { StyleExists("SASH1"); }, "Damaged index node in IndexSearch", true},
  };
  const std::string sound = test::LibraryBytes(Dir);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.What);
    test::StartStyleLibrary(Dir);  // a fresh library ...
    // ... rebuilt as it was, byte for byte, then damaged.
    std::string all = sound;
    for (const char* name : {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName}) {
      std::size_t bar = all.find('|');
      test::WriteWholeFile(Dir / name, all.substr(0, bar));
      all.erase(0, bar + 1);
    }
    Patch(d.File, d.Size, d.Rec, d.Offset, d.Bytes);
    const std::string damaged = test::LibraryBytes(Dir);
    if (*d.Error != 0) {
      EXPECT_EQ(test::FatalLines(d.Read).first, d.Error);
    } else {
      // A root of 0 under the key: the list is not there, and no read fails.
      d.Read();
    }
    EXPECT_EQ(test::LibraryBytes(Dir), damaged);
    EXPECT_EQ(CheckStyleLibrary().empty(), !d.WalkFinds) << CheckStyleLibrary();
  }
}

TEST_F(StyleLibraryDamageTest, TheWalkFindsLostRecordsAndStaleCategoryKeys) {
  const Where w = Find();
  // A box record freed nowhere and used by no design.
  {
    StyleFilesOpen open;
    NewClearedRecord(StyleLibrary.Boxes, BoxRecordSize);
  }
  EXPECT_EQ(CheckStyleLibrary(), "KVR2D.BOX record 5 is lost");
  // A category key whose target is not the style's design.
  test::StartStyleLibrary(Dir);
  BoxList design;
  test::LightsDesign(design, 1);
  ASSERT_TRUE(WriteStyle("A1", design));
  {
    StyleFilesOpen open;
    int32_t holder = NotRakedTree;
    IndexInsert(StyleLibrary.Index, w.FirstBox, MakeStyleKey("GONE"), holder);
  }
  EXPECT_EQ(CheckStyleLibrary(), "tree 7: \"GONE\" is no style of that design");
}

}  // namespace
}  // namespace kelvor

// The design library: designs of each kind saved, listed, loaded back and
// deleted, re-saves that reuse the room of the old chain, the edge cases of
// the chain's order, and the limits past which a design cannot be stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "model/design_records.h"
#include "tests/model/design_fixtures.h"

namespace kelvor {
namespace {

using DesignLibraryTest = test::DesignLibraryFixture;

std::vector<std::string> Names(const PickList& list) {
  std::vector<std::string> names;
  for (const PickListNode& n : list.Nodes) names.push_back(n.Name);
  return names;
}

TEST_F(DesignLibraryTest, EachKindIsSavedListedAndLoadedBackFieldForField) {
  const DesignKind kinds[] = {DesignKind::House, DesignKind::Conservatory, DesignKind::Bay};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    test::BuildDesign({}, k);
    ASSERT_EQ(SaveDesign(kinds[k], "SMITH 12", true), DesignSaveResult::Saved) << DesignLibrary.Fault;
    test::BuildDesign({.Sides = 3, .Segments = 2, .ModulesPerSide = 1, .Ridges = 0}, 10 + k);
    ASSERT_EQ(SaveDesign(kinds[k], "JONES", true), DesignSaveResult::Saved);
  }
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(DesignExists(kinds[k], "SMITH 12"));
    EXPECT_FALSE(DesignExists(kinds[k], "SMITH 1"));
    PickList list;
    ListDesigns(kinds[k], list, true);
    // The name's blank is no part of its key, and digit runs are keyed
    // right-aligned, so "SMITH 12" is keyed "SMITH  12"; the list shows the
    // key without its blanks and the type number.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"JONES", "SMITH12"}));
    EXPECT_EQ(list.Nodes.back().Value, 3 + k);
    EXPECT_EQ(list.Nodes.front().Value, 13 + k);
    EXPECT_EQ(list.Nodes.back().Text.value_or(""), "SMITH12");

    // The name as typed and the name as listed load the same design.
    for (const char* name : {"SMITH 12", "SMITH12"}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(LoadDesign(kinds[k], name)) << DesignLibrary.Fault;
      test::BuildDesign(Expected(), {}, k);
      test::ExpectSameStoredDesign(CurrentStructure(), Expected());
    }
    ASSERT_TRUE(LoadDesign(kinds[k], "JONES"));
    test::BuildDesign(Expected(), {.Sides = 3, .Segments = 2, .ModulesPerSide = 1, .Ridges = 0}, 10 + k);
    test::ExpectSameStoredDesign(CurrentStructure(), Expected());
  }
  test::ExpectSoundLibrary();
  // The designs of one kind are apart from those of the others.
  EXPECT_TRUE(DeleteDesign(DesignKind::Conservatory, "SMITH 12"));
  EXPECT_FALSE(ConsDesignExists("SMITH 12"));
  EXPECT_TRUE(HouseDesignExists("SMITH 12"));
  EXPECT_TRUE(BayDesignExists("SMITH 12"));
  test::ExpectSoundLibrary();
}

TEST_F(DesignLibraryTest, ALoadedDesignIsReadyForItsSetUp) {
  test::BuildDesign({.Sides = 3, .Segments = 3, .ModulesPerSide = 3, .RaftersPerSegment = 3}, 0);
  // Rafters stored out of position order come back sorted.
  std::swap(CurrentStructure().RoofSegments.Nodes.front().Rafters.Nodes.front().Position,
            CurrentStructure().RoofSegments.Nodes.front().Rafters.Nodes.back().Position);
  ASSERT_EQ(SaveBayDesign("BAY", true), DesignSaveResult::Saved);
  ASSERT_TRUE(LoadBayDesign("BAY"));
  const Structure& s = CurrentStructure();
  std::vector<double> positions;
  for (const Rafter& r : s.RoofSegments.Nodes.front().Rafters.Nodes) positions.push_back(r.Position);
  EXPECT_EQ(positions, (std::vector<double>{251, 501, 751}));
  // The rings are numbered, the outlines sized, a copy of the roof system
  // kept for a structure with a shape.
  EXPECT_EQ(s.PlanSides.Nodes.back().NextNumber, 1);
  EXPECT_EQ(s.PlanSides.Nodes.front().PreviousNumber, 3);
  EXPECT_EQ(s.PlanShape.SideCount, 3);
  EXPECT_EQ(s.RoofShape.SideCount, 3);
  EXPECT_NE(s.SavedRoofSystem, nullptr);
  // Side 1's modules are made as 101, 102 and 103, and 102 is blank: its
  // default window takes its descriptor's size. Module 1's window system is
  // decoded from its choice (1: system 1, glazed).
  const Module& blank = *SideModule(s.PlanSides.Nodes.front(), 2);
  EXPECT_EQ(blank.Blank, 1);
  ASSERT_EQ(blank.Boxes.Nodes.size(), 1u);
  const WindowBox& box = blank.Boxes.Nodes.front();
  EXPECT_EQ(std::make_tuple(box.LeftX, box.TopY, box.RightX, box.BottomY), std::make_tuple(0, 0, 702, 1902));
  const Module& windowed = *SideModule(s.PlanSides.Nodes.front(), 1);
  EXPECT_EQ(windowed.Blank, 0);
  EXPECT_EQ(windowed.Boxes.Nodes.size(), 2u);
  EXPECT_EQ(windowed.Window.WindowSystem, 1);
  EXPECT_EQ(windowed.Window.Glazed, 1);
  EXPECT_EQ(windowed.StyleIndex.Present, 0);  // the style library holds no such style
}

TEST_F(DesignLibraryTest, ANameNotStoredLoadsNothingAndLeavesTheStructure) {
  test::BuildDesign({.Sides = 2, .Segments = 1}, 4);
  EXPECT_FALSE(LoadHouseDesign("NOBODY"));
  EXPECT_EQ(DesignLibrary.Fault, "The design NOBODY was not found");
  test::BuildDesign(Expected(), {.Sides = 2, .Segments = 1}, 4);
  test::ExpectSameStoredDesign(CurrentStructure(), Expected());
  EXPECT_TRUE(DeleteHouseDesign("NOBODY"));
  EXPECT_FALSE(LockHouseDesign("NOBODY"));
}

TEST_F(DesignLibraryTest, AReSaveWithLessFreesTheTailAndAThirdSaveTakesNoNewRoom) {
  test::BuildDesign({.Sides = 6, .Segments = 6, .ModulesPerSide = 3, .Ridges = 3, .RaftersPerSegment = 4}, 0);
  ASSERT_EQ(SaveConsDesign("GROW", true), DesignSaveResult::Saved);
  test::ExpectSoundLibrary();
  test::BuildDesign({.Sides = 3, .Segments = 2, .ModulesPerSide = 1, .Ridges = 1, .RaftersPerSegment = 1}, 1);
  ASSERT_EQ(SaveConsDesign("GROW", false), DesignSaveResult::Saved);
  test::ExpectSoundLibrary();
  const int64_t designBytes = test::FileBytes(Dir, ConsDesignFileName);
  const int64_t boxBytes = test::FileBytes(Dir, DesignBoxFileName);
  for (int again = 0; again < 3; ++again) {
    ASSERT_EQ(SaveConsDesign("GROW", false), DesignSaveResult::Saved);
    test::ExpectSoundLibrary();
    EXPECT_EQ(test::FileBytes(Dir, ConsDesignFileName), designBytes);
    EXPECT_EQ(test::FileBytes(Dir, DesignBoxFileName), boxBytes);
  }
  ASSERT_TRUE(LoadConsDesign("GROW"));
  test::BuildDesign(Expected(), {.Sides = 3, .Segments = 2, .ModulesPerSide = 1, .Ridges = 1, .RaftersPerSegment = 1},
                    1);
  test::ExpectSameStoredDesign(CurrentStructure(), Expected());
  // Deleting it leaves every record on the free lists.
  EXPECT_TRUE(DeleteConsDesign("GROW"));
  test::ExpectSoundLibrary();
}

TEST_F(DesignLibraryTest, AReusedRecordKeepsNothingOfTheDesignBefore) {
  // The same small design stored in a fresh library, for its bytes.
  test::TempDir fresh;
  test::StartDesignLibraryUnits(fresh);
  test::BuildDesign({.Sides = 2, .Segments = 2, .ModulesPerSide = 1}, 2);
  ASSERT_EQ(SaveHouseDesign("B", true), DesignSaveResult::Saved);
  std::vector<DesignRecord> expected;
  {
    LibraryFilesOpen open;
    expected = test::StoredChain(DesignKind::House, "B").Bytes;
  }
  // Here it takes the records of a larger design, full of its own values.
  test::StartDesignLibraryUnits(Dir);
  test::BuildDesign({.Sides = 6, .Segments = 6, .ModulesPerSide = 3, .Ridges = 4, .RaftersPerSegment = 4}, 1);
  ASSERT_EQ(SaveHouseDesign("A", true), DesignSaveResult::Saved);
  ASSERT_TRUE(DeleteHouseDesign("A"));
  test::BuildDesign({.Sides = 2, .Segments = 2, .ModulesPerSide = 1}, 2);
  ASSERT_EQ(SaveHouseDesign("B", true), DesignSaveResult::Saved);
  LibraryFilesOpen open;
  DesignChainRecords found = test::StoredChain(DesignKind::House, "B");
  ASSERT_EQ(found.Bytes.size(), expected.size());
  EXPECT_GT(found.Records.front(), 3);  // a record of design A's
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Every byte but the record numbers: the link to the next record and a
    // module's first box record.
    for (DesignRecord* r : {&found.Bytes[i], &expected[i]}) {
      std::fill(r->begin(), r->begin() + 4, 0);
      if (DesignSerial(*r) == FirstModuleSerial)
        std::fill(r->begin() + ModuleFirstBoxAt, r->begin() + ModuleFirstBoxAt + 4, 0);
    }
    EXPECT_EQ(found.Bytes[i], expected[i]) << "record " << i + 1 << " of the chain";
  }
}

TEST_F(DesignLibraryTest, AModuleThatBecomesBlankGivesBackItsWindowsRecords) {
  test::BuildDesign({.Sides = 1, .Segments = 1, .ModulesPerSide = 1}, 0);
  ASSERT_EQ(SaveHouseDesign("W", true), DesignSaveResult::Saved);
  Module& m = *SideModule(CurrentStructure().PlanSides.Nodes.front(), 1);
  ASSERT_EQ(m.Blank, 0);
  m.Blank = 1;
  ASSERT_EQ(SaveHouseDesign("W", false), DesignSaveResult::Saved);
  test::ExpectSoundLibrary();
  // The module's record keeps 0 for its box chain; the box file holds only
  // free records.
  LibraryFilesOpen open;
  DesignChainRecords found = test::StoredChain(DesignKind::House, "W");
  EXPECT_EQ(ModuleFirstBox(found.Bytes[HeaderRecords + RecordsPerSide]), 0);
  EXPECT_TRUE(found.BoxRecords.empty());
}

TEST_F(DesignLibraryTest, TheChainEndsWhereTheStructureDoes) {
  // No modules, ridges, rafters or answers: the chain ends with the third
  // record of the last side.
  test::BuildDesign({.Sides = 2, .Segments = 2, .ModulesPerSide = 0, .Ridges = 0, .RaftersPerSegment = 0,
                     .Answers = false},
                    0);
  CurrentStructure().Answered = 0;
  ASSERT_EQ(SaveHouseDesign("BARE", true), DesignSaveResult::Saved);
  {
    LibraryFilesOpen open;
    DesignChainRecords found = test::StoredChain(DesignKind::House, "BARE");
    ASSERT_EQ(found.Bytes.size(), 10u);
    EXPECT_EQ(DesignSerial(found.Bytes.back()), 1005);
    EXPECT_EQ(DesignNext(found.Bytes.back()), 0);
  }
  // Answered with every variable 0 is still stored: the load knows to
  // replay the script.
  CurrentStructure().Answered = 1;
  ASSERT_EQ(SaveHouseDesign("BARE", false), DesignSaveResult::Saved);
  CurrentStructure().Answered = 0;
  ASSERT_TRUE(LoadHouseDesign("BARE"));
  EXPECT_EQ(CurrentStructure().Answered, 1);
}

TEST_F(DesignLibraryTest, SidesBeyondTheSegmentsStoreZerosAndTheSegmentCountComesBack) {
  test::BuildDesign({.Sides = 5, .Segments = 2, .ModulesPerSide = 1, .RaftersPerSegment = 1}, 0);
  ASSERT_EQ(SaveBayDesign("FEW", true), DesignSaveResult::Saved);
  ASSERT_TRUE(LoadBayDesign("FEW"));
  const Structure& s = CurrentStructure();
  EXPECT_EQ(s.SegmentCount, 2);
  EXPECT_EQ(s.RoofSegments.Nodes.size(), 2u);
  test::BuildDesign(Expected(), {.Sides = 5, .Segments = 2, .ModulesPerSide = 1, .RaftersPerSegment = 1}, 0);
  test::ExpectSameStoredDesign(s, Expected());
  LibraryFilesOpen open;
  DesignChainRecords found = test::StoredChain(DesignKind::Bay, "FEW");
  // Side 5's first record: the segment fields (not-a-facet at 31, the unit
  // type at 42, the segment length at 68) are 0.
  const DesignRecord& side5 = found.Bytes[HeaderRecords + 4 * RecordsPerSide];
  EXPECT_EQ(DesignSerial(side5), 1012);
  for (int at : {31, 42, 43, 68, 69, 70, 71, 72, 73, 81, 83}) EXPECT_EQ(side5[static_cast<std::size_t>(at)], 0) << at;
}

TEST_F(DesignLibraryTest, RaftersOfSegmentsOneAndThreeLeaveSegmentTwoEmpty) {
  test::BuildDesign({.Sides = 3, .Segments = 3, .ModulesPerSide = 0, .RaftersPerSegment = 2}, 0);
  FreeListNodes(std::next(CurrentStructure().RoofSegments.Nodes.begin())->Rafters);
  ASSERT_EQ(SaveConsDesign("GAP", true), DesignSaveResult::Saved);
  ASSERT_TRUE(LoadConsDesign("GAP"));
  std::vector<std::size_t> counts;
  for (const RoofSegment& g : CurrentStructure().RoofSegments.Nodes) counts.push_back(g.Rafters.Nodes.size());
  EXPECT_EQ(counts, (std::vector<std::size_t>{2, 0, 2}));
  EXPECT_EQ(CurrentStructure().RoofSegments.Nodes.back().Rafters.Nodes.front().Position, 253);
}

// What the structure lacks or has too much of, and what the save says.
struct TooLarge {
  const char* Name;
  test::DesignSize Size;
  void (*Change)(Structure& s);
  const char* Fault;
};

TEST_F(DesignLibraryTest, ADesignBeyondTheChainsRangesIsRefusedWithNothingWritten) {
  const TooLarge cases[] = {
      {"334 sides", {.Sides = 334, .Segments = 0, .ModulesPerSide = 0, .Ridges = 0, .RaftersPerSegment = 0}, nullptr,
       "The design cannot be stored: it has more than 333 sides"},
      {"334 modules", {.Sides = 16, .Segments = 0, .ModulesPerSide = 20, .Ridges = 0, .RaftersPerSegment = 0},
       [](Structure& s) {
         PlanSide& side = NewPlanSide(s.PlanSides);
         for (int n = 0; n < 14; ++n) side.Modules[static_cast<std::size_t>(n)] = std::make_unique<Module>();
         side.ModuleCount = 14;
         s.SideCount = 17;
       },
       "The design cannot be stored: it has more than 333 modules"},
      {"1001 ridges", {.Sides = 2, .Segments = 2, .ModulesPerSide = 0, .Ridges = 1001, .RaftersPerSegment = 0},
       nullptr, "The design cannot be stored: it has more than 1000 ridges"},
      {"2001 rafters", {.Sides = 3, .Segments = 3, .ModulesPerSide = 0, .Ridges = 0, .RaftersPerSegment = 667},
       nullptr, "The design cannot be stored: it has more than 2000 rafters"},
      {"a wrong side count", {.Sides = 3, .Segments = 3}, [](Structure& s) { s.SideCount = 4; },
       "The design cannot be stored: its side or segment count does not match its plan"},
  };
  test::BuildDesign({.Sides = 2, .Segments = 2, .ModulesPerSide = 1}, 0);
  ASSERT_EQ(SaveHouseDesign("KEEP", true), DesignSaveResult::Saved);
  const std::string before =
      test::ReadWholeFile(Dir / HouseDesignFileName) + test::ReadWholeFile(Dir / DesignBoxFileName);
  for (const TooLarge& c : cases) {
    SCOPED_TRACE(c.Name);
    test::BuildDesign(c.Size, 1);
    if (c.Change) c.Change(CurrentStructure());
    EXPECT_EQ(SaveHouseDesign("KEEP", false), DesignSaveResult::Refused);
    EXPECT_EQ(DesignLibrary.Fault, c.Fault);
    EXPECT_EQ(test::ReadWholeFile(Dir / HouseDesignFileName) + test::ReadWholeFile(Dir / DesignBoxFileName), before);
  }
  // The largest design the ranges hold is stored and read back.
  test::BuildDesign({.Sides = 333, .Segments = 333, .ModulesPerSide = 1, .Ridges = 1000, .RaftersPerSegment = 6}, 2);
  ASSERT_EQ(SaveHouseDesign("KEEP", false), DesignSaveResult::Saved) << DesignLibrary.Fault;
  ASSERT_TRUE(LoadHouseDesign("KEEP")) << DesignLibrary.Fault;
  EXPECT_EQ(CurrentStructure().SideCount, 333);
  EXPECT_EQ(CountListNodes(CurrentStructure().Ridges), 1000);
  test::ExpectSoundLibrary();
}

TEST_F(DesignLibraryTest, TheJobStoreKeepsItsDesignsInItsOwnFiles) {
  // The job store's files, empty, beside the library.
  for (const char* name : {"KVROP.NDX", "KVROP.DAT", "KVROP.LNK"})
    test::WriteWholeFile(Dir / name, std::string(27 * 2, '\0'));
  for (const char* name : {"KVROP.HSE", "KVROP.CON", "KVROP.BAY"})
    test::WriteWholeFile(Dir / name, std::string(300, '\0'));
  test::WriteWholeFile(Dir / "KVROP.BOX", std::string(290, '\0'));
  test::BuildDesign({}, 0);
  int32_t first = 0;
  {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, first, "ITEM"));
  }
  EXPECT_EQ(first, 3);
  const int64_t grown = test::FileBytes(Dir, "KVROP.CON");
  // A second save takes a new chain and frees the old one, so the third
  // takes the first's records again.
  for (int i = 0; i < 2; ++i) {
    OrderFilesOpen open;
    ASSERT_TRUE(WriteStructureChain(OrderFiles.Conservatories, OrderFiles.Boxes, first, "ITEM"));
  }
  EXPECT_NE(first, 0);
  EXPECT_EQ(test::FileBytes(Dir, "KVROP.CON"), 2 * grown - 2 * DesignRecordSize);
  ASSERT_TRUE(LoadJobCons(first)) << DesignLibrary.Fault;
  test::BuildDesign(Expected(), {}, 0);
  test::ExpectSameStoredDesign(CurrentStructure(), Expected());
  EXPECT_FALSE(LoadJobBay(3));
  EXPECT_EQ(DesignLibrary.Fault, "The stored design is damaged: its records loop or leave the file at record 3");
}

}  // namespace
}  // namespace kelvor

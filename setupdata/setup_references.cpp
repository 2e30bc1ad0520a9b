/*
 * Finds and renumbers the references that setup records hold to one another by number.
 * ReferenceTable states which fields of each kind of record name which list, and WalkReferences
 * takes one target list through those fields and the item links, handing each number in use to a
 * callback that may change it. FindSetupUsers collects matches, while the renumbering functions
 * shift numbers in place. All of them work on the shared SetupTables, where SetupListOf finds a
 * list's table and names. A renumbering must run once for each removal or insertion, since a
 * second run would shift the same numbers again.
 */
#include "setupdata/setup_references.h"

#include <initializer_list>

#include "foundation/text_convert.h"
#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

using L = SetupList;

// A run of reference fields in a record: Count fields of Bytes bytes each
// from Offset, all naming Target; the run itself repeated Sets times, Stride
// bytes apart. A choice names record n as 2n - 1 or 2n. A field is not in use
// while the flag at UnusedWhenSet is set (a single profile's members).
struct ReferenceRun {
  // Counted from the start of the record image, as the field accessors expect. Bell-end rows are
  // first given relative to their row and moved by ReferenceTable.
  int Offset;
  // VisitField reads a width of 1 as an unsigned byte and any other width as a signed 16-bit
  // field.
  int Bytes;
  int Count;
  SetupList Target;
  bool Choice = false;
  int Sets = 1;
  int Stride = 0;
  // Offset of the flag byte, with -1 for a run that is always in use; 0 would count as a real
  // offset, hence the negative mark.
  int UnusedWhenSet = -1;
};

// The members not given keep their defaults: no choice, one set, no flag.
ReferenceRun Words(int offset, int count, SetupList target) { return {offset, Int16Bytes, count, target}; }
ReferenceRun Word(int offset, SetupList target) { return Words(offset, 1, target); }
ReferenceRun Bytes(int offset, int count, SetupList target) { return {offset, 1, count, target}; }
ReferenceRun Choices(int offset, int count, SetupList target) { return {offset, Int16Bytes, count, target, true}; }
// Takes the run by value, so the caller's run is left alone and the changed copy is returned.
ReferenceRun Repeated(ReferenceRun run, int sets, int stride) {
  run.Sets = sets;
  run.Stride = stride;
  return run;
}

// Runs are visited in the order they are listed, which fixes the order of the references
// FindSetupUsers returns within a record.
struct HolderRuns {
  SetupList Holder;
  std::vector<ReferenceRun> Runs;
};

// The numbered references of each kind of record, in record order.
const std::vector<HolderRuns>& ReferenceTable() {
  // Built once on first use and kept until the program ends, so RunsOf can hand out references
  // into it.
  static const std::vector<HolderRuns> table = [] {
    // Turns offsets within one row into offsets within the record: adding Rows reaches the first
    // row, and Repeated then steps through RowCount rows, RowBytes apart. One run thus covers the
    // same fields in every row.
    auto row = [](ReferenceRun run) {
      run.Offset += BellEndRec::Rows;
      return Repeated(run, BellEndRec::RowCount, BellEndRec::RowBytes);
    };
    // Four fields by which an extrusion names other extrusions. While SingleFlag is set they are
    // skipped in searches and in renumbering alike, so whatever they hold stays as it is.
    ReferenceRun members = Words(ExtrusionRec::Component1, 4, L::Extrusions);
    members.UnusedWhenSet = ExtrusionRec::SingleFlag;
    // The walk knows a numbered field only through its row here, so a new reference field must be
    // added or renumbering will pass it by. The unit types show the nesting: each of the two sets
    // has glass types at 0 and 2, patterns at 4 and 6, a style at 8 and a spacer at 10, and
    // Repeated carries each run over to the second set.
    return std::vector<HolderRuns>{
        {L::StockItems,
         {Word(StockItemRec::SetupBy, L::SetupBy), Word(StockItemRec::AnalysisCode, L::AnalysisCodes),
          Word(StockItemRec::DiscountCode, L::DiscountCodes), Word(StockItemRec::ItemFinish, L::Finishes),
          Word(StockItemRec::Supplier, L::Suppliers)}},
        {L::Beads, {Word(BeadRec::Finish, L::Finishes)}},
        {L::Extrusions,
         {members, Word(ExtrusionRec::Finish, L::Finishes), Words(ExtrusionRec::Reinforcing2, 2, L::Reinforcing)}},
        {L::Furniture, {Word(FurnitureRec::LockType, L::LockTypes), Word(FurnitureRec::ItemFinish, L::Finishes)}},
        {L::Hinges, {Word(HingeRec::ItemFinish, L::Finishes), Word(HingeRec::LockType, L::LockTypes)}},
        {L::Openers,
         {Words(OpenerRec::SashGasket1, 2, L::Gaskets), Words(OpenerRec::SashBead1, 8, L::Beads),
          Words(OpenerRec::SashGasket3, 2, L::Gaskets), Word(OpenerRec::SashExt, L::Extrusions),
          Word(OpenerRec::LockType, L::LockTypes), Word(OpenerRec::Furniture, L::Furniture),
          Words(OpenerRec::Hinge1, 6, L::Hinges)}},
        {L::Sills, {Word(SillRec::Finish, L::Finishes), Word(SillRec::Reinforcing, L::Reinforcing)}},
        {L::UnitTypes,
         {Repeated(Words(UnitTypeRec::Set1, 2, L::GlassTypes), 2, UnitTypeRec::Set2 - UnitTypeRec::Set1),
          Repeated(Words(UnitTypeRec::Set1 + 4, 2, L::GlassPatterns), 2, UnitTypeRec::Set2 - UnitTypeRec::Set1),
          Repeated(Word(UnitTypeRec::Set1 + 8, L::GlassStyles), 2, UnitTypeRec::Set2 - UnitTypeRec::Set1),
          Repeated(Word(UnitTypeRec::Set1 + 10, L::Spacers), 2, UnitTypeRec::Set2 - UnitTypeRec::Set1)}},
        {L::GlassStyles, {Word(GlassStyleRec::PanelPattern, L::Panels)}},
        {L::GlassPriceLists,
         {Word(GlassPriceListRec::PanelPattern, L::Panels), Word(GlassPriceListRec::GlassSupplier, L::Suppliers)}},
        {L::Packers, {Word(PackerRec::Reinforcing, L::Reinforcing)}},
        {L::BayPoles, {Words(BayPoleRec::Pivot1, 2, L::Pivots), Word(BayPoleRec::PoleReinforcing, L::Reinforcing)}},
        {L::ConnectingPieces, {Word(ConnectingPieceRec::Reinforcing, L::Reinforcing)}},
        {L::FurnTypes, {Word(FurnTypeRec::Finish, L::Finishes), Word(FurnTypeRec::LockType, L::LockTypes)}},
        // Each row: the hips and rafters of both sides, pivots A and B, then
        // the pivots among the row's top-cutting lines.
        {L::BellEnds,
         {row(Bytes(BellEndRow::Hips, 2, L::Hips)), row(Bytes(BellEndRow::Rafters, 14, L::Rafters)),
          row(Bytes(BellEndRow::PivotA, 2, L::Pivots)), row(Bytes(BellEndRow::K(1), 2, L::Pivots)),
          row(Bytes(BellEndRow::K(4), 1, L::Pivots)), row(Bytes(BellEndRow::K(6), 2, L::Pivots)),
          row(Bytes(BellEndRow::K(10), 1, L::Pivots)), row(Bytes(BellEndRow::K(12), 1, L::Pivots)),
          row(Bytes(BellEndRow::K(14), 2, L::Pivots)), row(Bytes(BellEndRow::K(18), 1, L::Pivots))}},
        {L::RidgeWallPlates,
         {Words(RidgeWallPlateRec::BellEnds, 2, L::BellEnds), Words(RidgeWallPlateRec::Pivots, 16, L::Pivots),
          Word(RidgeWallPlateRec::Bead, L::Beads), Words(RidgeWallPlateRec::Gaskets, 2, L::Gaskets)}},
        {L::Valleys, {Words(ValleyRec::Pivots3And4, 2, L::Pivots), Words(ValleyRec::Pivots2And1, 2, L::Pivots)}},
        {L::Hips,
         {Words(HipRec::Pivots3And4, 2, L::Pivots), Words(HipRec::Pivots2And1, 2, L::Pivots),
          Words(HipRec::Beads, 2, L::Beads), Words(HipRec::Gaskets, 2, L::Gaskets)}},
        {L::Rafters, {Words(RafterRec::Beads, 2, L::Beads), Words(RafterRec::Gaskets, 2, L::Gaskets)}},
        {L::EavesBeams, {Word(EavesBeamRec::Pivot, L::Pivots)}},
        {L::RoofLights,
         {Repeated(Word(RoofLightRec::GlazingSets, L::Beads), 6, RoofLightRec::GlazingSetBytes),
          Repeated(Words(RoofLightRec::GlazingSets + Int16Bytes, 2, L::Gaskets), 6, RoofLightRec::GlazingSetBytes)}},
        {L::GutterCorners, {Words(GutterCornerRec::Pivots, 2, L::Pivots)}},
        {L::RoofSystems,
         {Word(RoofSystemRec::PrepTimes, L::PrepTimes), Word(RoofSystemRec::UnitType, L::UnitTypes),
          Word(RoofSystemRec::GlassType, L::GlassTypes), Word(RoofSystemRec::Finish, L::Finishes),
          Word(RoofSystemRec::RidgeRWP, L::RidgeWallPlates), Words(RoofSystemRec::RidgeRafterA, 22, L::Rafters),
          Word(RoofSystemRec::WallPlateRWP, L::RidgeWallPlates),
          Words(RoofSystemRec::WallPlateRafterA, 22, L::Rafters), Word(RoofSystemRec::BellEnd, L::BellEnds),
          Words(RoofSystemRec::Hips, 2, L::Hips), Words(RoofSystemRec::SplayRafters, 14, L::Rafters),
          Words(RoofSystemRec::ValleyPivots, 3, L::Pivots), Word(RoofSystemRec::Valley, L::Valleys),
          Word(RoofSystemRec::Pivot, L::Pivots), Word(RoofSystemRec::FlatRoof, L::FlatRoofs),
          Words(RoofSystemRec::RoofLights, 2, L::RoofLights), Words(RoofSystemRec::EavesBeam, 2, L::EavesBeams),
          Word(RoofSystemRec::DentilRail, L::DentilRails), Word(RoofSystemRec::GutterCorner, L::GutterCorners),
          Word(RoofSystemRec::Gutter, L::Gutters), Words(RoofSystemRec::DownPipes, 2, L::DownPipes)}},
        {L::ConsSystems,
         {Words(ConsSystemRec::SidePrepItem, 3, L::PrepTimes), Choices(ConsSystemRec::RoofSystemChoice, 1, L::RoofSystems),
          Choices(ConsSystemRec::WindowGroups, ConsSystemRec::GroupRows * ConsSystemRec::GroupSlots, L::PLSystems),
          Words(ConsSystemRec::Packers, ConsSystemRec::PackerCount, L::Packers), Word(ConsSystemRec::SillNo, L::Sills),
          Word(ConsSystemRec::ConnectingPieceNo, L::ConnectingPieces), Words(ConsSystemRec::BayPoleB, 2, L::BayPoles)}},
        {L::PLSystems,
         {Words(PLSystemRec::FrameExt1, PLSystemRec::ProfileCount, L::Extrusions),
          Word(PLSystemRec::PrepList, L::PrepTimes), Word(PLSystemRec::HingeGroup, L::Hinges),
          Words(PLSystemRec::SashDescriptions, PLSystemRec::SashDescriptionCount, L::Openers),
          Words(PLSystemRec::LargeUnitType, 2, L::UnitTypes), Words(PLSystemRec::LargeGlassType, 2, L::GlassTypes),
          Words(PLSystemRec::DefaultSill, 2, L::Sills), Words(PLSystemRec::SideKind4Ext, 2, L::Extrusions),
          Words(PLSystemRec::Gasket1, 2, L::Gaskets), Words(PLSystemRec::Bead1, PLSystemRec::BeadCount * 2, L::Beads),
          Word(PLSystemRec::ProfileChainHead, L::Extrusions)}},
    };
  }();
  return table;
}

// The number a stored value names: a choice 2n - 1 or 2n names n.
int32_t Named(int32_t value, bool choice) { return choice ? (value + 1) / 2 : value; }

// What one reference is to the walk: the list it names and the number it
// holds, which the visit may change.
using Visit = void (*)(SetupReference& ref, void* context);

// One walk serves one target list. Context points to a local of the caller, which works because
// WalkReferences makes its calls to the visitor before it returns and keeps no pointer.
struct Walk {
  SetupList Target;
  Visit Visitor;
  void* Context;
};

// Visits the number at Offset; writes it back when the visit changed it.
void VisitField(const Walk& walk, SetupRecord& rec, SetupList holder, int32_t record, const ReferenceRun& run,
                int offset) {
  int32_t value = run.Bytes == 1 ? GetByteField(rec, offset) : GetInt16Field(rec, offset);
  // 0 means no reference, and a negative 16-bit value is passed over as well, so the visitor gets
  // numbers from 1 up.
  if (value <= 0) return;
  SetupReference ref{holder, record, walk.Target, Named(value, run.Choice)};
  int32_t before = ref.Number;
  walk.Visitor(ref, walk.Context);
  // A visit that only looks, as in FindSetupUsers, leaves the bytes of the record untouched.
  if (ref.Number == before) return;
  // A choice moves by two for each record, which keeps its glazed or un-glazed half: 6 names
  // record 3, and when that becomes record 2 the stored value is 6 + 2 * (2 - 3) = 4. In the same
  // way 5 becomes 3.
  int32_t stored = run.Choice ? value + 2 * (ref.Number - before) : ref.Number;
  if (run.Bytes == 1) {
    SetByteField(rec, offset, stored);
  } else {
    SetInt16Field(rec, offset, stored);
  }
}

void VisitRuns(const Walk& walk, SetupRecord& rec, SetupList holder, int32_t record,
               const std::vector<ReferenceRun>& runs) {
  for (const ReferenceRun& run : runs) {
    if (run.Target != walk.Target) continue;
    // The sign is tested first because GetFlagField treats a negative offset as fatal.
    if (run.UnusedWhenSet >= 0 && GetFlagField(rec, run.UnusedWhenSet)) continue;
    // Sets are the outer step and fields the inner one: Offset 10, Bytes 2, Count 2, Sets 2 and
    // Stride 20 visit the offsets 10, 12, 30 and 32.
    for (int set = 0; set < run.Sets; ++set)
      for (int k = 0; k < run.Count; ++k) VisitField(walk, rec, holder, record, run, run.Offset + set * run.Stride + k * run.Bytes);
  }
}

// Where the item links being visited are: the record, and the price line
// of a glass price list (from 1; 0 for any other record).
struct LinksPlace {
  // These three values go into each reference made from an item link, so that a search result
  // leads back to the price line as well as to the record.
  SetupList Holder;
  int32_t Record;
  int32_t Line;
};

// A byte number of an item link (a finish or an end pivot).
void VisitLinkByte(const Walk& walk, uint8_t& value, const LinksPlace& at) {
  // 0 stands for no finish or pivot and must stay 0 when other numbers shift.
  if (value == 0) return;
  SetupReference ref{at.Holder, at.Record, walk.Target, value, at.Line};
  walk.Visitor(ref, walk.Context);
  // Stored without a comparison; when the visitor leaves the number alone, the same value goes
  // back.
  value = static_cast<uint8_t>(ref.Number);
}

// The stock item or group a link names: n for stock item n, -n for group n.
void VisitLinkElement(const Walk& walk, int16_t& element, const LinksPlace& at) {
  bool group = element < 0;
  // A link is passed over when its kind is not the one sought: element -3 is seen only in a walk
  // for stock groups, element 3 only in one for stock items, and 0 in neither.
  if (element == 0 || group != (walk.Target == L::StockGroups)) return;
  SetupReference ref{at.Holder, at.Record, walk.Target, group ? -element : element, at.Line};
  walk.Visitor(ref, walk.Context);
  // The visitor works on positive numbers, so the sign of a group is put back: -3 is visited as 3,
  // and once group 2 has been removed it comes back as 2 and is stored as -2.
  element = static_cast<int16_t>(group ? -ref.Number : ref.Number);
}

// Item links hold numbers of four lists only: stock items, stock groups, finishes and pivots. For
// any other target nothing is visited. The links are taken by reference, since a changed number
// has to reach the stored record.
void VisitLinks(const Walk& walk, SetupRecord& rec, const LinksPlace& at) {
  for (ItemLinkList& list : rec.Lists)
    for (ItemLink& link : list.Links) {
      if (walk.Target == L::StockItems || walk.Target == L::StockGroups) {
        VisitLinkElement(walk, link.Element, at);
      } else if (walk.Target == L::Finishes) {
        for (uint8_t& finish : link.Finishes) VisitLinkByte(walk, finish, at);
      } else if (walk.Target == L::Pivots) {
        // The two ends are visited one by one, so a link with the same pivot at both ends gives
        // two references.
        VisitLinkByte(walk, link.Pivot1, at);
        VisitLinkByte(walk, link.Pivot2, at);
      }
    }
}

const std::vector<ReferenceRun>& RunsOf(SetupList holder) {
  // Static because the function returns a reference, and the empty list has to outlive the call.
  static const std::vector<ReferenceRun> none;
  for (const HolderRuns& h : ReferenceTable())
    if (h.Holder == holder) return h.Runs;
  return none;
}

// Every holder's records in list order, the glass price lists with their
// price lines.
void WalkReferences(const Walk& walk) {
  // Relies on SetupList running from 0 to Panels without gaps, with Panels last; a list added
  // after Panels would not be walked until SetupListCount follows it.
  for (int k = 0; k < SetupListCount; ++k) {
    SetupList holder = static_cast<SetupList>(k);
    const std::vector<ReferenceRun>& runs = RunsOf(holder);
    // Glass price lists are held as rows of their own type, for which SetupListOf gives no table,
    // so they are walked here: the numbered fields come from the row's record, the item links from
    // its price lines.
    if (holder == L::GlassPriceLists) {
      int32_t record = 0;
      for (GlassPriceRow& row : SetupTables.GlassPriceLists) {
        ++record;
        VisitRuns(walk, row.Row, holder, record, runs);
        int32_t line = 0;
        // Lines count from 1 afresh in each row, which keeps 0 free to mark a reference in the
        // row's own fields.
        for (SetupRecord& band : row.Lines) VisitLinks(walk, band, {holder, record, ++line});
      }
      continue;
    }
    SetupTable<SetupRecord>* table = SetupListOf(holder).Table;
    // A list that consists of names alone has no records and so holds no references; it can still
    // be the target of a walk.
    if (!table) continue;
    for (int32_t n = 1; n <= CountTableRecords(*table); ++n) {
      SetupRecord& rec = *TableRecord(*table, n);
      VisitRuns(walk, rec, holder, n, runs);
      VisitLinks(walk, rec, {holder, n, 0});
    }
  }
}

}  // namespace

// The entry points into the shared SetupTables, so a change made through it changes the setup
// itself. Stock items and stock groups have a table but no name list, and SetupRecordName uses
// their table without testing it for null, so it must stay set for both.
SetupListEntry SetupListOf(SetupList list) {
  SetupTablesState& t = SetupTables;
  SetupNameLists& n = t.Names;
  // There is no default case, so a compiler that warns about unhandled enum values can point to a
  // list added to SetupList but not here.
  switch (list) {
    case L::Suppliers: return {&t.Suppliers, &n.Suppliers, &SupplierLayout, true};
    case L::StockItems: return {&t.StockItems, nullptr, &StockItemLayout, false};
    case L::StockGroups: return {&t.StockGroups, nullptr, &StockGroupLayout, false};
    case L::DiscountCodes: return {&t.DiscountCodes, &n.DiscountCodes, &DiscountCodeLayout, false};
    case L::AnalysisCodes: return {nullptr, &n.AnalysisCodes, nullptr, false};
    case L::SetupBy: return {nullptr, &n.SetupBy, nullptr, false};
    case L::Beads: return {&t.Beads, &n.Beads, &BeadLayout, false};
    case L::Gaskets: return {&t.Gaskets, &n.Gaskets, &GasketLayout, false};
    case L::Reinforcing: return {&t.Reinforcing, &n.Reinforcing, &ReinforcingLayout, false};
    case L::Extrusions: return {&t.Extrusions, &n.Extrusions, &ExtrusionLayout, true};
    case L::Furniture: return {&t.Furniture, &n.Furniture, &FurnitureLayout, false};
    case L::Hinges: return {&t.Hinges, &n.Hinges, &HingeLayout, false};
    case L::Openers: return {&t.Openers, &n.Openers, &OpenerLayout, false};
    case L::Sills: return {&t.Sills, &n.Sills, &SillLayout, true};
    case L::GlassTypes: return {nullptr, &n.GlassTypes, nullptr, true};
    case L::GlassPatterns: return {nullptr, &n.GlassPatterns, nullptr, true};
    case L::Spacers: return {&t.Spacers, &n.Spacers, &SpacerLayout, true};
    case L::UnitTypes: return {&t.UnitTypes, &n.UnitTypes, &UnitTypeLayout, true};
    case L::GlassStyles: return {&t.GlassStyles, &n.GlassStyles, &GlassStyleLayout, true};
    // Gives only the layout; code that needs the rows has to test for this list and go to
    // SetupTables.GlassPriceLists, as the walk and the two functions below do.
    case L::GlassPriceLists: return {nullptr, nullptr, &GlassPriceListLayout, false};
    case L::Bricks: return {&t.Bricks, &n.Bricks, &BrickLayout, true};
    case L::Packers: return {&t.Packers, &n.Packers, &PackerLayout, true};
    case L::Pivots: return {&t.Pivots, &n.Pivots, &PivotLayout, false};
    case L::BayPoles: return {&t.BayPoles, &n.BayPoles, &BayPoleLayout, true};
    case L::ConnectingPieces: return {&t.ConnectingPieces, &n.ConnectingPieces, &ConnectingPieceLayout, true};
    case L::Finishes: return {&t.Finishes, &n.Finishes, &FinishLayout, true};
    case L::LockTypes: return {nullptr, &n.LockTypes, nullptr, true};
    case L::FurnTypes: return {&t.FurnTypes, &n.FurnTypes, &FurnTypeLayout, true};
    case L::PrepTimes: return {&t.PrepTimes, &n.PrepTimes, &PrepTimesLayout, false};
    case L::BellEnds: return {&t.BellEnds, &n.BellEnds, &BellEndLayout, true};
    case L::RidgeWallPlates: return {&t.RidgeWallPlates, &n.RidgeWallPlates, &RidgeWallPlateLayout, false};
    case L::Valleys: return {&t.Valleys, &n.Valleys, &ValleyLayout, false};
    case L::Hips: return {&t.Hips, &n.Hips, &HipLayout, false};
    case L::Rafters: return {&t.Rafters, &n.Rafters, &RafterLayout, false};
    case L::EavesBeams: return {&t.EavesBeams, &n.EavesBeams, &EavesBeamLayout, false};
    case L::DentilRails: return {&t.DentilRails, &n.DentilRails, &DentilRailLayout, false};
    case L::RoofLights: return {&t.RoofLights, &n.RoofLights, &RoofLightLayout, false};
    case L::Gutters: return {&t.Gutters, &n.Gutters, &GutterLayout, false};
    case L::GutterCorners: return {&t.GutterCorners, &n.GutterCorners, &GutterCornerLayout, false};
    case L::DownPipes: return {&t.DownPipes, &n.DownPipes, &DownPipeLayout, false};
    case L::FlatRoofs: return {&t.FlatRoofs, &n.FlatRoofs, &FlatRoofLayout, false};
    case L::RoofSystems: return {&t.RoofSystems, &n.RoofSystems, &RoofSystemLayout, true};
    case L::ConsSystems: return {&t.ConsSystems, &n.ConsSystems, &ConsSystemLayout, true};
    case L::PLSystems: return {&t.PLSystems, &n.PLSystems, &PLSystemLayout, true};
    case L::Panels: return {nullptr, &n.Panels, nullptr, true};
  }
  // Reached only for a value outside the enum. With every pointer null, such a list counts 0
  // records and its names come out empty.
  return {};
}

int32_t CountSetupRecords(SetupList list) {
  if (list == L::GlassPriceLists) return static_cast<int32_t>(SetupTables.GlassPriceLists.size());
  SetupListEntry entry = SetupListOf(list);
  // A table decides the count where there is one; the nodes of the name list are counted only for
  // lists without a table.
  if (entry.Table) return CountTableRecords(*entry.Table);
  return entry.Names ? CountListNodes(*entry.Names) : 0;
}

std::string SetupRecordName(SetupList list, int32_t n) {
  if (list == L::StockItems || list == L::StockGroups) {
    const SetupRecord* rec = TableRecord(*SetupListOf(list).Table, n);
    // A number without a record gives an empty name, not a fault.
    if (!rec) return "";
    return TrimBoth(GetTextField(*rec, list == L::StockItems ? StockItemRec::StockCode : StockGroupRec::GroupName));
  }
  if (list == L::GlassPriceLists) {
    int32_t unitType = 0, glassType = 0;
    // The name of a glass price list is worked out from its position. Records count from 1 but the
    // index from 0, so record 1 is split as index 0.
    SplitGlassPLSIndex(n - 1, unitType, glassType);
    std::string name = TrimBoth(PickItemName(SetupTables.Names.UnitTypes, unitType, ""));
    // A glass type of 0 adds nothing, leaving just the name of the unit type.
    if (glassType > 0) name += " " + TrimBoth(PickItemName(SetupTables.Names.GlassTypes, glassType, ""));
    return name;
  }
  SetupListEntry entry = SetupListOf(list);
  if (!entry.Names) return "";
  return TrimBoth(entry.NamedByText ? PickItemText(*entry.Names, n, "") : PickItemName(*entry.Names, n, ""));
}

std::vector<SetupReference> FindSetupUsers(SetupList target, int32_t n) {
  // Carries the search state through the context pointer, because a Visit is a plain function
  // pointer and a lambda that captures cannot become one.
  struct Search {
    int32_t Number;
    std::vector<SetupReference> Found;
  } search{n, {}};
  Walk walk{target,
            [](SetupReference& ref, void* context) {
              Search& s = *static_cast<Search*>(context);
              // Each matching field adds its own entry, so a record that names n in two fields is
              // listed twice.
              if (ref.Number == s.Number) s.Found.push_back(ref);
            },
            &search};
  WalkReferences(walk);
  return search.Found;
}

namespace {

// Every reference to record From or a later one moves by By.
void ShiftReferences(SetupList target, int32_t from, int32_t by) {
  struct Shift {
    int32_t From, By;
  } shift{from, by};
  Walk walk{target,
            [](SetupReference& ref, void* context) {
              const Shift& s = *static_cast<Shift*>(context);
              // Numbers below From are left as they are, and the walk writes a field back only
              // where this changes it or, in item links, stores the same value again.
              if (ref.Number >= s.From) ref.Number += s.By;
            },
            &shift};
  WalkReferences(walk);
}

}  // namespace

// Starts at n + 1: after record 3 is removed, 4 becomes 3 and 7 becomes 6. A reference to 3 itself
// stays 3 and would then name the record that moved down into its place, so users have to be
// looked for with FindSetupUsers before the removal. With n from 1 up, no reference is shifted to
// 0, which would mean none.
void RenumberSetupReferences(SetupList target, int32_t n) { ShiftReferences(target, n + 1, -1); }

// Starts at n itself, because the record that was n now stands at n + 1: after an insertion at 3,
// a 2 stays, 3 becomes 4 and 4 becomes 5.
void RenumberForInsert(SetupList target, int32_t n) { ShiftReferences(target, n, 1); }

void RecountSetupTables() {
  SetupTablesState& t = SetupTables;
  t.StockItemCount = CountTableRecords(t.StockItems);
  t.StockGroupCount = CountTableRecords(t.StockGroups);
  t.DiscountCodeCount = CountTableRecords(t.DiscountCodes);
  // Analysis codes exist only as names, so their nodes are counted. The totals are resized only
  // when that number differs from the stored count, so changes to other lists do not cause a
  // resize.
  if (CountListNodes(t.Names.AnalysisCodes) != t.AnalysisCodeCount)
    SizeAnalysisTotals(CountListNodes(t.Names.AnalysisCodes), "Out of memory in GetNewLink");
  t.ReinforcingCount = CountTableRecords(t.Reinforcing);
  t.PLSystemCount = CountTableRecords(t.PLSystems);
  // Taken from the name list, unlike the counts above that come from a table, so the unit type
  // names must be up to date before this call.
  t.UnitTypeCount = CountListNodes(t.Names.UnitTypes);
}

}  // namespace kelvor

/*
 * Answers questions about the design by joining numbers held in the current structure, a window
 * descriptor or a box to records of the setup tables. The small record getters and finish helpers
 * at the top serve the public lookups below, which test for a missing record before reading a
 * field. The finish lookups share one order: the record's own finish first, then the first member
 * of a finish group, and for profiles the member profiles. The script functions work directly on
 * the variables in the current structure, so they act on whichever structure is current at the
 * call.
 */
#include "model/setup_lookups.h"

#include <algorithm>

#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_system_fields.h"
#include "setupdata/setup_records.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

// The group type whose members each stand for a finish; groups of other types are passed over by
// the finish lookups.
constexpr int32_t FinishGroupType = 7;

// The extrusion flag that says the profile takes its finish from its finish
// group.
constexpr int ExtrusionGroupFinish = ExtrusionRec::G3;
// The sign of the shape number sorts the types into houses, bays and conservatories. A node whose
// value names no type gives 0, the number that bays have.
int32_t ShapeOfType(const PickListNode& node) {
  const SetupRecord* type = TableRecord(SetupTables.ConsSystems, node.Value);
  return type ? GetInt16Field(*type, ConsSystemRec::ShapeNumber) : 0;
}

// A profile made of member profiles names its members, which may be made of
// members again; a profile that reaches itself through its members is a
// damaged setup. Depth counts the profiles passed: a walk longer than the
// table ends with 0.
int32_t ProfileFinishAt(int32_t n, int32_t depth) {
  const SetupRecord* ext = TableRecord(SetupTables.Extrusions, n);
  if (!ext || depth > CountTableRecords(SetupTables.Extrusions)) return 0;
  int32_t own = GetInt16Field(*ext, ExtrusionRec::N6);
  if (own > 0) return own;
  // With this flag the group's answer is final: when it is 0 the member profiles are not tried.
  if (GetFlagField(*ext, ExtrusionGroupFinish))
    return FirstGroupFinish(ListAt(*ext, ExtrusionLayout, ExtrusionRec::L1));
  // The members are tried in this order, each followed down through its own members before the
  // next one, and the first finish found ends the search. A member number below 1 is an empty
  // place.
  for (int offset : {ExtrusionRec::N2, ExtrusionRec::N3, ExtrusionRec::N4, ExtrusionRec::N5}) {
    int32_t member = GetInt16Field(*ext, offset);
    if (member < 1) continue;
    int32_t f = ProfileFinishAt(member, depth + 1);
    if (f >= 1) return f;
  }
  return 0;
}

// The record's own finish at Offset when 1 or more, else the finish group's
// of its list at ListOffset.
int32_t OwnOrGroupFinish(const SetupTable<SetupRecord>& table, const RecordLayout& layout, int32_t n, int finish,
                         int listOffset) {
  const SetupRecord* rec = TableRecord(table, n);
  if (!rec) return 0;
  int32_t own = GetInt16Field(*rec, finish);
  return own >= 1 ? own : FirstGroupFinish(ListAt(*rec, layout, listOffset));
}

}  // namespace

// Choices 5 and 6 both give system 3: (5 + 1) / 2 = 3 and (6 + 1) / 2 = 3 after the cut.
int32_t HalfRoundUp(int32_t n) { return (n + 1) / 2; }

// The remainder of a negative odd number is -1 in C++, which is why it does not count as odd.
bool IsOddChoice(int32_t n) { return n % 2 == 1; }

void DecodeSystemChoice(WindowSpec& descriptor) {
  descriptor.WindowSystem = static_cast<int16_t>(HalfRoundUp(descriptor.SystemChoice));
  descriptor.Glazed = IsOddChoice(descriptor.SystemChoice);
}

// System 3 becomes choice 5, and decoding that sets the glazed flag, so an un-glazed descriptor
// comes out glazed. System 0 becomes choice -1, which decodes to system 0 and not glazed.
void EncodeSystemChoice(WindowSpec& descriptor) {
  descriptor.SystemChoice = static_cast<int16_t>(2 * descriptor.WindowSystem - 1);
  DecodeSystemChoice(descriptor);
}

void DecodeRoofSystemChoice() {
  Structure& s = CurrentStructure();
  s.RoofSystemNumber = static_cast<int16_t>(HalfRoundUp(s.RoofSystemChoice));
  s.GlazedRoof = IsOddChoice(s.RoofSystemChoice);
}

const SetupRecord* CurrentStructureType() {
  return TableRecord(SetupTables.ConsSystems, CurrentStructure().TypeNumber);
}

double StructureTypeReal(int offset) {
  const SetupRecord* type = CurrentStructureType();
  return type ? GetRealField(*type, offset) : 0;
}

bool StructureTypeFlag(int offset) {
  const SetupRecord* type = CurrentStructureType();
  return type && GetFlagField(*type, offset);
}

int16_t StructureTypeWord(int offset) {
  const SetupRecord* type = CurrentStructureType();
  return static_cast<int16_t>(type ? GetInt16Field(*type, offset) : 0);
}

const SetupRecord* CurrentRoofSystem() {
  return RoofSetup(SetupTables.RoofSystems, CurrentStructure().RoofSystemNumber);
}

int32_t BoxPanelNumber(const WindowBox& box, bool& fromPriceList) {
  fromPriceList = false;
  if (box.GlassUnit < 2) return 0;
  // The price list is asked first and wins only with a panel number of 1 or more; a row without a
  // panel still lets the glass style decide.
  const GlassPriceRow* row = GlassPriceRowFor(box.GlassUnit, box.GlassUnitDetails[DetailGlassType]);
  if (row && GetInt16Field(row->Row, GlassPriceListRec::Panel) >= 1) {
    fromPriceList = true;
    return GetInt16Field(row->Row, GlassPriceListRec::Panel);
  }
  const SetupRecord* style = TableRecord(SetupTables.GlassStyles, box.GlassUnitDetails[DetailGlassStyle]);
  // A negative panel number in the style is raised to 0, so callers can test for a panel with a
  // plain comparison.
  return style ? std::max(GetInt16Field(*style, GlassStyleRec::P), 0) : 0;
}

bool BoxHasPanel(const WindowBox& box) {
  bool fromPriceList = false;
  return BoxPanelNumber(box, fromPriceList) > 0;
}

bool AnyBoxHasPanel(const BoxList& list) {
  for (const WindowBox& box : list.Nodes)
    if (BoxHasPanel(box)) return true;
  return false;
}

bool KeepHouseType(const PickListNode& node) { return ShapeOfType(node) < 0; }
bool KeepConservatoryType(const PickListNode& node) { return ShapeOfType(node) > 0; }
bool KeepBayType(const PickListNode& node) { return ShapeOfType(node) == 0; }

bool LinkHasFinish(const ItemLink& link, int32_t f) {
  // A finish of 0 means no restriction on either side. Past this test F is not 0, so unused
  // further finishes holding 0 cannot match it by accident.
  if (f == 0 || link.Finishes[0] == 0 || link.Finishes[0] == f) return true;
  for (std::size_t i = 1; i < link.Finishes.size(); ++i)
    if (link.Finishes[i] == f) return true;
  return false;
}

void CountFinishMatches(const ItemLinkList& list, int32_t f, int32_t& count, bool& notOne) {
  count = 0;
  for (const ItemLink& link : list.Links)
    if (LinkHasFinish(link, f)) ++count;
  notOne = count != 1;
}

// For each finish group the members suiting F are counted; an empty group gives 0 and is bad, and
// so is one with two matches. With F = 0 every member suits, so only a group of exactly one member
// passes.
void CheckFinishGroups(const ItemLinkList& list, int32_t f, bool& bad) {
  bad = false;
  for (const ItemLink& link : list.Links) {
    // A negative element names a stock group by its number with the sign turned: -12 is group 12.
    // Other elements are not groups and are skipped.
    if (link.Element >= 0) continue;
    const SetupRecord* group = StockGroupRecord(-link.Element);
    if (!group || GetInt16Field(*group, StockGroupRec::GroupType) != FinishGroupType) continue;
    int32_t count = 0;
    bool notOne = false;
    CountFinishMatches(StockGroupMembers(*group), f, count, notOne);
    // Once set, Bad stays set, whatever the later groups give.
    bad = bad || notOne;
  }
}

int32_t FirstGroupFinish(const ItemLinkList& list) {
  for (const ItemLink& link : list.Links) {
    if (link.Element >= 0) continue;
    const SetupRecord* group = StockGroupRecord(-link.Element);
    if (!group || GetInt16Field(*group, StockGroupRec::GroupType) != FinishGroupType) continue;
    const ItemLinkList& members = StockGroupMembers(*group);
    // An empty group lets the search go on to the next link, but the first group with members ends
    // it, even when that member's first finish is 0.
    if (!members.Links.empty()) return members.Links.front().Finishes[0];
  }
  return 0;
}

int32_t GetProfileFinish(int32_t n) { return ProfileFinishAt(n, 1); }

int32_t GetBeadFinish(int32_t n) {
  return OwnOrGroupFinish(SetupTables.Beads, BeadLayout, n, BeadRec::N3, BeadRec::L1);
}

int32_t GetSillFinish(int32_t n) {
  return OwnOrGroupFinish(SetupTables.Sills, SillLayout, n, SillRec::N3, SillRec::L1);
}

int32_t GetFurnitureFinish(int32_t n) {
  const SetupRecord* rec = TableRecord(SetupTables.Furniture, n);
  if (!rec) return 0;
  int32_t own = GetInt16Field(*rec, FurnitureRec::N8);
  if (own > 0) return own;
  int32_t first = FirstGroupFinish(ListAt(*rec, FurnitureLayout, FurnitureRec::L1));
  // The second list is looked at only when the first gives 0.
  return first != 0 ? first : FirstGroupFinish(ListAt(*rec, FurnitureLayout, FurnitureRec::L2));
}

void CalcSillLength(WindowSpec& descriptor) {
  const SetupRecord* sill = descriptor.SillNumber < 2 ? nullptr : TableRecord(SetupTables.Sills, descriptor.SillNumber);
  // The width grows by one horn at each end: a width of 1200 with horns of 50 gives 1300.
  descriptor.SillLength = sill ? descriptor.Width + 2 * GetInt32Field(*sill, SillRec::N2) : 0;
}

bool IsScriptOptionSet(int32_t n) {
  // Number 0 stands for no condition, so whatever depends on it applies.
  if (n == 0) return true;
  if (n < 1 || n > ScriptLetters) return false;
  return CurrentStructure().Options[static_cast<std::size_t>(n - 1)] != 0;
}

int32_t ScriptNumberVariable(int32_t n) {
  if (n < 1 || n > ScriptLetters) return 0;
  // Letters count from 1 and the array from 0, so A is element 0; the range test above must come
  // before this access.
  return CurrentStructure().Numbers[static_cast<std::size_t>(n - 1)];
}

void ClearScriptOptions() { CurrentStructure().Options.fill(0); }

void ClearScriptVariables() {
  Structure& s = CurrentStructure();
  s.Answered = 0;
  s.Selections.fill(0);
  s.Numbers.fill(0);
  ClearScriptOptions();
}

bool AnyScriptAnswer() {
  const Structure& s = CurrentStructure();
  for (int i = 0; i < ScriptLetters; ++i)
    if (s.Selections[static_cast<std::size_t>(i)] != 0 || s.Numbers[static_cast<std::size_t>(i)] != 0) return true;
  return false;
}

void GetCommentNo(const std::string& text, int32_t& n) {
  n = 0;
  const std::vector<CommentEntry>& comments = TextLists.Comments;
  if (comments.empty() || text.empty()) return;
  for (std::size_t i = 0; i < comments.size(); ++i) {
    const std::string name = comments[i].Name.str();
    // Text is not empty here, so an empty name can only mean a free entry. With entries \"Oak\",
    // free, \"Ash\", looking for \"Ash\" gives 2: entries behind a free one are not reached, and
    // the number alone does not tell a found name from a free entry.
    if (name == text || name.empty()) {
      n = static_cast<int32_t>(i + 1);
      return;
    }
  }
}

}  // namespace kelvor

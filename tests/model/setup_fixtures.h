#pragma once
// Setup records for the window set-up tests, written field by field as the
// setup screens would leave them: profiles with their measures, opener
// details, window systems, glass unit types, and the record and link
// helpers of the calculation tests.
#include <cstdint>
#include <string>
#include <vector>

#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"
#include "setupdata/window_components.h"
#include "tests/calc/calc_test_support.h"

namespace kelvor::test {

// Appends a record of the layout (every byte 0) to the table and gives it.
inline SetupRecord& AddRecord(SetupTable<SetupRecord>& table, const RecordLayout& layout) {
  table.Block.push_back(NewSetupRecord(layout));
  return table.Block.back();
}

inline int32_t LastNumber(const SetupTable<SetupRecord>& table) { return CountTableRecords(table); }

// The measures of a profile; a compound profile names its four members.
struct ProfileSpec {
  double Sight = 0;
  double Depth = 0;
  double OutlineSight = 0;
  double GlassOffset = 0;  // the first glass-offset part
  double SashOffset = 0;
  double SashAddition = 0;
  double GlazingLine = 0;
  double EndDeduction = 0;
  double Size = 0;
  int32_t Finish = 0;
  int32_t Link = 0;  // the next profile of its chain
  bool Compound = false;
  std::array<int32_t, 4> Members{};  // top, bottom, left, right
};

inline int32_t AddProfile(const ProfileSpec& p) {
  namespace E = ExtrusionRec;
  SetupRecord& rec = AddRecord(SetupTables.Extrusions, ExtrusionLayout);
  SetRealField(rec, E::R5, p.Sight);
  SetRealField(rec, E::R12, p.Depth);
  SetRealField(rec, E::R6, p.OutlineSight);
  SetRealField(rec, E::R7, p.GlassOffset);
  SetRealField(rec, E::R8, p.SashOffset);
  SetRealField(rec, E::R9, p.SashAddition);
  SetRealField(rec, E::R10, p.GlazingLine);
  SetRealField(rec, E::R15, p.EndDeduction);
  SetRealField(rec, E::R1, p.Size);
  SetInt16Field(rec, E::N6, p.Finish);
  SetInt16Field(rec, E::N1, p.Link);
  SetFlagField(rec, E::G2, !p.Compound);
  const int members[] = {E::N2, E::N3, E::N4, E::N5};
  for (int k = 0; k < 4; ++k) SetInt16Field(rec, members[k], p.Members[static_cast<std::size_t>(k)]);
  AddPickItem("PROFILE", SetupTables.Names.Extrusions, LastNumber(SetupTables.Extrusions), false);
  return LastNumber(SetupTables.Extrusions);
}

// Window system 1 of the table, added when there is none, with its seven
// profile slots (1 first frame ... 7 inner mullion).
inline SetupRecord& System() {
  if (SetupTables.PLSystems.Block.empty()) AddRecord(SetupTables.PLSystems, PLSystemLayout);
  SetupTables.PLSystemCount = CountTableRecords(SetupTables.PLSystems);
  return SetupTables.PLSystems.Block.front();
}
inline void SetSystemProfile(int slot, int32_t profile) {
  SetInt16Field(System(), PLSystemRec::Profiles + 2 * (slot - 1), profile);
}
// Opener details number Details for the system's column of opener code 1
// (offset 48), codes 9 and 17 (56) or codes 7 and 8 (64), entry 1.
inline void SetSystemOpener(int column, int32_t details) { SetInt16Field(System(), column, details); }

// A glass unit type of a thickness class whose side-0 and side-1 words are
// K1..K6 in record order.
inline int32_t AddUnitType(int32_t thicknessClass, std::array<int16_t, 6> words = {}) {
  SetupRecord& rec = AddRecord(SetupTables.UnitTypes, UnitTypeLayout);
  SetByteField(rec, UnitTypeRec::U1, thicknessClass);
  for (int k = 0; k < 6; ++k) {
    SetInt16Field(rec, UnitTypeRec::K1 + 2 * k, words[static_cast<std::size_t>(k)]);
    SetInt16Field(rec, UnitTypeRec::M1 + 2 * k, words[static_cast<std::size_t>(k)] + 10);
  }
  SetupTables.UnitTypeCount = CountTableRecords(SetupTables.UnitTypes);
  return SetupTables.UnitTypeCount;
}

// A link that is for finish First (0 any) and the further finishes.
inline ItemLink FinishLink(int16_t element, uint8_t first, std::vector<uint8_t> further = {}) {
  ItemLink link = Link(element);
  link.Finishes[0] = first;
  for (std::size_t k = 0; k < further.size(); ++k) link.Finishes[k + 1] = further[k];
  return link;
}

}  // namespace kelvor::test

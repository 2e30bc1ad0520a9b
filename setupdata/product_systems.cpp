#include "setupdata/product_systems.h"

#include <cstdio>

#include "foundation/configuration.h"
#include "setupdata/record_forms.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

const RecordLayout ConsSystemLayout{"ConsSystemRec", 339, 339, 0};
const RecordLayout PLSystemLayout{"PLSystemRec", 344, 320, 6};

namespace {

// The words of the forms below name the record's fields by their offsets
// (ConsSystemRec and PLSystemRec in the header).

int GroupSlotOffset(int32_t row, int32_t slot) {
  return ConsSystemRec::Groups + ConsSystemRec::GroupRowBytes * (row - 1) + Int16Bytes * (slot - 1);
}

// One preference row as its line: slots 1 to 6, 10, 7, 11, 12, three zeros
// that hold places no longer used, then slots 8 and 9.
LineForm ConsGroupLine(int row) {
  LineForm line;
  for (int slot : {1, 2, 3, 4, 5, 6, 10, 7, 11, 12}) line.push_back(I16(GroupSlotOffset(row, slot), 3));
  for (int k = 0; k < 3; ++k) line.push_back(Lit("  0"));
  for (int slot : {8, 9}) line.push_back(I16(GroupSlotOffset(row, slot), 3));
  return line;
}

const SectionForm& ConsSystemForm() {
  static const SectionForm form = [] {
    std::vector<LineForm> lines = {
        {FullName(30), I16(17, 9), I16(25, 3), Lit("")},
        {},  // a line of values no longer used: written empty, ignored on reading
    };
    for (int row = 1; row <= ConsSystemRec::GroupRows; ++row) lines.push_back(ConsGroupLine(row));
    // The packers for opener codes 18 and 19 are not in the file: they are
    // those for codes 12, 13, 20 and 21.
    const std::vector<LineForm> rest = {
        {I16(279, 40), I16(281, 3), I16(283, 3), I16(285, 3), I16(287, 3), I16(289, 3).StoreAlsoAt(291), I16(293, 3)},
        {I16(295, 40), I16(297, 3), I16(299, 3), I16(301, 3), I16(303, 3).StoreAlsoAt(305), I16(307, 3)},
        {Real(57, 40, 2), Real(45, 5, 2), Real(51, 5, 2), I16(19, 5)},
        {YN(331, 41), YN(337), YN(330), YN(327), YN(328), YN(329)},
        {I16(313, 4)},
        {I16(309, 4), I16(311, 3)},
        {Real(39, 10, 2)},
        {I16(317, 4)},
        {YN(320), YN(321), YN(338), YN(319), YN(323), YN(322)},
        {Real(33, 5, 2), Lit("    0"), Lit("    0"), YN(335), YN(336), YN(333), YN(334), I16(315, 5)},
        {Real(27, 5, 2), Lit("0"), YN(332)},
        {Lit("0"), Lit("0"), Real(63, 5, 2), Real(69, 5, 2), I16(21, 5), Text(4, 12, 0), YN(324), YN(326), YN(325)},
        {Real(75, 5, 2), Real(81, 5, 2), I16(23, 5)},
        {},  // the record's empty line
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return SectionForm{&ConsSystemLayout,
                       49,
                       &SetupTables.Names.ConsSystems,
                       &SetupTables.ConsSystems,
                       std::move(lines),
                       true,
                       "Out of Memory in ReadConsSystemDetails",
                       2};
  }();
  return form;
}

// Entry Kind of the opener-details column at Base.
int OpenerEntry(int base, int kind) { return base + Int16Bytes * (kind - 1); }

// The forty opener-details numbers: the first four entries of seven columns
// in turn, then the four entries of each of the last three columns.
LineForm OpenerDetailsLine() {
  LineForm line;
  for (int kind = 1; kind <= PLSystemRec::OpenerKinds; ++kind) {
    line.push_back(I16(OpenerEntry(48, kind), 21));
    for (int base : {64, 56, 72, 80, 96, 104}) line.push_back(I16(OpenerEntry(base, kind), 3));
  }
  for (int base : {88, 112, 120})
    for (int kind = 1; kind <= PLSystemRec::OpenerKinds; ++kind) line.push_back(I16(OpenerEntry(base, kind), 3));
  return line;
}

void CountPLSystems(int32_t count) { SetupTables.PLSystemCount = count; }

// The traces of a window system just read: its name (debug bit 0), and its
// two sets of beads (debug bit 6), which the calculation takes for level
// and for raked heads.
void TracePLSystem(SetupRecord& rec, int32_t number) {
  if ((Env.DebugBits & (DebugSetupSections | DebugSystemDetails)) == 0) return;
  const std::string name = SetupTables.Names.PLSystems.Nodes.back().Text.value_or("");
  if ((Env.DebugBits & DebugSetupSections) != 0) std::printf("%s\n", name.c_str());
  if ((Env.DebugBits & DebugSystemDetails) != 0) {
    auto beads = [&rec](int base) {
      std::string text;
      for (int k = 0; k < PLSystemRec::BeadCount; ++k)
        text += " " + std::to_string(GetInt16Field(rec, base + Int16Bytes * k));
      return text;
    };
    std::printf("PLSYSTEM %d %s: beads%s, raked-head beads%s\n", static_cast<int>(number), name.c_str(),
                beads(PLSystemRec::Beads).c_str(), beads(PLSystemRec::Beads2).c_str());
  }
  std::fflush(stdout);
}

const SectionForm& PLSystemForm() {
  static const SectionForm form{
      &PLSystemLayout,
      50,
      &SetupTables.Names.PLSystems,
      &SetupTables.PLSystems,
      {
          {FullName(0)},
          {ShortName(0)},
          {YN(206), I16(138, 10), RawText(35, 12)},
          OpenerDetailsLine(),
          {I16(17, 21), I16(19, 0)},
          {I16(25, 21), I16(29, 0)},
          {I16(21, 21), I16(23, 5), I16(27, 5)},
          {I16(146, 21), Lit("")},
          {I16(148, 21), Lit("")},
          {I16(132, 21), I16(136, 2), I16(130, 2), I16(134, 2)},
          {Real(246, 21, 2), I32(188, 5)},
          {I32(172, 21), I32(176, 5), I32(180, 5), I32(184, 5), Lit("")},
          {YN(214, 21), YN(213), YN(208), YN(207), YN(215), YN(216), YN(217)},
          {JointKind(318, 21), JointKind(319), Lit("")},
          {I16(128, 21), I16(142, 3), YN(212), I16(144, 3)},
          // A code 0 is written "0", so that the codes after it keep their
          // places on the line.
          {EndCut(192, 21), EndCut(193), EndCut(194)},
          {EndCut(195, 21), EndCut(196), EndCut(197), EndCut(198), EndCut(199), YN(205)},
          {Lit("0"), I16(162, 21), I16(164, 0), I16(166, 0), I16(168, 0)},
          {I16(170, 21)},
          {I16(154, 21), I16(156, 0), I16(158, 0), I16(160, 0)},
          {I16(150, 21), I16(152, 0)},
          {Real(222, 25, 2)},
          {I16(140, 21), Real(234, 5, 2), Text(4, 12, 0)},
          {Real(228, 21, 2), YN(210), YN(211), YN(204), YN(218), YN(209)},
          {Real(240, 21, 2), Real(252, 5, 2), Real(312, 5, 2), Real(294, 5, 2), Real(306, 5, 2), Real(300, 5, 2),
           Real(264, 5, 2), Real(270, 5, 2), Real(276, 5, 2), Real(282, 5, 2), Real(288, 5, 2), Real(258, 5, 2),
           I16(31, 5), Lit("    0"), Lit("    0"), Lit("    0"), YN(219), YN(203), I16(33, 3), YNInverted(200),
           YNInverted(201), YNInverted(202)},
          {Links(336)},
          {Links(340)},
          {Links(320)},
          {Links(324)},
          {Links(328)},
          {Links(332)},
          {},  // the record's empty line
      },
      true,
      "Out of Memory in ReadPLSystemDetails",
      2,
      TracePLSystem,
      CountPLSystems};
  return form;
}

}  // namespace

void ReadConsSystemDetails(SetupReader& in) { ReadRecordSection(in, ConsSystemForm()); }
void WriteConsSystemDetails(SetupWriter& out) { WriteRecordSection(out, ConsSystemForm()); }
void ReadPLSystemDetails(SetupReader& in) { ReadRecordSection(in, PLSystemForm()); }
void WritePLSystemDetails(SetupWriter& out) { WriteRecordSection(out, PLSystemForm()); }

int32_t PLSystemProfile(int32_t system, int32_t slot) {
  const SetupRecord* rec = TableRecord(SetupTables.PLSystems, system);
  if (!rec || slot < 1 || slot > PLSystemRec::ProfileCount) return 0;
  return GetInt16Field(*rec, PLSystemRec::Profiles + Int16Bytes * (slot - 1));
}

namespace {

// The opener-code group of SashDescriptions that serves an opener code; 0
// for a code that none serves.
int SashGroupOf(int32_t code) {
  switch (code) {
    case 1: return 1;
    case 9: case 17: return 2;
    case 7: case 8: return 3;
    case 10: case 11: return 4;
    case 12: case 13: return 5;
    case 18: case 19: return 6;
    case 20: return 7;
    case 21: return 8;
    case 14: case 15: return 9;
    case 16: return 10;
    default: return 0;
  }
}

}  // namespace

int32_t PLOpenerDetails(int32_t system, int32_t code, int32_t kind) {
  const SetupRecord* rec = TableRecord(SetupTables.PLSystems, system);
  int group = SashGroupOf(code);
  if (!rec || group == 0 || kind < 1 || kind > PLSystemRec::OpenerKinds) return 0;
  if (GetTextField(*rec, PLSystemRec::StyleMask).empty()) kind = 1;
  return GetInt16Field(*rec, PLSystemRec::SashDescription(group, kind));
}

int32_t ConsGroupChoice(int32_t type, int32_t row, int32_t slot) {
  const SetupRecord* rec = TableRecord(SetupTables.ConsSystems, type);
  if (!rec || row < 1 || row > ConsSystemRec::GroupRows || slot < 1 || slot > ConsSystemRec::GroupSlots) return 0;
  return GetInt16Field(*rec, GroupSlotOffset(row, slot));
}

std::vector<const SectionForm*> ProductSystemForms() { return {&ConsSystemForm(), &PLSystemForm()}; }

}  // namespace kelvor

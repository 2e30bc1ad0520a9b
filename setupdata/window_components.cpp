/*
 * Describes how fifteen component sections of the setup file map to records in memory, and reads
 * and writes them through those descriptions. A form ties together a record layout, a name list, a
 * table in SetupTables and the file lines of one record; ReadRecordSection and WriteRecordSection
 * work from it. The reader and the writer of a section share one form, so the field order is
 * stated once for both. Openers and pivots add a step that completes a record after reading, and
 * reinforcing keeps its count. WindowComponentForms hands out the same form objects.
 */
#include "setupdata/window_components.h"

#include <cstdio>

#include "foundation/configuration.h"
#include "setupdata/record_forms.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// Each layout gives the record's name, its size in bytes, the offset of the first item-link list
// and the number of lists. The lists close the record at four bytes each, so the size is that
// offset plus four per list: 10 + 4 = 14 here, 32 + 5 * 4 = 52 for a sill. A field added ahead of
// the lists changes the size here as well as the offsets in the header.
const RecordLayout BeadLayout{"BeadRec", 14, BeadRec::L1, 1};
const RecordLayout GasketLayout{"GasketRec", 12, GasketRec::L1, 1};
const RecordLayout ReinforcingLayout{"ReinforcingRec", 37, ReinforcingRec::L1, 1};
const RecordLayout ExtrusionLayout{"ExtrusionRec", 152, ExtrusionRec::L1, 1};
const RecordLayout FurnitureLayout{"FurnitureRec", 41, FurnitureRec::L1, 2};
const RecordLayout HingeLayout{"HingeRec", 46, HingeRec::L1, 2};
const RecordLayout OpenerLayout{"OpenerRec", 96, OpenerRec::L1, 2};
const RecordLayout SillLayout{"SillRec", 52, SillRec::L1, 5};
const RecordLayout BrickLayout{"BrickRec", 36, BrickRec::L1, 3};
const RecordLayout PackerLayout{"PackerRec", 16, PackerRec::L1, 1};
// Without link lists the list offset equals the size: the last field, G1, is one byte at offset
// 51, so the record ends at 52.
const RecordLayout PivotLayout{"PivotRec", 52, 52, 0};
const RecordLayout BayPoleLayout{"BayPoleRec", 39, BayPoleRec::L1, 2};
const RecordLayout ConnectingPieceLayout{"ConnectingPieceRec", 39, ConnectingPieceRec::L1, 2};
// Four bytes of next-record link and one flag byte; the finish's names go to the name list and
// take no room here.
const RecordLayout FinishLayout{"FinishRec", 5, 5, 0};
const RecordLayout FurnTypeLayout{"FurnTypeRec", 8, 8, 0};

namespace {

// The forms keep addresses of lists inside this object, so the lists have to be refilled in place.
SetupNameLists& Names() { return SetupTables.Names; }

// ReinForm passes this as its last value, behind a null for the record step it does not use.
void KeepReinforcingCount(int32_t count) { SetupTables.ReinforcingCount = count; }

// Every opener needs a hinge at position 1, whatever the file says; with the
// system-details trace on, each opener's two bead sets are shown as read.
void AfterOpenerRead(SetupRecord& rec, int32_t number) {
  using namespace OpenerRec;
  // The hinge line in OpenerForm carries H2 to H6 but has no word for H1, so the flag gets its
  // value here. It is set ahead of the trace test, so the record is the same with the trace on or
  // off.
  SetFlagField(rec, H1, true);
  if ((Env.DebugBits & DebugSystemDetails) == 0) return;
  // B1 to B4 are the level head beads and B5 to B8 the raked ones, although the file holds them on
  // two separate lines. An opener without a name prints as blanks.
  std::printf("OPENER %4d %-12s LEVEL HEAD BEADS %4d %4d %4d %4d  RAKED HEAD BEADS %4d %4d %4d %4d\n",
              static_cast<int>(number), PickItemName(Names().Openers, number, "").c_str(),
              static_cast<int>(GetInt16Field(rec, B1)), static_cast<int>(GetInt16Field(rec, B2)),
              static_cast<int>(GetInt16Field(rec, B3)), static_cast<int>(GetInt16Field(rec, B4)),
              static_cast<int>(GetInt16Field(rec, B5)), static_cast<int>(GetInt16Field(rec, B6)),
              static_cast<int>(GetInt16Field(rec, B7)), static_cast<int>(GetInt16Field(rec, B8)));
  // Flushed after each opener, so the lines shown so far are not lost in the buffer if a later
  // record stops the program.
  std::fflush(stdout);
}

// A pivot without an angle range applies from 0 to 180 degrees.
void AfterPivotRead(SetupRecord& rec, int32_t) {
  using namespace PivotRec;
  // Both ends must be zero: 0 to 90 stays as it is, 0 to 0 becomes 0 to 180. A range of exactly 0
  // degrees can therefore not be held, and a later write puts 180 in the file where it had 0.
  if (GetInt32Field(rec, A1) == 0 && GetInt32Field(rec, A2) == 0) SetInt32Field(rec, A2, 180);
}

// The form is built on the first call and then kept, so its address stays good for callers that
// hold it. Each inner brace is one file line of a record, with its fields in file order. A field
// names its own offset, so file order and record order are independent: N2, N3, N1 fill offsets 6,
// 8 and 4. Swapping two entries would put the values of existing files into each other's fields.
const SectionForm& BeadForm() {
  using namespace BeadRec;
  static const SectionForm form{&BeadLayout,
                                9,
                                &Names().Beads,
                                &SetupTables.Beads,
                                {{ShortName(15), I16(N2, 3), I16(N3, 3), I16(N1, 3)}, {Links(L1)}},
                                false,
                                "Out of Memory in ReadBeadDetails",
                                1};
  return form;
}

// The bead line without a finish word: N1 follows the thickness class directly, and the link list
// starts at offset 8 instead of 10.
const SectionForm& GasketForm() {
  using namespace GasketRec;
  static const SectionForm form{&GasketLayout,
                                10,
                                &Names().Gaskets,
                                &SetupTables.Gaskets,
                                {{ShortName(15), I16(N2, 3), I16(N1, 3)}, {Links(L1)}},
                                false,
                                "Out of Memory in ReadGasketDetails",
                                1};
  return form;
}

// The file gives N4 and N5 (offsets 14 and 18) ahead of N2 and N3 (offsets 6 and 10). All four
// have the same type and width, so putting them in number order would exchange the two pairs
// without any read error. N1 sits between the flags G4 and G5.
const SectionForm& ReinForm() {
  using namespace ReinforcingRec;
  static const SectionForm form{&ReinforcingLayout,
                                11,
                                &Names().Reinforcing,
                                &SetupTables.Reinforcing,
                                {{ShortName(15), I32(N4, 7), I32(N5, 7), I32(N2, 7), I32(N3, 7), YN(G1), YN(G2), YN(G3),
                                  YN(G4), I16(N1, 0), YN(G5), Real(R1, 6, 1)},
                                 {Links(L1)}},
                                false,
                                "Out of Memory in ReadReinDetails",
                                1,
                                nullptr,
                                KeepReinforcingCount};
  return form;
}

// The profile line: "I" or "C", the four member profiles (written as zeros
// for an "I" profile, read whatever they hold), the kind flag, five words
// written as zeros and not read, then the measures, flags and numbers.
const SectionForm& ExtForm() {
  using namespace ExtrusionRec;
  // Several fields stand out of number order and must stay so: R9 before R8, R11 before R10, N8
  // before N7, G6 before G4 and R2 before R1. The literal zeros hold the places of their words;
  // dropping one would shift all the measures behind it. The codes T1 and T2 take 13 bytes each in
  // the record, offsets 6 to 18 and 19 to 31, which is why G1 begins at 32.
  static const SectionForm form{
      &ExtrusionLayout,
      12,
      &Names().Extrusions,
      &SetupTables.Extrusions,
      {{FullName(24)},
       {ShortName(10)},
       {Text(T1, 12, 10)},
       {FlagLetter(G2, "IC"), I16(N2, 7).WrittenZeroWhen(G2), I16(N3, 7).WrittenZeroWhen(G2),
        I16(N4, 7).WrittenZeroWhen(G2), I16(N5, 7).WrittenZeroWhen(G2), YN(G1), Lit("0"), Lit("0"), Lit("0"), Lit("0"),
        Lit("0"), Real(R5, 8, 1), Real(R6, 8, 1), Real(R7, 8, 1), Real(R9, 8, 1), Real(R8, 8, 1), Real(R11, 8, 1),
        Real(R10, 8, 1), Real(R12, 8, 1), Real(R13, 8, 1), Real(R14, 8, 1), Real(R15, 8, 1), YN(G3), I16(N6, 3),
        I16(N8, 3), I16(N7, 3), YN(G6), YN(G4), YN(G5), I16(N1, 3), Real(R2, 8, 1), Real(R1, 5, 1), Real(R3, 8, 1),
        Real(R4, 8, 1), YN(G7), YN(G8), YN(G9), YN(G10), YN(G11), YN(G12), Text(T2, 12, 10)},
       {Links(L1)}},
      false,
      "Out of Memory in ReadExtDetails",
      0};
  return form;
}

// Each link list has a file line of its own, and their number must agree with the list count in
// FurnitureLayout, here two. The finish N8 comes ahead of N6 and N7 in the file but after them in
// the record.
const SectionForm& FurnForm() {
  using namespace FurnitureRec;
  static const SectionForm form{&FurnitureLayout,
                                13,
                                &Names().Furniture,
                                &SetupTables.Furniture,
                                {{ShortName(15), I32(N2, 7), I32(N3, 7), I32(N4, 7), I32(N5, 7), I16(N8, 3), I16(N6, 3),
                                  I16(N7, 3), YN(G1), YN(G2), YN(G3), YN(G4), YN(G5), I16(N1, 3)},
                                 {Links(L1)},
                                 {Links(L2)}},
                                false,
                                "Out of Memory in ReadFurnDetails",
                                1};
  return form;
}

// The width range N4, N5 and the height range N6, N7 open the line; the range of width plus
// height, N2 and N3, comes last, behind the same-name link. The record holds that last pair first,
// at offsets 6 and 10.
const SectionForm& HingeForm() {
  using namespace HingeRec;
  static const SectionForm form{&HingeLayout,
                                14,
                                &Names().Hinges,
                                &SetupTables.Hinges,
                                {{ShortName(12), I32(N4, 7), I32(N5, 7), I32(N6, 7), I32(N7, 7), I16(N8, 3), I16(N9, 3),
                                  YN(G1), YN(G2), YN(G3), YN(G4), I16(N1, 3), I32(N2, 7), I32(N3, 7)},
                                 {Links(L1)},
                                 {Links(L2)}},
                                false,
                                "Out of Memory in ReadHingeDetails",
                                4};
  return form;
}

// Each opener ends with an empty line of its own; the last one ends the
// section.
const SectionForm& OpenerForm() {
  using namespace OpenerRec;
  // One opener takes thirteen lines: twelve with fields and the empty one, written as the empty
  // brace at the end. The raked head beads share the line of the sash allowances R1 and R2. On the
  // hinge line V1 stands alone while V2 to V6 each have their flag behind them, since
  // AfterOpenerRead supplies the first flag. Adding a flag word for V1 would shift every hinge
  // after it.
  static const SectionForm form{&OpenerLayout,
                                15,
                                &Names().Openers,
                                &SetupTables.Openers,
                                {{ShortName(15)},
                                 {I16(N2, 5), I16(N1, 5)},
                                 {I16(B1, 3), I16(B2, 3), I16(B3, 3), I16(B4, 3)},
                                 {I16(S3, 3), I16(S4, 3), I16(S1, 0), I16(S2, 0)},
                                 {EndCut(C1), EndCut(C2), EndCut(C3), EndCut(C4), EndCut(C5), YN(G1)},
                                 {I32(N5, 5), I32(N6, 5)},
                                 {I32(N7, 5), I32(N8, 5)},
                                 {Real(R1, 5, 2), Real(R2, 5, 2), I16(B5, 3), I16(B6, 3), I16(B7, 3), I16(B8, 3)},
                                 {I16(V1, 3), I16(V2, 3), YN(H2), I16(V3, 3), YN(H3), I16(V4, 3), YN(H4), I16(V5, 3),
                                  YN(H5), I16(V6, 3), YN(H6)},
                                 {I16(N4, 3), I16(N3, 3)},
                                 {Links(L1)},
                                 {Links(L2)},
                                 {}},
                                true,
                                "Out of memory in ReadOpenerDetails",
                                0,
                                AfterOpenerRead};
  return form;
}

// One sill takes eight lines: the full name, the short name, the values, and one for each of the
// five link lists. The lists must stay in the order L1 to L5, as nothing in a line tells which
// list it belongs to.
const SectionForm& SillForm() {
  using namespace SillRec;
  static const SectionForm form{&SillLayout,
                                16,
                                &Names().Sills,
                                &SetupTables.Sills,
                                {{FullName(15)},
                                 {ShortName(15)},
                                 {Real(R1, 6, 1), Real(R2, 6, 1), Real(R3, 6, 1), I32(N2, 6), I16(N3, 3), I16(N1, 3),
                                  I16(N4, 3)},
                                 {Links(L1)},
                                 {Links(L2)},
                                 {Links(L3)},
                                 {Links(L4)},
                                 {Links(L5)}},
                                false,
                                "Out of Memory in ReadSillDetails",
                                1};
  return form;
}

// Three words after N9 are written as zeros and not read.
const SectionForm& BrickForm() {
  using namespace BrickRec;
  // The cavity N7 stands between the outer leaf's three sizes and the inner leaf's, so the file
  // order runs through offsets 4, 6, 8, 16, 10, 12, 14. In number order the cavity would be read
  // as the inner brick's length. N1 is a brick length here, where the bead record has its
  // same-name link.
  static const SectionForm form{&BrickLayout,
                                23,
                                &Names().Bricks,
                                &SetupTables.Bricks,
                                {{FullName(50), I16(N1, 5), I16(N2, 5), I16(N3, 5), I16(N7, 5), I16(N4, 5), I16(N5, 5),
                                  I16(N6, 5), I16(N8, 4), I16(N9, 4), Lit("0"), Lit("0"), Lit("0"), YN(G1), YN(G2)},
                                 {Links(L1)},
                                 {Links(L2)},
                                 {Links(L3)}},
                                false,
                                "Out of Memory in ReadBrickDetails",
                                3};
  return form;
}

// A packer has a full name but no short one, and N1 is its reinforcing rather than a same-name
// link. R1 takes six bytes, offsets 4 to 9, so N1 follows at 10.
const SectionForm& PackerForm() {
  using namespace PackerRec;
  static const SectionForm form{&PackerLayout,
                                24,
                                &Names().Packers,
                                &SetupTables.Packers,
                                {{FullName(40), Real(R1, 6, 1), I16(N1, 3)}, {Links(L1)}},
                                false,
                                "Out of Memory in ReadPackerDetails",
                                3};
  return form;
}

// N2 must be read as a single byte: it lies at offset 6 and R1 starts at 7, so a two-byte field
// would overlap the first byte of R1. With no link lists, each pivot is one line. AfterPivotRead
// then fills in the range A1, A2 when it is missing.
const SectionForm& PivotForm() {
  using namespace PivotRec;
  static const SectionForm form{&PivotLayout,
                                25,
                                &Names().Pivots,
                                &SetupTables.Pivots,
                                {{ShortName(15), U8(N2, 3), Real(R1, 8, 2), Real(R2, 8, 2), Real(R3, 8, 2),
                                  Real(R4, 8, 2), Real(R5, 8, 2), Real(R6, 8, 2), I32(A1, 4), I32(A2, 4), I16(N1, 4),
                                  YN(G1)}},
                                false,
                                "Out of Memory in ReadPivotDetails",
                                1,
                                AfterPivotRead};
  return form;
}

// The end-kind and head-slope flags are held inverted in the file; four
// words after the angle range are written as zeros and not read.
const SectionForm& BPForm() {
  using namespace BayPoleRec;
  // Plain and inverted flags are mixed on one line: G7 and G6 are held as they are, the five after
  // them as their opposite. Exchanging YN and YNInverted would turn a flag's meaning round in
  // every pole without a read error. The inverted ones run G3, G4, G5, G2, G1, so the head slopes
  // come before the end kinds.
  static const SectionForm form{&BayPoleLayout,
                                26,
                                &Names().BayPoles,
                                &SetupTables.BayPoles,
                                {{FullName(20)},
                                 {ShortName(10)},
                                 {Real(R1, 4, 0), Real(R2, 4, 0), Lit("0"), Lit("0"), Lit("0"), Lit("0"), I16(P1, 3),
                                  I16(P2, 3), YN(G7), YN(G6), I16(N2, 3), I16(N1, 4), YNInverted(G3), YNInverted(G4),
                                  YNInverted(G5), YNInverted(G2), YNInverted(G1)},
                                 {Links(L1)},
                                 {Links(L2)}},
                                false,
                                "Out of Memory in ReadBPDetails",
                                3};
  return form;
}

// The five inverted flags stand in the same order as in BPForm. The short name comes near the end
// of the line, behind the flags, while the full name opens it; N2 sits between R1 and R2, though
// the record holds it behind the flags.
const SectionForm& CPForm() {
  using namespace ConnectingPieceRec;
  static const SectionForm form{&ConnectingPieceLayout,
                                27,
                                &Names().ConnectingPieces,
                                &SetupTables.ConnectingPieces,
                                {{FullName(40), Real(R1, 8, 1), I16(N2, 3), Real(R2, 8, 1), Real(R3, 8, 1),
                                  YNInverted(G3), YNInverted(G4), YNInverted(G5), YNInverted(G2), YNInverted(G1),
                                  ShortName(12), I16(N1, 3)},
                                 {Links(L1)},
                                 {Links(L2)}},
                                false,
                                "Out of Memory in ReadCPDetails",
                                3};
  return form;
}

// Two lines for each finish, the second with the short name and G1, the flag InFinishSubList
// tests.
const SectionForm& FinishForm() {
  using namespace FinishRec;
  static const SectionForm form{&FinishLayout,
                                28,
                                &Names().Finishes,
                                &SetupTables.Finishes,
                                {{FullName(15)}, {ShortName(15), YN(G1)}},
                                false,
                                "Out of Memory in ReadFinishDetails",
                                1};
  return form;
}

// One line for each record: the name, then the finish and furniture type it joins. With no short
// name and no link lists, the record is just the link and two two-byte numbers, 4 + 2 + 2 = 8.
const SectionForm& FurnTypeForm() {
  using namespace FurnTypeRec;
  static const SectionForm form{&FurnTypeLayout,
                                30,
                                &Names().FurnTypes,
                                &SetupTables.FurnTypes,
                                {{FullName(40), I16(N1, 3), I16(N2, 3)}},
                                false,
                                "Out of Memory in ReadFurnTypes",
                                1};
  return form;
}

}  // namespace

// Each pair below must name the same form in its reader and its writer, or a file written here
// could not be read back.
void ReadBeadDetails(SetupReader& in) { ReadRecordSection(in, BeadForm()); }
void WriteBeadDetails(SetupWriter& out) { WriteRecordSection(out, BeadForm()); }
void ReadGasketDetails(SetupReader& in) { ReadRecordSection(in, GasketForm()); }
void WriteGasketDetails(SetupWriter& out) { WriteRecordSection(out, GasketForm()); }
void ReadReinDetails(SetupReader& in) { ReadRecordSection(in, ReinForm()); }
void WriteReinDetails(SetupWriter& out) { WriteRecordSection(out, ReinForm()); }
void ReadExtDetails(SetupReader& in) { ReadRecordSection(in, ExtForm()); }
void WriteExtDetails(SetupWriter& out) { WriteRecordSection(out, ExtForm()); }
void ReadFurnDetails(SetupReader& in) { ReadRecordSection(in, FurnForm()); }
void WriteFurnDetails(SetupWriter& out) { WriteRecordSection(out, FurnForm()); }
void ReadHingeDetails(SetupReader& in) { ReadRecordSection(in, HingeForm()); }
void WriteHingeDetails(SetupWriter& out) { WriteRecordSection(out, HingeForm()); }
void ReadOpenerDetails(SetupReader& in) { ReadRecordSection(in, OpenerForm()); }
void WriteOpenerDetails(SetupWriter& out) { WriteRecordSection(out, OpenerForm()); }
void ReadSillDetails(SetupReader& in) { ReadRecordSection(in, SillForm()); }
void WriteSillDetails(SetupWriter& out) { WriteRecordSection(out, SillForm()); }
void ReadBrickDetails(SetupReader& in) { ReadRecordSection(in, BrickForm()); }
void WriteBrickDetails(SetupWriter& out) { WriteRecordSection(out, BrickForm()); }
void ReadPackerDetails(SetupReader& in) { ReadRecordSection(in, PackerForm()); }
void WritePackerDetails(SetupWriter& out) { WriteRecordSection(out, PackerForm()); }
void ReadPivotDetails(SetupReader& in) { ReadRecordSection(in, PivotForm()); }
void WritePivotDetails(SetupWriter& out) { WriteRecordSection(out, PivotForm()); }
void ReadBPDetails(SetupReader& in) { ReadRecordSection(in, BPForm()); }
void WriteBPDetails(SetupWriter& out) { WriteRecordSection(out, BPForm()); }
void ReadCPDetails(SetupReader& in) { ReadRecordSection(in, CPForm()); }
void WriteCPDetails(SetupWriter& out) { WriteRecordSection(out, CPForm()); }
void ReadFinishDetails(SetupReader& in) { ReadRecordSection(in, FinishForm()); }
void WriteFinishDetails(SetupWriter& out) { WriteRecordSection(out, FinishForm()); }
void ReadFurnTypes(SetupReader& in) { ReadRecordSection(in, FurnTypeForm()); }
void WriteFurnTypes(SetupWriter& out) { WriteRecordSection(out, FurnTypeForm()); }

bool InFinishSubList(const PickListNode& node) {
  // The node's value is the record's number in the finish table. A node without a record there
  // gives null and counts as outside the sub-list.
  const SetupRecord* finish = TableRecord(SetupTables.Finishes, node.Value);
  return finish != nullptr && GetFlagField(*finish, FinishRec::G1);
}

// A form's place in this vector is not its section number, as the numbers have gaps: BrickForm is
// element 8 but section 23. The pointers are to statics and stay good after the vector is gone.
std::vector<const SectionForm*> WindowComponentForms() {
  return {&BeadForm(),  &GasketForm(), &ReinForm(), &ExtForm(),    &FurnForm(),
          &HingeForm(), &OpenerForm(), &SillForm(), &BrickForm(),  &PackerForm(),
          &PivotForm(), &BPForm(),     &CPForm(),   &FinishForm(), &FurnTypeForm()};
}

}  // namespace kelvor

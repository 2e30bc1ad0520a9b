/*
 * Describes how thirteen kinds of roof component records stand in the setup file, and gives each
 * kind a reader and a writer. For each kind a Lines function lists the words of a record, and a
 * Form function joins that list with the record layout, section number, name list and table. The
 * Read and Write functions at the end hand the form to ReadRecordSection or WriteRecordSection.
 * One form serves both directions, so a change to a line alters what is written and what is
 * expected on reading at the same time, and files written before it may no longer match.
 */
#include "setupdata/roof_components.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "setupdata/record_forms.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

// A layout gives the record's name, its size, the offset of its first item-link list and the
// number of lists. The lists close the record, so the size is the last list's offset plus
// PointerBytes. Preparation times have no lists, and their list offset is simply the size.
const RecordLayout PrepTimesLayout{"PrepTimesRec", PrepTimesRec::Size, PrepTimesRec::Size, 0};
const RecordLayout BellEndLayout{"BellEndRec", BellEndRec::B16 + PointerBytes, BellEndRec::B16, 1};
// W43 to W55 are thirteen lists. The first offset and the count must agree with the AddLinksLines
// call for the same kind, since the links lines find their lists through this layout.
const RecordLayout RidgeWallPlateLayout{"RidgeWallPlateRec", RidgeWallPlateRec::W55 + PointerBytes,
                                        RidgeWallPlateRec::W43, 13};
const RecordLayout ValleyLayout{"ValleyRec", ValleyRec::L3 + PointerBytes, ValleyRec::L1, 3};
const RecordLayout HipLayout{"HipRec", HipRec::L2 + PointerBytes, HipRec::L1, 2};
const RecordLayout RafterLayout{"RafterRec", RafterRec::L2 + PointerBytes, RafterRec::L1, 2};
const RecordLayout EavesBeamLayout{"EavesBeamRec", EavesBeamRec::L5 + PointerBytes, EavesBeamRec::L1, 5};
const RecordLayout DentilRailLayout{"DentilRailRec", DentilRailRec::L5 + PointerBytes, DentilRailRec::L1, 5};
const RecordLayout RoofLightLayout{"RoofLightRec", RoofLightRec::L2 + PointerBytes, RoofLightRec::L1, 2};
const RecordLayout GutterLayout{"GutterRec", GutterRec::L5 + PointerBytes, GutterRec::L1, 5};
const RecordLayout GutterCornerLayout{"GutterCornerRec", GutterCornerRec::L1 + PointerBytes, GutterCornerRec::L1, 1};
const RecordLayout DownPipeLayout{"DownPipeRec", DownPipeRec::L1 + PointerBytes, DownPipeRec::L1, 1};
const RecordLayout FlatRoofLayout{"FlatRoofRec", FlatRoofRec::L4 + PointerBytes, FlatRoofRec::L1, 4};

namespace {

// Every record of the kinds below starts with its name.
std::vector<LineForm> NamedLines(std::initializer_list<LineForm> lines) {
  // The inner braces make one line holding one word. Being the first line, it is read before any
  // field of the record.
  std::vector<LineForm> all{{ShortName(0)}};
  all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

// A roof component section: each record is followed at once by the next, and
// when the block of records cannot be had the reader's name is reported with
// the number 0.
SectionForm RoofSectionForm(const RecordLayout& layout, int section, PickList& names,
                            SetupTable<SetupRecord>& table, std::vector<LineForm> lines, const char* reader,
                            RecordHook afterRead = nullptr) {
  // The values follow the order of SectionForm's fields. The false means that an empty line of the
  // section's own follows the last record, and the closing nullptr that nothing runs before the
  // records are read.
  return SectionForm{&layout, section, &names, &table, std::move(lines), false,
                     std::string("Out of Memory in ") + reader, 0, afterRead, nullptr};
}

// The times of a preparation-time list, each followed by a blank.
LineForm TimesLine(int first, int last) {
  // Both ends are included: TimesLine(2, 11) gives ten times.
  LineForm line;
  for (int t = first; t <= last; ++t) line.push_back(Real(PrepTimesRec::T(t), 5, 2));
  // An empty word still has a blank put before it, which makes the blank after the last time. On
  // reading, a literal stores nothing.
  line.push_back(Lit(""));
  return line;
}

std::vector<LineForm> PrepTimesLines() {
  // The name is written as it stands. T2 to T81 go ten to a line; T82 to
  // T176 share one long line.
  std::vector<LineForm> lines{{RawName()}};
  // First runs through 2, 12 and so on to 72, which makes eight lines, the last of them ending at
  // T81. With the name and the long line of 95 times a record takes ten lines.
  for (int first = 2; first < 82; first += 10) lines.push_back(TimesLine(first, first + 9));
  lines.push_back(TimesLine(82, 176));
  return lines;
}

// The twelve lines of bell-end row R.
void AddBellEndRow(std::vector<LineForm>& lines, int r) {
  using namespace BellEndRow;
  // Rows count from 0, and the offsets in the two helpers below are relative to the start of this
  // row.
  const int row = BellEndRec::Row(r);
  // Makes a line of reals with one decimal from M numbers; the helper after it does the same for
  // one-byte fields from their offsets.
  auto m = [row](std::initializer_list<int> ks) {
    LineForm line;
    for (int k : ks) line.push_back(Real(row + M(k), 10, 1));
    return line;
  };
  auto bytes = [row](std::initializer_list<int> offsets) {
    LineForm line;
    for (int offset : offsets) line.push_back(U8(row + offset, 10));
    return line;
  };
  // The order of the words is the file's and does not follow the field numbers. Together the
  // twelve lines take M(1) to M(14), K(1) to K(18), E(1) to E(16), P1 and P2 once each, which is
  // worth checking again after any change.
  lines.push_back(m({11, 12}));
  lines.push_back(m({13, 14}));
  lines.push_back(bytes({K(1), K(2)}));
  lines.push_back(bytes({K(4), K(3), K(12), K(11)}));
  lines.push_back(bytes({K(6), K(5), K(14), K(13)}));
  lines.push_back(bytes({K(7), K(8), K(15), K(16)}));
  // The odd E fields stand here and the even ones two lines further down, with a line of K fields
  // between them.
  lines.push_back(bytes({E(1), E(3), E(5), E(7), E(9), E(11), E(13), E(15)}));
  lines.push_back(bytes({K(10), K(9), K(18), K(17)}));
  lines.push_back(bytes({E(2), E(4), E(6), E(8), E(10), E(12), E(14), E(16)}));
  lines.push_back(m({2, 1}));
  // P2 comes before P1, each followed by its own four M values. Exchanging the two lines would
  // still load, but into the wrong fields.
  lines.push_back(JoinWords({bytes({P2}), m({3, 4, 5, 6})}));
  lines.push_back(JoinWords({bytes({P1}), m({7, 8, 9, 10})}));
}

// This kind has a full name as well as a short one, each on its own line, so it does not start
// from NamedLines. The full name becomes the item's text in the name list.
std::vector<LineForm> BellEndLines() {
  using namespace BellEndRec;
  std::vector<LineForm> lines{
      {FullName(0)},
      {ShortName(0)},
      JoinWords({{U8(B4, 6), YN(B8), YN(B9)}, RealWords({B12, B10, B11}, 7, 1), {YN(B7)}, RealWords({B13, B14}, 7, 1)}),
      {U8(B15, 10)},
      // The rafter-at-end flags are held inverted in the file.
      {I16(B1, 6), U8(B2, 6), U8(B3, 6), YNInverted(B5), YNInverted(B6)},
  };
  // Each row adds twelve lines, so a record has five lines before the rows, 12 times RowCount for
  // them, and the links line at the end.
  for (int r = 0; r < RowCount; ++r) AddBellEndRow(lines, r);
  lines.push_back({Links(B16)});
  return lines;
}

// A bell-end without an upper fan count suits fans of any size.
void DefaultFanMaximum(SetupRecord& rec, int32_t) {
  // Runs after the record's lines have been read and changes the record itself, so the 99 is also
  // what the next save writes.
  if (GetByteField(rec, BellEndRec::B3) == 0) SetByteField(rec, BellEndRec::B3, 99);
}

// The lines before the links take W1 to W42 once each. Most are 16-bit integers, but W2 and W3 are
// reals, W4 and W5 are 32 bits wide, W42 is unsigned and W41 is a flag, so a field cannot be moved
// between the helpers freely.
std::vector<LineForm> RidgeWallPlateLines() {
  using namespace RidgeWallPlateRec;
  std::vector<LineForm> lines = NamedLines({
      IntWords({W11, W27}, 6),
      IntWords({W12, W28}, 6),
      IntWords({W16, W17, W18, W19, W20, W21}, 6),
      IntWords({W32, W33, W34, W35, W36, W37}, 6),
      IntWords({W14, W29}, 6),
      IntWords({W13, W31}, 6),
      IntWords({W10, W26}, 6),
      {},  // an empty line; whatever it holds is ignored
      IntWords({W24, W25, W22, W23}, 6),
      IntWords({W38, W39, W40}, 6),
      IntWords({W9, W8}, 10),
      // Older files hold the finial design as a flag: "Y" is design 1.
      JoinWords({{U16(W42, 6).OneWhenYes(), YN(W41)},
                 RealWords({W2, W3}, 10, 1),
                 IntWords({W6, W7, W1}, 6),
                 {I32(W4, 6), I32(W5, 6)},
                 IntWords({W15, W30}, 6)}),
  });
  // One line form for each of W43 to W55; a list that continues on further lines is followed by
  // ReadItem.
  AddLinksLines(lines, W43, 13);
  return lines;
}

// Widths of 10 and 6 matter for writing. Reading goes by the order of the words, so the file's
// columns need not line up.
std::vector<LineForm> ValleyLines() {
  using namespace ValleyRec;
  std::vector<LineForm> lines = NamedLines({IntWords({V6, V1}, 10), IntWords({V2, V3}, 6), IntWords({V5, V4}, 6)});
  AddLinksLines(lines, L1, 3);
  return lines;
}

// H2 and H3 are the reals here, and the other eleven fields are integers. H1 comes last, on a line
// of its own.
std::vector<LineForm> HipLines() {
  using namespace HipRec;
  std::vector<LineForm> lines =
      NamedLines({RealWords({H2, H3}, 10, 1), IntWords({H9, H4}, 10), IntWords({H5, H6}, 6), IntWords({H8, H7}, 6),
                  IntWords({H10, H13, H12, H11}, 6), IntWords({H1}, 6)});
  AddLinksLines(lines, L1, 2);
  return lines;
}

// The twelve reals share one line and do not run in number order: A17 stands before A16, A9 before
// A8, and A18 between A8 and A10. A swap would raise no error, since the words look alike; the
// values would just land in each other's fields.
std::vector<LineForm> RafterLines() {
  using namespace RafterRec;
  std::vector<LineForm> lines = NamedLines({IntWords({A1, A2}, 6),
                                            RealWords({A12, A13, A14, A15, A17, A16, A7, A9, A8, A18, A10, A11}, 10, 1),
                                            IntWords({A3, A6, A5, A4}, 6)});
  AddLinksLines(lines, L1, 2);
  return lines;
}

// One integer line, one line of six reals, then five links lines, E3 leading the reals.
std::vector<LineForm> EavesBeamLines() {
  using namespace EavesBeamRec;
  std::vector<LineForm> lines = NamedLines({IntWords({E7}, 6), RealWords({E3, E1, E2, E6, E5, E4}, 10, 1)});
  AddLinksLines(lines, L1, 5);
  return lines;
}

std::vector<LineForm> DentilRailLines() {
  using namespace DentilRailRec;
  std::vector<LineForm> lines = NamedLines({RealWords({D1, D2}, 10, 1)});
  AddLinksLines(lines, L1, 5);
  return lines;
}

// The eight lines after the name take G1 to G29 once each: eleven reals on the first two, then
// eighteen integers. Several pairs are turned round, such as G4 before G3 and G14 before G13.
std::vector<LineForm> RoofLightLines() {
  using namespace RoofLightRec;
  std::vector<LineForm> lines = NamedLines({
      RealWords({G1, G2, G4, G3}, 10, 1),
      RealWords({G5, G6, G8, G7, G9, G10, G11}, 10, 1),
      IntWords({G12, G15}, 6),
      IntWords({G24, G27}, 6),
      IntWords({G18, G21}, 6),
      IntWords({G14, G13, G17, G16}, 6),
      IntWords({G20, G19, G23, G22}, 6),
      IntWords({G26, G25, G29, G28}, 6),
  });
  AddLinksLines(lines, L1, 2);
  return lines;
}

// U1 is the third word of its line, after U2 and U3.
std::vector<LineForm> GutterLines() {
  using namespace GutterRec;
  std::vector<LineForm> lines = NamedLines({RealWords({U2, U3, U1, U4, U5}, 10, 1)});
  AddLinksLines(lines, L1, 5);
  return lines;
}

std::vector<LineForm> GutterCornerLines() {
  using namespace GutterCornerRec;
  std::vector<LineForm> lines = NamedLines({RealWords({C4, C5}, 10, 1), IntWords({C1, C2, C3}, 6)});
  AddLinksLines(lines, L1, 1);
  return lines;
}

std::vector<LineForm> DownPipeLines() {
  // The empty braces are an empty list of lines, not one empty line, so a record is its name line
  // followed by one links line.
  std::vector<LineForm> lines = NamedLines({});
  AddLinksLines(lines, DownPipeRec::L1, 1);
  return lines;
}

// The name may come this late because ReadRecordSection adds it to the name list after all the
// record's lines are read. F2 is written in ten columns, 250 as "2.500E+02" with a blank before
// it.
std::vector<LineForm> FlatRoofLines() {
  using namespace FlatRoofRec;
  // No name line: the name is the last word of the third line. F2 is a
  // whole number written in exponent form.
  std::vector<LineForm> lines{
      RealWords({F4, F5}, 10, 1),
      RealWords({F6, F9}, 10, 1),
      JoinWords({RealWords({F7, F8, F3}, 10, 1), {Exponent(F2, 10), I16(F1, 10), ShortName(0)}}),
  };
  AddLinksLines(lines, L1, 4);
  return lines;
}

}  // namespace

// The form is built on the first call and then kept to the end of the program, as in the functions
// below, so the reference may be held. It stores the addresses of the name list and the table, not
// copies, and so sees their present contents.
const SectionForm& PrepTimesForm() {
  static const SectionForm form = RoofSectionForm(PrepTimesLayout, 32, SetupTables.Names.PrepTimes,
                                                  SetupTables.PrepTimes, PrepTimesLines(), "ReadPrepTimesListDetails");
  return form;
}

const SectionForm& BellEndForm() {
  // The one kind here with a hook: DefaultFanMaximum runs after each bell-end is read.
  static const SectionForm form = RoofSectionForm(BellEndLayout, 36, SetupTables.Names.BellEnds, SetupTables.BellEnds,
                                                  BellEndLines(), "ReadBEDetails", DefaultFanMaximum);
  return form;
}

const SectionForm& RidgeWallPlateForm() {
  static const SectionForm form =
      RoofSectionForm(RidgeWallPlateLayout, 37, SetupTables.Names.RidgeWallPlates, SetupTables.RidgeWallPlates,
                      RidgeWallPlateLines(), "ReadR_WPDetails");
  return form;
}

const SectionForm& ValleyForm() {
  static const SectionForm form = RoofSectionForm(ValleyLayout, 38, SetupTables.Names.Valleys, SetupTables.Valleys,
                                                  ValleyLines(), "ReadValleyDetails");
  return form;
}

const SectionForm& HipForm() {
  static const SectionForm form =
      RoofSectionForm(HipLayout, 39, SetupTables.Names.Hips, SetupTables.Hips, HipLines(), "ReadHipDetails");
  return form;
}

const SectionForm& RafterForm() {
  // The text at the end is the reader's function name, which for rafters is ReadOHVDetails. It
  // appears in the message "Out of Memory in ReadOHVDetails".
  static const SectionForm form = RoofSectionForm(RafterLayout, 40, SetupTables.Names.Rafters, SetupTables.Rafters,
                                                  RafterLines(), "ReadOHVDetails");
  return form;
}

const SectionForm& EavesBeamForm() {
  static const SectionForm form = RoofSectionForm(EavesBeamLayout, 41, SetupTables.Names.EavesBeams,
                                                  SetupTables.EavesBeams, EavesBeamLines(), "ReadEavesBeamDetails");
  return form;
}

const SectionForm& DentilRailForm() {
  static const SectionForm form = RoofSectionForm(DentilRailLayout, 42, SetupTables.Names.DentilRails,
                                                  SetupTables.DentilRails, DentilRailLines(), "ReadDentilRailDetails");
  return form;
}

const SectionForm& RoofLightForm() {
  static const SectionForm form = RoofSectionForm(RoofLightLayout, 43, SetupTables.Names.RoofLights,
                                                  SetupTables.RoofLights, RoofLightLines(), "ReadRLDetails");
  return form;
}

const SectionForm& GutterForm() {
  static const SectionForm form = RoofSectionForm(GutterLayout, 44, SetupTables.Names.Gutters, SetupTables.Gutters,
                                                  GutterLines(), "ReadGutterDetails");
  return form;
}

const SectionForm& GutterCornerForm() {
  // The form pairs the layout, names, table and lines of one kind. The compiler cannot tell one
  // kind's from another's, as their types are the same, so a new kind copied from this one needs
  // all of them changed.
  static const SectionForm form =
      RoofSectionForm(GutterCornerLayout, 45, SetupTables.Names.GutterCorners, SetupTables.GutterCorners,
                      GutterCornerLines(), "ReadGutterCornerDetails");
  return form;
}

const SectionForm& DownPipeForm() {
  static const SectionForm form = RoofSectionForm(DownPipeLayout, 46, SetupTables.Names.DownPipes,
                                                  SetupTables.DownPipes, DownPipeLines(), "ReadDownPipeDetails");
  return form;
}

const SectionForm& FlatRoofForm() {
  static const SectionForm form = RoofSectionForm(FlatRoofLayout, 47, SetupTables.Names.FlatRoofs,
                                                  SetupTables.FlatRoofs, FlatRoofLines(), "ReadFRDetails");
  return form;
}

// The pairs below stand in the order of their section numbers, 32 and then 36 to 47. A reader and
// its writer must name the same form, or a saved file could not be read back.
void ReadPrepTimesListDetails(SetupReader& in) { ReadRecordSection(in, PrepTimesForm()); }
void WritePrepTimesListDetails(SetupWriter& out) { WriteRecordSection(out, PrepTimesForm()); }
void ReadBEDetails(SetupReader& in) { ReadRecordSection(in, BellEndForm()); }
void WriteBEDetails(SetupWriter& out) { WriteRecordSection(out, BellEndForm()); }
void ReadR_WPDetails(SetupReader& in) { ReadRecordSection(in, RidgeWallPlateForm()); }
void WriteR_WPDetails(SetupWriter& out) { WriteRecordSection(out, RidgeWallPlateForm()); }
void ReadValleyDetails(SetupReader& in) { ReadRecordSection(in, ValleyForm()); }
void WriteValleyDetails(SetupWriter& out) { WriteRecordSection(out, ValleyForm()); }
void ReadHipDetails(SetupReader& in) { ReadRecordSection(in, HipForm()); }
void WriteHipDetails(SetupWriter& out) { WriteRecordSection(out, HipForm()); }
void ReadOHVDetails(SetupReader& in) { ReadRecordSection(in, RafterForm()); }
void WriteOHVDetails(SetupWriter& out) { WriteRecordSection(out, RafterForm()); }
void ReadEavesBeamDetails(SetupReader& in) { ReadRecordSection(in, EavesBeamForm()); }
void WriteEavesBeamDetails(SetupWriter& out) { WriteRecordSection(out, EavesBeamForm()); }
void ReadDentilRailDetails(SetupReader& in) { ReadRecordSection(in, DentilRailForm()); }
void WriteDentilRailDetails(SetupWriter& out) { WriteRecordSection(out, DentilRailForm()); }
void ReadRLDetails(SetupReader& in) { ReadRecordSection(in, RoofLightForm()); }
void WriteRLDetails(SetupWriter& out) { WriteRecordSection(out, RoofLightForm()); }
void ReadGutterDetails(SetupReader& in) { ReadRecordSection(in, GutterForm()); }
void WriteGutterDetails(SetupWriter& out) { WriteRecordSection(out, GutterForm()); }
void ReadGutterCornerDetails(SetupReader& in) { ReadRecordSection(in, GutterCornerForm()); }
void WriteGutterCornerDetails(SetupWriter& out) { WriteRecordSection(out, GutterCornerForm()); }
void ReadDownPipeDetails(SetupReader& in) { ReadRecordSection(in, DownPipeForm()); }
void WriteDownPipeDetails(SetupWriter& out) { WriteRecordSection(out, DownPipeForm()); }
void ReadFRDetails(SetupReader& in) { ReadRecordSection(in, FlatRoofForm()); }
void WriteFRDetails(SetupWriter& out) { WriteRecordSection(out, FlatRoofForm()); }

}  // namespace kelvor

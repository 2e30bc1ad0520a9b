#include "setupdata/stock_sections.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "setupdata/item_links.h"
#include "setupdata/record_forms.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

const RecordLayout SupplierLayout{"SupplierRec", 233, 233, 0};
const RecordLayout StockItemLayout{"StockItemRec", 293, 293, 0};
const RecordLayout StockGroupLayout{"StockGroupRec", 74, StockGroupRec::GroupItems, 1};
const RecordLayout DiscountCodeLayout{"DiscountCodeRec", 10, 10, 0};

namespace {

constexpr int SupplierSection = 1;
constexpr int StockListSection = 2;
constexpr int StockGroupSection = 3;
constexpr int DiscountCodeSection = 4;
constexpr int AnalysisCodeSection = 5;
constexpr int SetupBySection = 6;

// The width of the supplier page's words, and of the names of the sections
// that hold names only.
constexpr int SupplierWordWidth = 40;
constexpr int NameWordWidth = 24;

// The glass flag's line is padded to the width of the other supplier lines.
constexpr const char* GlassFlagPad = "                                       ";

const SectionForm& SupplierForm() {
  using namespace SupplierRec;
  static const SectionForm form{&SupplierLayout,
                                SupplierSection,
                                &SetupTables.Names.Suppliers,
                                &SetupTables.Suppliers,
                                {
                                    {FullName(SupplierWordWidth)},
                                    {Text(T1, 30, SupplierWordWidth)},
                                    {Text(T2, 30, SupplierWordWidth)},
                                    {Text(T3, 30, SupplierWordWidth)},
                                    {Text(T4, 30, SupplierWordWidth)},
                                    {Text(T5, 30, SupplierWordWidth)},
                                    {Text(T6, 30, SupplierWordWidth)},
                                    {Text(T7, 15, SupplierWordWidth)},
                                    {Text(T8, 25, SupplierWordWidth)},
                                    {YN(G1), Lit(GlassFlagPad).NoBlank()},
                                    {},  // the record's empty line
                                },
                                true,
                                "Out of Memory in ReadSupplierDetails",
                                3};
  return form;
}

// The item's line begins with its running number, which the writer puts in
// front of the line from the item's place in the list and the reader
// ignores: the empty first word stands in its place. An older line that
// stops before F8 gives F8 the value of F6.
const SectionForm& StockListForm() {
  using namespace StockItemRec;
  static const SectionForm form{
      &StockItemLayout,
      StockListSection,
      nullptr,
      &SetupTables.StockItems,
      {{Lit(""),      Text(C2, 20, 16),  Text(C1, 20, 16),  Text(D, 50, 51), I16(I12, 3), I16(I13, 3),
        Real(P4, 9, 4), Real(P5, 9, 4),  YN(F6),            I32(I14, 7),     Percent(P2, 4, 1),
        Percent(P1, 4, 1), Real(P3, 5, 2), I16(I1, 5),      YN(F8).DefaultWhenMissing(F6),
        I16(I10, 5),    YN(F5),          I16(I11, 5),       YN(F4),          YN(F3),      YN(F7),
        I16(I4, 5),     I16(I5, 5),      I16(I6, 5),        I16(I7, 5),      I16(I8, 5),  I16(I9, 5),
        YN(F1),         YN(F2),          I16(I3, 5),        I16(I2, 5)}},
      false,
      "Out of memory in ReadStockListDetails",
      0};
  return form;
}

// The file holds the group type less one. The group's line ends with its
// number negated, which the writer appends after the line's last blank and
// the reader ignores.
void GroupTypeFromFile(SetupRecord& rec, int32_t) {
  SetInt16Field(rec, StockGroupRec::GroupType, GetInt16Field(rec, StockGroupRec::GroupType) + 1);
}

// The section's own item links may name its groups: their count is known
// before its records are read.
void SetStockGroupCount(int32_t count) { SetupTables.StockGroupCount = count; }

const SectionForm& StockGroupForm() {
  using namespace StockGroupRec;
  static const SectionForm form{&StockGroupLayout,
                                StockGroupSection,
                                nullptr,
                                &SetupTables.StockGroups,
                                {
                                    {Text(GroupName, 50, 30), I16(GroupType, 0), I32(GroupValues, 6),
                                     I32(GroupValues + 4, 6), I32(GroupValues + 8, 6), YN(GroupFlag), Lit("")},
                                    {Links(GroupItems)},
                                },
                                false,
                                "Out of Memory in ReadStockGroupDetails",
                                1,
                                GroupTypeFromFile,
                                SetStockGroupCount};
  return form;
}

const SectionForm& DiscountCodeForm() {
  static const SectionForm form{&DiscountCodeLayout,
                                DiscountCodeSection,
                                &SetupTables.Names.DiscountCodes,
                                &SetupTables.DiscountCodes,
                                {{ShortName(NameWordWidth), Real(DiscountCodeRec::R1, 10, 1)}},
                                false,
                                "Out of Memory in DiscountCodeDetails",
                                0};
  return form;
}

const SetupSection& SectionNumbered(int sectionNumber) {
  return SetupSections[static_cast<std::size_t>(sectionNumber - 1)];
}

// The N names of a section of names only, one a line after its header: they
// become the list, with their numbers as values and ids.
void ReadSectionNames(SetupReader& in, int32_t n, PickList& names) {
  FreePickList(names);
  for (int32_t i = 1; i <= n; ++i) AddPickItem(GetWord(ReadSetupLine(in), 1), names, i, true);
  SkipSetupLines(in, 1);
}

void WriteNameSection(SetupWriter& out, int sectionNumber, const PickList& names) {
  WriteSetupLine(out, std::to_string(CountListNodes(names)) + SectionNumbered(sectionNumber).HeaderText);
  for (const PickListNode& node : names.Nodes) WriteSetupLine(out, PackTextWord(node.Name.str(), NameWordWidth));
  WriteSetupLine(out, "");
}

}  // namespace

void ReadSupplierDetails(SetupReader& in) { ReadRecordSection(in, SupplierForm()); }
void WriteSupplierDetails(SetupWriter& out) { WriteRecordSection(out, SupplierForm()); }

void ReadStockListDetails(SetupReader& in) {
  ReadRecordSection(in, StockListForm());
  SetupTables.StockItemCount = CountTableRecords(SetupTables.StockItems);
}

void WriteStockListDetails(SetupWriter& out) {
  const SectionForm& form = StockListForm();
  int32_t n = CountTableRecords(*form.Table);
  WriteSetupLine(out, std::to_string(n) + SectionOf(form).HeaderText);
  for (int32_t i = 1; i <= n; ++i)
    WriteSetupLine(out, PackIntWord(i, 4) + WriteRecordLine(form.Lines[0], *TableRecord(*form.Table, i), nullptr));
  WriteSetupLine(out, "");
}

void ReadStockGroupDetails(SetupReader& in) {
  ReadRecordSection(in, StockGroupForm());
  SetupTables.StockGroupCount = CountTableRecords(SetupTables.StockGroups);
}

void WriteStockGroupDetails(SetupWriter& out) {
  const SectionForm& form = StockGroupForm();
  int32_t n = CountTableRecords(*form.Table);
  WriteSetupLine(out, std::to_string(n) + SectionOf(form).HeaderText);
  for (int32_t i = 1; i <= n; ++i) {
    const SetupRecord& rec = *TableRecord(*form.Table, i);
    // The line is written from a copy of the image that holds the type as
    // the file does.
    SetupRecord shown;
    shown.Image = rec.Image;
    SetInt16Field(shown, StockGroupRec::GroupType, GetInt16Field(rec, StockGroupRec::GroupType) - 1);
    WriteSetupLine(out, WriteRecordLine(form.Lines[0], shown, nullptr) + PackIntWord(-i, 6));
    WriteItem(out, ListAt(rec, StockGroupLayout, StockGroupRec::GroupItems));
  }
  WriteSetupLine(out, "");
}

void DiscountCodeDetails(SetupReader& in) {
  ReadRecordSection(in, DiscountCodeForm());
  SetupTables.DiscountCodeCount = CountTableRecords(SetupTables.DiscountCodes);
}

void WriteDiscountCodeDetails(SetupWriter& out) { WriteRecordSection(out, DiscountCodeForm()); }

// Each code gets a record of totals, which the calculation clears and fills;
// the records are taken before the names are read.
void AnalysisCodeDetails(SetupReader& in) {
  int32_t n = ReadSectionHeader(in, SectionNumbered(AnalysisCodeSection).TraceName);
  SetupTables.AnalysisCodes.clear();
  SizeAnalysisTotals(n, "Out of Memory in AnalysisCodeDetails");
  ReadSectionNames(in, n, SetupTables.Names.AnalysisCodes);
}

void SizeAnalysisTotals(int32_t count, const char* message) {
  std::size_t n = static_cast<std::size_t>(std::max<int32_t>(count, 0));
  ReleaseCharge(std::exchange(SetupTables.AnalysisCodeCharge, 0));
  if (!ChargeBlock(AnalysisCodeBytes, static_cast<int64_t>(n))) FatalError(message, "", 0);
  SetupTables.AnalysisCodeCharge = AnalysisCodeBytes * static_cast<int64_t>(n);
  SetupTables.AnalysisCodes.resize(n);
  SetupTables.AnalysisCodeCount = static_cast<int32_t>(n);
}

void WriteAnalysisCodeDetails(SetupWriter& out) {
  WriteNameSection(out, AnalysisCodeSection, SetupTables.Names.AnalysisCodes);
}

void ReadSetupBy(SetupReader& in) {
  ReadSectionNames(in, ReadSectionHeader(in, SectionNumbered(SetupBySection).TraceName), SetupTables.Names.SetupBy);
}
void WriteSetupBy(SetupWriter& out) { WriteNameSection(out, SetupBySection, SetupTables.Names.SetupBy); }

void CopyStockPrices() {
  for (int32_t i = 1; i <= CountTableRecords(SetupTables.StockItems); ++i) {
    SetupRecord& item = *TableRecord(SetupTables.StockItems, i);
    SetRealField(item, StockItemRec::P6, GetRealField(item, StockItemRec::P4));
    SetRealField(item, StockItemRec::P7, GetRealField(item, StockItemRec::P5));
  }
}

bool IsGlassSupplier(const PickListNode& node) {
  const SetupRecord* supplier = TableRecord(SetupTables.Suppliers, node.Value);
  return supplier && GetFlagField(*supplier, SupplierRec::G1);
}

const SetupRecord* StockItemRecord(int32_t n) { return TableRecord(SetupTables.StockItems, n); }

const SetupRecord* StockGroupRecord(int32_t n) { return TableRecord(SetupTables.StockGroups, n); }

const ItemLinkList& StockGroupMembers(const SetupRecord& group) {
  return ListAt(group, StockGroupLayout, StockGroupRec::GroupItems);
}

int32_t FindStockItem(const std::string& code) {
  std::string wanted = TrimTrailing(code);
  for (int32_t i = 1; i <= CountTableRecords(SetupTables.StockItems); ++i)
    if (TrimTrailing(GetTextField(*TableRecord(SetupTables.StockItems, i), StockItemRec::C2)) == wanted) return i;
  return 0;
}

std::vector<const SectionForm*> StockSectionForms() {
  return {&SupplierForm(), &StockListForm(), &StockGroupForm(), &DiscountCodeForm()};
}

}  // namespace kelvor

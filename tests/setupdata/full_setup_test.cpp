// A whole setup file with records in every section: every record kind, its
// name list and its item-link lists, read and written through the real load
// and save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/record_forms.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/setup_file.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupdata/text_lists.h"
#include "setupdata/window_components.h"
#include "tests/setupdata/form_coverage.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/base_units.h"
#include "tests/support/temp_dir.h"

namespace kelvor {
namespace {

std::vector<const SectionForm*> AllForms() {
  std::vector<const SectionForm*> forms = StockSectionForms();
  for (const SectionForm* form : WindowComponentForms()) forms.push_back(form);
  for (const SectionForm* form : {&SpacerForm(), &UnitTypeForm(), &GlassStyleForm()}) forms.push_back(form);
  for (const SectionForm* form : {&PrepTimesForm(), &BellEndForm(), &RidgeWallPlateForm(), &ValleyForm(), &HipForm(),
                                  &RafterForm(), &EavesBeamForm(), &DentilRailForm(), &RoofLightForm(), &GutterForm(),
                                  &GutterCornerForm(), &DownPipeForm(), &FlatRoofForm(), &RoofSystemForm()})
    forms.push_back(form);
  for (const SectionForm* form : ProductSystemForms()) forms.push_back(form);
  return forms;
}

// The bytes of a record kind that its file does not hold: kept in memory only.
bool NotInFile(const SectionForm& form, int offset) {
  if (form.Layout == &StockItemLayout) return offset >= StockItemRec::P6 && offset < StockItemRec::P6 + 2 * RealBytes;
  if (form.Layout == &PLSystemLayout) return offset == PLSystemRec::Marks || offset == PLSystemRec::Marks + 1;
  if (form.Layout == &OpenerLayout) return offset == OpenerRec::H1;  // always set on reading
  return false;
}

TEST(FullSetup, EveryFormWritesEachByteOfItsRecordOnce) {
  for (const SectionForm* form : AllForms()) {
    SCOPED_TRACE(form->Layout->Name);
    EXPECT_EQ(form->Layout->ListStart + PointerBytes * form->Layout->ListCount, form->Layout->Size);
    std::vector<int> covered = test::ImageCoverage(*form);
    // A chained record's first four bytes are the place of its next link.
    int first = form->Layout == &StockItemLayout ? 0 : PointerBytes;
    int end = form->Layout == &StockItemLayout ? StockItemRec::W : form->Layout->ListStart;
    for (int offset = first; offset < end; ++offset)
      EXPECT_EQ(covered[static_cast<std::size_t>(offset)], NotInFile(*form, offset) ? 0 : 1) << "byte " << offset;
    std::map<int, int> lists = test::ListLines(*form);
    EXPECT_EQ(static_cast<int>(lists.size()), form->Layout->ListCount);
    for (auto [offset, count] : lists) EXPECT_EQ(count, 1) << "list " << offset;
  }
}

// A value for word K of a form that the file holds as it is written.
void FillWord(SetupRecord& rec, const WordForm& w, int k) {
  int small = k % 90 + 1;
  switch (w.Kind) {
    case WordKind::Int16:
    case WordKind::Word: SetInt16Field(rec, w.Offset, small); break;
    case WordKind::Byte: SetByteField(rec, w.Offset, small); break;
    case WordKind::Int32: SetInt32Field(rec, w.Offset, 1000 * small); break;
    case WordKind::Real: SetRealField(rec, w.Offset, w.Decimals ? small + 0.5 : small); break;
    case WordKind::Percent: SetRealField(rec, w.Offset, small / 100.0); break;
    case WordKind::Exponent: SetRealField(rec, w.Offset, 1000 * small); break;
    case WordKind::Flag:
    case WordKind::InvertedFlag:
    case WordKind::FlagLetter: SetFlagField(rec, w.Offset, k % 3 != 0); break;
    case WordKind::Text:
    case WordKind::RawText: SetTextField(rec, w.Offset, w.Capacity, "T" + std::to_string(small)); break;
    case WordKind::EndCut: SetByteField(rec, w.Offset, k % 5); break;
    case WordKind::JointKind: SetByteField(rec, w.Offset, k % 3); break;
    default: break;
  }
}

ItemLink Link(int16_t element) {
  ItemLink link;
  link.Element = element;
  return link;
}

// A record of the layout's kind with every word of the lines given a value of
// its own; its first list holds a link to an item and its last, in the second
// record, eighty links to items and groups: more than one line holds.
SetupRecord FilledRecord(const RecordLayout& layout, const std::vector<LineForm>& lines, int seed) {
  SetupRecord rec = NewSetupRecord(layout);
  int k = seed;
  for (const LineForm& line : lines)
    for (const WordForm& w : line) FillWord(rec, w, ++k);
  if (!rec.Lists.empty()) {
    rec.Lists.front().Links.push_back(Link(1));
    if (seed > 0)
      for (int i = 0; i < 80; ++i) rec.Lists.back().Links.push_back(Link(static_cast<int16_t>(i % 2 ? 2 : -2)));
  }
  return rec;
}

bool HasWord(const SectionForm& form, WordKind kind) {
  for (const LineForm& line : form.Lines)
    for (const WordForm& w : line)
      if (w.Kind == kind) return true;
  return false;
}

// Two records in the form's table, with their names.
void FillSection(const SectionForm& form) {
  std::vector<SetupRecord> records;
  // The unit types have a third, so that unit type 2 lies between the fixed
  // first and last and has price lists.
  int count = form.Layout == &UnitTypeLayout ? 3 : 2;
  for (int i = 0; i < count; ++i) records.push_back(FilledRecord(*form.Layout, form.Lines, i * 300));
  if (form.Layout == &GlassStyleLayout)
    for (SetupRecord& rec : records) SetInt16Field(rec, GlassStyleRec::P, 0);  // the test has no panels
  form.Table->RecordBytes = form.Layout->Size;
  ASSERT_TRUE(StoreTableBlock(*form.Table, std::move(records)));
  if (!form.Names) return;
  FreePickList(*form.Names);
  bool full = HasWord(form, WordKind::FullName);
  for (int32_t i = 1; i <= count; ++i) {
    AddPickItem(full ? "FULL NAME " + std::to_string(i) : "", *form.Names, i, !full);
    form.Names->Nodes.back().Name = "SN" + std::to_string(i);
  }
}

void FillNames(PickList& list, const std::string& stem, int count, bool withText) {
  FreePickList(list);
  for (int32_t i = 1; i <= count; ++i) {
    AddPickItem(stem + " " + std::to_string(i), list, i, !withText);
    list.Nodes.back().Name = stem.substr(0, 3) + std::to_string(i);
  }
}

// Two glass price lists with two price lines each, for unit type 2 and two
// glass types; the other rows without lines.
void FillGlassPriceLists() {
  int32_t units = CountTableRecords(SetupTables.UnitTypes);
  int32_t glass = CountListNodes(SetupTables.Names.GlassTypes);
  SetupTables.UnitTypeCount = units;
  TextLists.GlassTypeCount = glass;
  SetupTables.GlassPriceLists.clear();
  SetupTables.GlassPriceLists.resize(static_cast<std::size_t>(GlassPLSIndex(units - 1, glass) + 1));
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) InitGlassPL(row);
  int seed = 0;
  for (int32_t glassType : {1, 3}) {
    GlassPriceRow& row = SetupTables.GlassPriceLists[static_cast<std::size_t>(GlassPLSIndex(2, glassType))];
    row.Row = FilledRecord(GlassPriceListLayout, {GlassPriceRowLine()}, seed += 100);
    SetFlagField(row.Row, GlassPriceListRec::Has, true);
    SetInt16Field(row.Row, GlassPriceListRec::Panel, 0);
    for (int i = 0; i < 2; ++i)
      row.Lines.push_back(FilledRecord(GlassPriceLineLayout, GlassPriceLineForm().Lines, seed += 10));
  }
}

class FullSetupTest : public ::testing::Test {
 protected:
  test::TempDir Top;
  std::filesystem::path OldCwd;
  void SetUp() override {
    test::StartSetupUnits();
    Env.SetupDirectory = Top.Dir();
    OldCwd = std::filesystem::current_path();
    std::filesystem::current_path(Top.Path);
    test::WriteWholeFile(Top.Path / PanelFileName, std::string(4, '\0'));  // a chain without panels
  }
  void TearDown() override {
    std::filesystem::current_path(OldCwd);
    SetupTablesInit();
    TextListsInit();
    FixedBlocksInit();
  }
};

// The company details and devices of a bare setup, and two records in every
// record section, two names in every list.
std::string FullSetupText() {
  std::vector<std::string> demo;
  platform::ReadTextLines(std::string(KELVOR_SOURCE_DIR) + "/tests/setupdata/fixtures/bare_setup.dft", demo);
  SetupReader in;
  in.Lines = demo;
  LoadSetupLines(in);
  FillNames(SetupTables.Names.GlassTypes, "FLOAT GLASS", 3, true);
  FillNames(SetupTables.Names.GlassPatterns, "PATTERN", 2, true);
  FillNames(SetupTables.Names.LockTypes, "LOCK", 2, true);
  FillNames(SetupTables.Names.AnalysisCodes, "PROFILE", 2, false);
  FillNames(SetupTables.Names.SetupBy, "ESTIMATOR", 2, false);
  SetupTables.AnalysisCodeCount = 2;
  for (const SectionForm* form : AllForms()) FillSection(*form);
  SetupTables.StockItemCount = 2;
  SetupTables.StockGroupCount = 2;
  FillGlassPriceLists();
  SetupWriter out;
  WriteSetupLines(out);
  return out.Text;
}

TEST_F(FullSetupTest, EverySectionWithRecordsLoadsAndSavesByteForByte) {
  const std::string text = FullSetupText();
  // Records in every section, an item-link list continued on a second line,
  // the empty sections between them.
  EXPECT_NE(text.find("\r\n2  Bead\r\n"), std::string::npos);
  EXPECT_NE(text.find(" CONT\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n0   BLANK\r\n\r\n2 Prep. Times List\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n2 GlassPLS\r\n"), std::string::npos);
  SetupTablesInit();
  TextListsInit();
  FixedBlocksInit();
  test::WriteWholeFile(Top.Path / SetupFileName, text);

  LoadSetupFile();
  for (const SectionForm* form : AllForms())
    EXPECT_EQ(CountTableRecords(*form->Table), form->Layout == &UnitTypeLayout ? 3 : 2) << form->Layout->Name;
  EXPECT_EQ(SetupTables.StockItemCount, 2);
  EXPECT_EQ(SetupTables.AnalysisCodeCount, 2);
  EXPECT_EQ(SetupTables.PLSystemCount, 2);
  EXPECT_EQ(SetupTables.UnitTypeCount, 3);
  AfterSetupLoad();
  SaveSetupFile();
  EXPECT_EQ(test::ReadWholeFile(Top.Path / SetupFileName), text);
  EXPECT_EQ(test::ReadWholeFile(Top.Path / SetupBackupName), text);

  // The same from list form, as the setup screens leave the tables.
  SetupTables2LL();
  SaveSetupFile();
  EXPECT_EQ(test::ReadWholeFile(Top.Path / SetupFileName), text);
}

}  // namespace
}  // namespace kelvor

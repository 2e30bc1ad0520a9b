#include "setupdata/glass_sections.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bounded_walk.h"
#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"
#include "setupdata/text_lists.h"

namespace kelvor {

const RecordLayout SpacerLayout{"SpacerRec", 148, 148, 0};
const RecordLayout UnitTypeLayout{"UnitTypeRec", 30, 30, 0};
const RecordLayout GlassStyleLayout{"GlassStyleRec", 114, 114, 0};
const RecordLayout GlassPriceListLayout{"GlassPriceList", 56, 56, 0};
const RecordLayout GlassPriceLineLayout{"GlassPriceLine", 168, GlassPriceLineRec::K1, 2};

namespace {

constexpr int GlassPLSSection = 22;
constexpr const char* GlassPLSTrace = "GLASS PLS";
constexpr const char* PanelFileBad = "FILE KELVOR.PAN IS BAD !";
// A panel line in the panel file: four fields of 11 bytes.
constexpr int64_t PanelLineFileBytes = 44;

// A spacer row: per group three measures and the percentage, the next
// group's first measure written straight after the percentage.
LineForm SpacerRow(int row) {
  LineForm line;
  for (int group = 1; group <= 3; ++group) {
    for (int k = 1; k <= 3; ++k) {
      WordForm measure = Real(SpacerRec::Measure(row, group, k), 7, 2);
      line.push_back(group > 1 && k == 1 ? measure.NoBlank() : measure);
    }
    line.push_back(Percent(SpacerRec::Percentage(row, group), 3, 0));
  }
  return line;
}

// A glass-style row: per group two measures and the percentage, each word
// followed by a blank.
LineForm GlassStyleRow(int row) {
  LineForm line;
  for (int group = 1; group <= 3; ++group) {
    line.push_back(Real(GlassStyleRec::Measure(row, group, 1), 6, 2));
    line.push_back(Real(GlassStyleRec::Measure(row, group, 2), 6, 2));
    line.push_back(Percent(GlassStyleRec::Percentage(row, group), 3, 1));
  }
  line.push_back(Lit(""));
  return line;
}

// One grid row of a price line: its twelve values, each followed by a blank.
LineForm PriceGridRow(int row) {
  LineForm line;
  for (int column = 1; column <= 3; ++column)
    for (int pair = 1; pair <= 2; ++pair)
      for (int value = 1; value <= 2; ++value)
        line.push_back(Real(GlassPriceLineRec::Grid(row, column, pair, value), 6, 2));
  line.push_back(Lit(""));
  return line;
}

// A glass style names a panel of the panel file: it is loaded now, and a
// panel the file does not have leaves the style without one.
void LoadStylePanel(SetupRecord& rec, int32_t) {
  int32_t panel = GetInt16Field(rec, GlassStyleRec::P);
  if (panel <= 0) return;
  LoadPanel(SetupFile.PanelFile, panel);
  SetInt16Field(rec, GlassStyleRec::P, panel);
}

void FreeGlassPriceLists() {
  SetupTables.GlassPriceLists.clear();
  ReleaseCharge(std::exchange(SetupTables.GlassPriceCharge, 0));
}

// The number of rows: a group of one row per glass type and one for any
// glass type, for each unit type but the first and the last, which are
// fixed entries without prices. Fewer than three unit types give no rows.
int32_t GlassPriceRowCount() {
  if (SetupTables.UnitTypeCount < 3) return 0;
  return GlassPLSIndex(SetupTables.UnitTypeCount - 1, TextLists.GlassTypeCount) + 1;
}


// The row a "unit type, glass type" line of the section names. A pair
// outside the table would address memory that is not there: the file is
// damaged (nullptr when the fatal error returns, during the exit).
GlassPriceRow* RowOfLine(const std::string& line) {
  int32_t unitType = TextToLong(GetWord(line, 1));
  int32_t glassType = TextToLong(GetWord(line, 2));
  if (unitType < 2 || unitType >= SetupTables.UnitTypeCount || glassType < 0 || glassType > TextLists.GlassTypeCount) {
    FatalError("FILE KVRUTILS.DFT IS BAD !", std::string(GlassPLSTrace) + ": " + line, GlassPLSSection);
    return nullptr;
  }
  return &SetupTables.GlassPriceLists[static_cast<std::size_t>(GlassPLSIndex(unitType, glassType))];
}

// --- The panel file ---

int64_t PanelFileSize(platform::DosFile& panels) {
  int64_t size = 0;
  if (int rc = platform::FileSize(panels, size)) RunTimeError(rc);
  return size;
}

void ReadPanelBytes(platform::DosFile& panels, int64_t offset, void* buffer, std::size_t count) {
  if (int rc = platform::ReadAt(panels, offset, buffer, count)) RunTimeError(rc);
}

int64_t ReadPanelLong(platform::DosFile& panels, int64_t offset) {
  uint8_t b[4];
  ReadPanelBytes(panels, offset, b, sizeof b);
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

uint16_t ReadPanelWord(platform::DosFile& panels, int64_t offset) {
  uint8_t b[2];
  ReadPanelBytes(panels, offset, b, sizeof b);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

// The name of the link at Offset: its length byte and characters, read from
// the 256 bytes after its next offset (fewer at the end of the file).
std::string ReadPanelName(platform::DosFile& panels, int64_t offset) {
  uint8_t buffer[256] = {};
  std::size_t got = 0;
  if (int rc = platform::ReadSome(panels, offset + 4, buffer, sizeof buffer, got)) RunTimeError(rc);
  return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
}

// A walk along the links of the panel file: every next offset must leave
// room for the four bytes of the link's own next offset, and the walk can
// take no more steps than the file has bytes, so that a looping or broken
// chain ends in a fatal error instead of a hang or a read past the end.
BoundedWalk PanelChainWalk(int64_t fileSize) {
  BoundedWalk walk;
  walk.Lowest = 1;
  walk.Highest = fileSize - 4;
  return walk;
}

void DamagedPanelFile(const char* routine, int64_t offset) {
  FatalError(PanelFileBad, std::string("Damaged panel file in ") + routine, static_cast<int32_t>(offset));
}

// The next offset of the link at Offset, checked by the walk.
int64_t NextPanelLink(platform::DosFile& panels, BoundedWalk& walk, int64_t offset, const char* routine) {
  int64_t next = ReadPanelLong(panels, offset);
  if (!WalkStep(walk, next) && walk.Fault) DamagedPanelFile(routine, walk.FaultAt);
  return walk.Fault ? 0 : next;
}

bool TracingPanels() { return (Env.DebugBits & DebugPanelFile) != 0; }

// The panel trace goes to the standard output as it is made.
void TracePanel(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

void FreePanels() {
  SetupTables.Panels.clear();
  ReleaseCharge(std::exchange(SetupTables.PanelCharge, 0));
}

}  // namespace

const SectionForm& SpacerForm() {
  static const SectionForm form{&SpacerLayout,
                                19,
                                &SetupTables.Names.Spacers,
                                &SetupTables.Spacers,
                                {{FullName(10)}, {ShortName(10)}, SpacerRow(1), SpacerRow(2)},
                                false,
                                "Out of Memory in ReadSpacerDetails",
                                0};
  return form;
}

const SectionForm& UnitTypeForm() {
  namespace U = UnitTypeRec;
  static const SectionForm form{
      &UnitTypeLayout,
      20,
      &SetupTables.Names.UnitTypes,
      &SetupTables.UnitTypes,
      {{FullName(15)},
       {ShortName(15)},
       {U8(U::U1, 0), YN(U::U2)},
       {I16(U::K1, 3), I16(U::K3, 3), I16(U::K2, 3), I16(U::K4, 3), I16(U::K5, 3), I16(U::K6, 3), Lit("")},
       {I16(U::M1, 3), I16(U::M3, 3), I16(U::M2, 3), I16(U::M4, 3), I16(U::M5, 3), I16(U::M6, 3), Lit("")}},
      false,
      "Out of Memory in ReadUnitTypeDetails",
      0};
  return form;
}

const SectionForm& GlassStyleForm() {
  static const SectionForm form{
      &GlassStyleLayout,
      21,
      &SetupTables.Names.GlassStyles,
      &SetupTables.GlassStyles,
      {{FullName(10)}, {ShortName(10)}, {I16(GlassStyleRec::P, 0)}, GlassStyleRow(1), GlassStyleRow(2)},
      false,
      "Out of Memory in ReadGSDetails",
      0,
      LoadStylePanel};
  return form;
}

const SectionForm& GlassPriceLineForm() {
  namespace P = GlassPriceLineRec;
  static const SectionForm form{
      &GlassPriceLineLayout,
      GlassPLSSection,
      nullptr,
      nullptr,
      {{Real(P::L, 4, 2), Real(P::W, 6, 2)}, PriceGridRow(1), PriceGridRow(2), {Links(P::K2)}, {Links(P::K1)}},
      false,
      "Out of Memory in ReadGlassDetails",
      6};
  return form;
}

const LineForm& GlassPriceRowLine() {
  namespace G = GlassPriceListRec;
  static const LineForm line{Real(G::V2, 4, 2),    I32(G::A1, 7), I32(G::A2, 7),    I32(G::B1, 7),
                             I32(G::B2, 7),        YN(G::Q2),     I16(G::Q4, 3),    Percent(G::X2, 5, 1),
                             Percent(G::X1, 5, 1), YN(G::Q1),     I16(G::Panel, 3), YN(G::Q3),
                             Real(G::V1, 10, 2)};
  return line;
}

void ReadSpacerDetails(SetupReader& in) { ReadRecordSection(in, SpacerForm()); }
void WriteSpacerDetails(SetupWriter& out) { WriteRecordSection(out, SpacerForm()); }

void ReadUnitTypeDetails(SetupReader& in) {
  ReadRecordSection(in, UnitTypeForm());
  SetupTables.UnitTypeCount = CountListNodes(SetupTables.Names.UnitTypes);
}
void WriteUnitTypeDetails(SetupWriter& out) { WriteRecordSection(out, UnitTypeForm()); }

void ReadGSDetails(SetupReader& in) { ReadRecordSection(in, GlassStyleForm()); }
void WriteGSDetails(SetupWriter& out) { WriteRecordSection(out, GlassStyleForm()); }

void InitGlassPL(GlassPriceRow& row) {
  namespace G = GlassPriceListRec;
  row.Row = NewSetupRecord(GlassPriceListLayout);
  row.Lines.clear();
  SetFlagField(row.Row, G::Q1, true);
  SetFlagField(row.Row, G::Q2, true);
  SetFlagField(row.Row, G::Q3, true);
  SetInt32Field(row.Row, G::A2, 99999);
  SetInt32Field(row.Row, G::B2, 99999);
}

void ReadGlassDetails(SetupReader& in, GlassPriceRow& row) {
  ReleaseRowLines(row);
  SetFlagField(row.Row, GlassPriceListRec::Has, true);
  RecordNames names;
  ReadRecordLine(GlassPriceRowLine(), ReadSetupLine(in), row.Row, names);
  const SectionForm& form = GlassPriceLineForm();
  int32_t m = ReadSectionHeader(in, "GLASS PL");
  if (m > 0) {
    if (!ChargeBlock(GlassPriceLineBytes, m)) FatalError(form.OutOfMemory, "", form.OutOfMemoryCode);
    SetupTables.GlassPriceCharge += GlassPriceLineBytes * m;
    row.Lines.reserve(static_cast<std::size_t>(m));
    for (int32_t i = 0; i < m; ++i) {
      SetupRecord line = NewSetupRecord(GlassPriceLineLayout);
      ReadOneRecord(in, form, line, names);
      row.Lines.push_back(std::move(line));
    }
  }
  SkipSetupLines(in, 1);
}

void WriteGlassDetails(SetupWriter& out, const GlassPriceRow& row) {
  WriteSetupLine(out, WriteRecordLine(GlassPriceRowLine(), row.Row, nullptr));
  WriteSetupLine(out, std::to_string(row.Lines.size()) + "  ");
  for (const SetupRecord& line : row.Lines) WriteOneRecord(out, GlassPriceLineForm(), line, nullptr);
  WriteSetupLine(out, "");
}

void ReadGlassPLS(SetupReader& in) {
  FreeGlassPriceLists();
  int32_t rows = GlassPriceRowCount();
  if (!ChargeBlock(GlassPriceListLayout.Size, rows)) FatalError("Out of Memory in ReadGlassPLS", "", 8);
  SetupTables.GlassPriceCharge = int64_t{GlassPriceListLayout.Size} * rows;
  SetupTables.GlassPriceLists.resize(static_cast<std::size_t>(rows));
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) InitGlassPL(row);
  int32_t n = ReadSectionHeader(in, GlassPLSTrace);
  if (n == 0) SkipSetupLines(in, 1);
  for (int32_t i = 0; i < n; ++i) {
    SetupFile.Record = i + 1;
    GlassPriceRow* row = RowOfLine(ReadSetupLine(in));
    if (!row) return;
    ReadGlassDetails(in, *row);
  }
  for (GlassPriceRow& row : SetupTables.GlassPriceLists) {
    int32_t panel = GetInt16Field(row.Row, GlassPriceListRec::Panel);
    if (!GetFlagField(row.Row, GlassPriceListRec::Has) || panel <= 0) continue;
    LoadPanel(SetupFile.PanelFile, panel);
    SetInt16Field(row.Row, GlassPriceListRec::Panel, panel);
  }
}

void WriteGlassPLS(SetupWriter& out) {
  const std::vector<GlassPriceRow>& rows = SetupTables.GlassPriceLists;
  auto has = [](const GlassPriceRow& row) { return GetFlagField(row.Row, GlassPriceListRec::Has); };
  int32_t n = static_cast<int32_t>(std::count_if(rows.begin(), rows.end(), has));
  WriteSetupLine(out, std::to_string(n) + SetupSections[GlassPLSSection - 1].HeaderText);
  if (n == 0) WriteSetupLine(out, "");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!has(rows[i])) continue;
    int32_t unitType = 0, glassType = 0;
    SplitGlassPLSIndex(static_cast<int32_t>(i), unitType, glassType);
    WriteSetupLine(out, std::to_string(unitType) + " " + std::to_string(glassType));
    WriteGlassDetails(out, rows[i]);
  }
}

bool GlassPLSRowEmpty(int32_t row) {
  if (row < 1 || row >= static_cast<int32_t>(SetupTables.GlassPriceLists.size())) return true;
  return SetupTables.GlassPriceLists[static_cast<std::size_t>(row)].Lines.empty();
}

const GlassPriceRow* GlassPriceRowFor(int32_t unitType, int32_t glassType) {
  if (unitType < 2 || glassType < 0 || glassType > TextLists.GlassTypeCount) return nullptr;
  int32_t row = GlassPLSIndex(unitType, glassType);
  if (row < 1 || row >= static_cast<int32_t>(SetupTables.GlassPriceLists.size())) return nullptr;
  return &SetupTables.GlassPriceLists[static_cast<std::size_t>(row)];
}

const SetupRecord* GlassPriceLineFor(const GlassPriceRow* row, double value) {
  if (!row) return nullptr;
  std::vector<double> limits;
  for (const SetupRecord& line : row->Lines) limits.push_back(GetRealField(line, GlassPriceLineRec::L));
  int32_t band = FindGlassPriceBand(limits, value);
  return band == 0 ? nullptr : &row->Lines[static_cast<std::size_t>(band - 1)];
}

void ReleaseRowLines(GlassPriceRow& row) {
  ReleaseCharge(GlassPriceLineBytes * static_cast<int64_t>(row.Lines.size()));
  SetupTables.GlassPriceCharge -= GlassPriceLineBytes * static_cast<int64_t>(row.Lines.size());
  row.Lines.clear();
}

namespace {

// Count new rows at Index, or false when the table would pass its limit or
// the heap has no room.
bool InsertEmptyRows(std::size_t index, int32_t count) {
  std::vector<GlassPriceRow>& rows = SetupTables.GlassPriceLists;
  if (!ChargeBlock(GlassPriceListLayout.Size, count)) return false;
  SetupTables.GlassPriceCharge += int64_t{GlassPriceListLayout.Size} * count;
  std::vector<GlassPriceRow> empty(static_cast<std::size_t>(count));
  for (GlassPriceRow& row : empty) InitGlassPL(row);
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index), std::make_move_iterator(empty.begin()),
              std::make_move_iterator(empty.end()));
  return true;
}

void EraseRows(std::size_t index, int32_t count) {
  std::vector<GlassPriceRow>& rows = SetupTables.GlassPriceLists;
  auto first = rows.begin() + static_cast<std::ptrdiff_t>(index);
  for (auto it = first; it != first + count; ++it) ReleaseRowLines(*it);
  rows.erase(first, first + count);
  ReleaseCharge(int64_t{GlassPriceListLayout.Size} * count);
  SetupTables.GlassPriceCharge -= int64_t{GlassPriceListLayout.Size} * count;
}

// The unit types with price lists: 2 to the count less one.
int32_t PricedUnitTypes() { return std::max(SetupTables.UnitTypeCount - 2, 0); }

}  // namespace

bool AddGlassTypeRows() {
  int32_t groups = PricedUnitTypes();
  if (int64_t{TextLists.GlassTypeCount + 2} * groups > GlassPriceRowLimit) return false;
  if (!ChargeBlock(GlassPriceListLayout.Size, groups)) return false;
  ReleaseCharge(int64_t{GlassPriceListLayout.Size} * groups);
  // From the last group back, so that the earlier groups stay where they are.
  for (int32_t u = groups + 1; u >= 2; --u)
    InsertEmptyRows(static_cast<std::size_t>(GlassPLSIndex(u, TextLists.GlassTypeCount) + 1), 1);
  ++TextLists.GlassTypeCount;
  return true;
}

void RemoveGlassTypeRows(int32_t g) {
  if (g < 1 || g > TextLists.GlassTypeCount) return;
  for (int32_t u = PricedUnitTypes() + 1; u >= 2; --u) EraseRows(static_cast<std::size_t>(GlassPLSIndex(u, g)), 1);
  --TextLists.GlassTypeCount;
}

bool AddUnitTypeRows() {
  int32_t span = TextLists.GlassTypeCount + 1;
  if (int64_t{span} * (PricedUnitTypes() + 1) > GlassPriceRowLimit) return false;
  return InsertEmptyRows(SetupTables.GlassPriceLists.size(), span);
}

void RemoveUnitTypeRows(int32_t unitType) {
  if (unitType < 2 || unitType > PricedUnitTypes() + 1) return;
  EraseRows(static_cast<std::size_t>(GlassPLSIndex(unitType, 0)), TextLists.GlassTypeCount + 1);
}

void ReadPanelPU(platform::DosFile& panels) {
  FreePickList(SetupTables.Names.Panels);
  FreePanels();
  int64_t size = PanelFileSize(panels);
  if (size < 4) {
    DamagedPanelFile("ReadPanelPU", 0);
    return;
  }
  // The links first, then their names: a damaged chain is found before any
  // memory is given to it.
  BoundedWalk walk = PanelChainWalk(size);
  std::vector<int64_t> links;
  for (int64_t position = 0;;) {
    int64_t next = NextPanelLink(panels, walk, position, "ReadPanelPU");
    if (next == 0) break;
    links.push_back(position);
    position = next;
  }
  int32_t count = 0;
  for (int64_t link : links) AddPickItem(ReadPanelName(panels, link), SetupTables.Names.Panels, ++count, false);
  if (!ChargeBlock(PanelEntryBytes, count)) FatalError("Out of Memory in ReadPanelPU", "", 8);
  SetupTables.PanelCharge = PanelEntryBytes * count;
  SetupTables.Panels.resize(static_cast<std::size_t>(count));
}

void LoadPanel(platform::DosFile* panels, int32_t& n) {
  if (!panels || n < 1 || n > static_cast<int32_t>(SetupTables.Panels.size())) {
    n = 0;
    return;
  }
  PanelEntry& entry = SetupTables.Panels[static_cast<std::size_t>(n - 1)];
  if (entry.Loaded) return;
  entry.Lines.clear();
  int64_t size = PanelFileSize(*panels);
  if (size < 4) {
    n = 0;
    DamagedPanelFile("LoadPanel", 0);
    return;
  }
  // Panel N is link N of the chain; the walk stops there at the latest.
  BoundedWalk walk = PanelChainWalk(size);
  int64_t link = 0, next = 0;
  for (int32_t k = 1;; ++k) {
    if (TracingPanels())
      TracePanel("Panel " + PackIntWord(k, 2) + " @ " + PackIntWord(static_cast<int32_t>(link), 4) + " = " +
                 ReadPanelName(*panels, link) + "\n");
    next = NextPanelLink(*panels, walk, link, "LoadPanel");
    if (k == n || next == 0) break;
    link = next;
  }
  if (next == 0) {
    n = 0;
    return;
  }
  // The name's length byte, the panel's numbers and its lines must all lie
  // inside the file.
  int64_t position = link + 4;
  if (TracingPanels()) TracePanel("    Name @ " + std::to_string(position) + "\n");
  uint8_t nameLength = 0;
  if (position < size) ReadPanelBytes(*panels, position, &nameLength, 1);
  position += 1 + nameLength;
  if (TracingPanels()) TracePanel("    Data @ " + std::to_string(position) + "\n");
  int32_t lines = 0;
  if (position + 6 <= size) {
    entry.D1 = ReadPanelWord(*panels, position);
    entry.D2 = ReadPanelWord(*panels, position + 2);
    lines = ReadPanelWord(*panels, position + 4);
  }
  position += 6;
  if (position + int64_t{lines} * PanelLineFileBytes > size) {
    n = 0;
    DamagedPanelFile("LoadPanel", link);
    return;
  }
  for (int32_t remaining = lines; remaining > 0; --remaining) {
    if (TracingPanels()) TracePanel("    Line " + PackIntWord(remaining, 4) + " ... ");
    ChargeSafe(PanelLineBytes);
    SetupTables.PanelCharge += PanelLineBytes;
    PanelLine line;
    for (auto& field : line.Fields) {
      ReadPanelBytes(*panels, position, field.data(), field.size());
      position += static_cast<int64_t>(field.size());
    }
    entry.Lines.push_back(line);
    if (TracingPanels()) TracePanel("Done.\n");
  }
  // Each line read goes in front of the ones before it.
  std::reverse(entry.Lines.begin(), entry.Lines.end());
  entry.Loaded = true;
}

}  // namespace kelvor

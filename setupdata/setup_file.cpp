#include "setupdata/setup_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "setupdata/fixed_blocks.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"

namespace kelvor {

SetupFileState SetupFile;

namespace {

constexpr const char* SetupNotice = "KELVOR Setup ";
constexpr const char* SetupReleaseDate = "01:06:2024";
constexpr const char* SetupVersion = "1.0";
constexpr const char* EmptySectionLine = "0   BLANK";
constexpr const char* SyncLine = "SYNC";

using Kind = SetupSectionKind;

}  // namespace

const std::array<SetupSection, SetupSectionCount> SetupSections = {{
    {Kind::Records, " Supplier Details.", "SUPPLIER"},
    {Kind::Records, " Item List.", "ITEM"},
    {Kind::Records, "  StockGroup", "STOCK GROUP"},
    {Kind::Records, "  DiscountCode", "DISCOUNT CODE"},
    {Kind::Records, "  AnalysisCode", "ANALYSIS CODE"},
    {Kind::Records, "  SetupBy", "SETUPBY"},
    {Kind::Empty, "", ""},
    {Kind::Empty, "", ""},
    {Kind::Records, "  Bead", "BEAD"},
    {Kind::Records, "  Gasket", "GASKET"},
    {Kind::Records, "  Reinforcing", "REIN"},
    {Kind::Records, "  Extrusion", "EXT"},
    {Kind::Records, "  Furniture", "FURN"},
    {Kind::Records, "  Hinge", "HINGE"},
    {Kind::Records, "  Opener", "OPENER"},
    {Kind::Records, "  Sill", "SILL"},
    {Kind::TextListNamed, "", ""},  // glass types
    {Kind::TextListNamed, "", ""},  // glass patterns
    {Kind::Records, "  Spacer", "SPACER"},
    {Kind::Records, "  UnitSize", "UNITSIZE "},
    {Kind::Records, "  GS", "GS"},
    {Kind::Records, " GlassPLS", "GLASS PLS"},
    {Kind::Records, "  Brick3", "BRICK2"},
    {Kind::Records, "  Packer", "PACKER"},
    {Kind::Records, "  Pivot", "PIVOT"},
    {Kind::Records, "  BP2", "BP2"},
    {Kind::Records, "  CP2", "CP2"},
    {Kind::Records, "  Finish", "FINISH"},
    {Kind::TextListPlain, "", ""},  // lock types
    {Kind::Records, "  Furniture Titles", "FURN TYPES"},
    {Kind::Empty, "", ""},
    {Kind::Records, " Prep. Times List", "PREP. TIMES LIST "},
    {Kind::Empty, "", ""},
    {Kind::Empty, "", ""},
    {Kind::Empty, "", ""},
    {Kind::Records, " BE2", "BE2"},
    {Kind::Records, " R_WP", "R_WP"},
    {Kind::Records, " Valley2", "VALLEY2"},
    {Kind::Records, " Hip2", "HIP2"},
    {Kind::Records, " OHV2", "OHV2"},
    {Kind::Records, " EavesBeam", "EAVESBEAM"},
    {Kind::Records, " DentilRail", "DentilRAIL"},
    {Kind::Records, " RL", "RL"},
    {Kind::Records, " Gutter2", "GUTTER"},
    {Kind::Records, " GutterCorner", "GUTTERCORNER"},
    {Kind::Records, " DownPipe", "DOWNPIPE"},
    {Kind::Records, " FR", "FR"},
    {Kind::Records, " RoofS3", "RoofS3"},
    {Kind::Records, " Conservatory Systems2.", "CONS SYSTEM2"},
    {Kind::Records, "  PLSystems.", "PLSYSTEM"},
}};

std::string ReadSetupLine(SetupReader& in) {
  if (in.Next >= in.Lines.size()) return std::string();
  return in.Lines[in.Next++];
}

void SkipSetupLines(SetupReader& in, int n) {
  for (int i = 0; i < n; ++i) ReadSetupLine(in);
}

int64_t SetupLinesLeft(const SetupReader& in) {
  return in.Next >= in.Lines.size() ? 0 : static_cast<int64_t>(in.Lines.size() - in.Next);
}

void WriteSetupLine(SetupWriter& out, const std::string& line) {
  out.Text += line;
  out.Text += "\r\n";
}

std::string PackTextWord(const std::string& text, int width) { return PackWord(text, width, ' '); }

std::string PackIntWord(int32_t n, int width) {
  std::string digits = std::to_string(n);
  return width > static_cast<int>(digits.size()) ? MakeSpaces(width - static_cast<int>(digits.size())) + digits
                                                 : digits;
}

std::string PackRealWord(double x, int width, int decimals) { return RealToText(x, width, decimals); }
std::string PackFlagWord(bool b) { return BoolToYN(b); }
std::string PackInvertedFlagWord(bool b) { return BoolToYN(!b); }
std::string PackPercentWord(double fraction, int width, int decimals) {
  return RealToText(fraction * 100, width, decimals);
}

std::string GetTextWord(const std::string& line, int n) { return GetWord(line, n); }
int32_t GetLongWord(const std::string& line, int n) { return TextToLong(GetWord(line, n)); }
double GetRealWord(const std::string& line, int n) { return TextToReal(GetWord(line, n)); }
bool GetFlagWord(const std::string& line, int n) { return YNToBool(GetWord(line, n)); }
bool GetInvertedFlagWord(const std::string& line, int n) { return !YNToBool(GetWord(line, n)); }
double GetPercentWord(const std::string& line, int n) { return TextToReal(GetWord(line, n)) / 100; }

int32_t ReadSectionHeader(SetupReader& in, const std::string& traceName) {
  std::string line = ReadSetupLine(in);
  int32_t count = TextToLong(GetWord(line, 1));
  if ((Env.DebugBits & DebugSetupSections) != 0) {
    std::printf("%s%s\n%10lld%10lld\n", PadRight(traceName, 20).c_str(), line.c_str(),
                static_cast<long long>(platform::HeapFree()), static_cast<long long>(platform::LargestHeapBlock()));
    std::fflush(stdout);
  }
  // Every record takes at least one line: a larger count, or a negative one,
  // is a damaged file, and would size an allocation.
  if (count < 0 || count > SetupLinesLeft(in)) FatalError("FILE KVRUTILS.DFT IS BAD !", line, count);
  return count;
}

void SkipEmptySection(SetupReader& in) { SkipSetupLines(in, 2); }

void CheckSetupSync(SetupReader& in) {
  std::string line = ReadSetupLine(in);
  if (line.substr(0, 20) != SyncLine) FatalError("FILE KVRUTILS.DFT IS BAD !", line, 0);
}

void WriteEmptySection(SetupWriter& out) {
  WriteSetupLine(out, EmptySectionLine);
  WriteSetupLine(out, "");
}

void WriteSetupSync(SetupWriter& out) { WriteSetupLine(out, SyncLine); }

namespace {

// The records of a section are read by the reader of its record kind; a
// section of a kind this program does not read yet must be empty: anything
// else would leave the setup silently incomplete.
void ReadRecordSection(SetupReader& in, const SetupSection& section) {
  std::string headerLine = in.Next < in.Lines.size() ? in.Lines[in.Next] : std::string();
  int32_t count = ReadSectionHeader(in, section.TraceName);
  if (count > 0)
    FatalError("Cannot read records of section " + TrimTrailing(section.TraceName), headerLine, count);
  SkipSetupLines(in, 1);
}

void WriteRecordSection(SetupWriter& out, const SetupSection& section) {
  WriteSetupLine(out, std::string("0") + section.HeaderText);
  WriteSetupLine(out, "");
}

PickList& TextListOf(int sectionNumber) {
  SetupNameLists& names = SetupTables.Names;
  return sectionNumber == 17 ? names.GlassTypes : sectionNumber == 18 ? names.GlassPatterns : names.LockTypes;
}

void ReadSections(SetupReader& in) {
  for (int i = 0; i < SetupSectionCount; ++i) {
    const SetupSection& section = SetupSections[static_cast<std::size_t>(i)];
    switch (section.Kind) {
      case Kind::Records: ReadRecordSection(in, section); break;
      case Kind::Empty: SkipEmptySection(in); break;
      case Kind::TextListNamed: ReadTextList(in, TextListOf(i + 1)); break;
      case Kind::TextListPlain: ReadTextListPlain(in, TextListOf(i + 1), false); break;
    }
    if (i + 1 == 17) TextLists.GlassTypeCount = CountListNodes(SetupTables.Names.GlassTypes);
  }
}

void WriteSections(SetupWriter& out) {
  for (int i = 0; i < SetupSectionCount; ++i) {
    const SetupSection& section = SetupSections[static_cast<std::size_t>(i)];
    switch (section.Kind) {
      case Kind::Records: WriteRecordSection(out, section); break;
      case Kind::Empty: WriteEmptySection(out); break;
      case Kind::TextListNamed: WriteTextList(out, TextListOf(i + 1)); break;
      case Kind::TextListPlain: WriteTextListPlain(out, TextListOf(i + 1)); break;
    }
  }
}

std::string SetupPath(const char* name) { return platform::ResolvePath(Env.SetupDirectory, name); }

// Keeps the setup file about to be replaced as KVRUTILS.BAK: a second name for
// the same file when the file system allows it, else a copy. The file itself
// stays in place until the new one is renamed over it.
void KeepSetupBackup(const std::string& current, const std::string& backup) {
  if (!platform::FileExists(current)) return;
  std::error_code ec;
  std::filesystem::remove(backup, ec);
  if (ec) RunTimeError(platform::IoAccessDenied);
  std::filesystem::create_hard_link(current, backup, ec);
  if (!ec) return;
  std::filesystem::copy_file(current, backup, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) RunTimeError(platform::IoDiskWriteError);
}

}  // namespace

void LoadSetupLines(SetupReader& in) {
  SetupFile.ItemLinkCounter = 0;
  SkipSetupLines(in, 2);
  ReadSections(in);
  ReadFixedBlocks(in);
  CheckSetupSync(in);
}

void LoadSetupFile() {
  SetupReader in;
  if (int rc = platform::ReadTextLines(SetupPath(SetupFileName), in.Lines))
    FatalError("Error Opening " + Env.SetupDirectory + SetupFileName, "", rc);
  platform::DosFile panels;
  if (int rc = platform::OpenFile(panels, platform::ResolvePath("", PanelFileName), platform::FileMode::ReadOnly))
    FatalError(std::string("Error Opening ") + PanelFileName, "", rc);
  LoadSetupLines(in);
  platform::CloseFile(panels);
}

void WriteSetupLines(SetupWriter& out) {
  WriteSetupLine(out, std::string(SetupNotice) + SetupReleaseDate + " " + SetupVersion + " " + FixedBlocks.Company.Name.str());
  WriteSetupLine(out, "");
  WriteSections(out);
  WriteFixedBlocks(out);
  WriteSetupSync(out);
}

void SaveSetupFile() {
  SetupWriter out;
  WriteSetupLines(out);
  std::string newPath = SetupPath(SetupNewFileName);
  platform::DosFile f;
  int rc = platform::CreateFile(f, newPath);
  if (rc == platform::IoOk) rc = platform::WriteAt(f, 0, out.Text.data(), out.Text.size());
  if (rc == platform::IoOk) rc = platform::FlushFile(f);
  int closeRc = platform::CloseFile(f);
  if (rc == platform::IoOk) rc = closeRc;
  if (rc != platform::IoOk) {
    platform::EraseFile(newPath);
    RunTimeError(rc);
  }
  std::string current = SetupPath(SetupFileName);
  KeepSetupBackup(current, SetupPath(SetupBackupName));
  if (int renameRc = platform::RenameFile(newPath, current)) RunTimeError(renameRc);
}

void AfterSetupLoad() {
  for (CustomReportSlot& slot : FixedBlocks.ReportSlots)
    slot.FileExists = IsPlainFileName(slot.FileName) &&
                      platform::FileExists(SetupPath((slot.FileName.str() + ".DFT").c_str()));
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\:") == std::string::npos;
}

void SetupFileInit() { SetupFile = SetupFileState{}; }

}  // namespace kelvor

/*
 * Turns the setup file into the tables in memory and back. A load takes all lines at once, passes
 * the two title lines, lets each section and then the fixed blocks consume their lines in turn,
 * and ends with the SYNC check; AfterSetupLoad then derives the working data. A save runs through
 * the same table of sections to build the whole text in memory, and touches the disk only
 * afterwards. Sections are known by position alone, so a reader that takes one line too many or
 * too few upsets everything behind it.
 */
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
#include "setupdata/glass_sections.h"
#include "setupdata/product_systems.h"
#include "setupdata/roof_components.h"
#include "setupdata/roof_systems.h"
#include "setupdata/stock_sections.h"
#include "setupdata/window_components.h"
#include "setupdata/setup_tables.h"
#include "setupdata/text_lists.h"

namespace kelvor {

// Shared by the whole load: the section loop sets the position, and NumberOutOfRange reads it for
// its message. Only one load can run at a time.
SetupFileState SetupFile;

namespace {

// Six words, so that the version is word 8 of the title line and the company
// name words 9 onward: the name and the description the setup-file chooser
// shows.
constexpr const char* SetupNotice = "KELVOR Windows and Conservatories Setup File ";
constexpr const char* SetupReleaseDate = "01:06:2024";
constexpr const char* SetupVersion = "1.0";
// The leading 0 stands where other sections have their record count. A load passes over this line
// without looking at it.
constexpr const char* EmptySectionLine = "0   BLANK";
constexpr const char* SyncLine = "SYNC";

using Kind = SetupSectionKind;

}  // namespace

// The index plus 1 is the section number that TextListOf and ReadSections test for, so inserting
// or moving an entry means changing those numbers too. A Records entry needs both functions, since
// they are called without a null check. The header texts of record sections begin with a blank
// because they follow the count directly: the count must remain word 1 of the line. The header
// text is not compared on reading.
const std::array<SetupSection, SetupSectionCount> SetupSections = {{
    {Kind::Records, " Supplier Details.", "SUPPLIER", ReadSupplierDetails, WriteSupplierDetails},
    {Kind::Records, " Item List.", "ITEM", ReadStockListDetails, WriteStockListDetails},
    {Kind::Records, "  StockGroup", "STOCK GROUP", ReadStockGroupDetails, WriteStockGroupDetails},
    {Kind::Records, "  DiscountCode", "DISCOUNT CODE", DiscountCodeDetails, WriteDiscountCodeDetails},
    {Kind::Records, "  AnalysisCode", "ANALYSIS CODE", AnalysisCodeDetails, WriteAnalysisCodeDetails},
    {Kind::Records, "  SetupBy", "SETUPBY", ReadSetupBy, WriteSetupBy},
    {Kind::Empty, "", ""},
    {Kind::Empty, "", ""},
    {Kind::Records, "  Bead", "BEAD", ReadBeadDetails, WriteBeadDetails},
    {Kind::Records, "  Gasket", "GASKET", ReadGasketDetails, WriteGasketDetails},
    {Kind::Records, "  Reinforcing", "REIN", ReadReinDetails, WriteReinDetails},
    {Kind::Records, "  Extrusion", "EXT", ReadExtDetails, WriteExtDetails},
    {Kind::Records, "  Furniture", "FURN", ReadFurnDetails, WriteFurnDetails},
    {Kind::Records, "  Hinge", "HINGE", ReadHingeDetails, WriteHingeDetails},
    {Kind::Records, "  Opener", "OPENER", ReadOpenerDetails, WriteOpenerDetails},
    {Kind::Records, "  Sill", "SILL", ReadSillDetails, WriteSillDetails},
    {Kind::TextListNamed, "", ""},  // glass types
    {Kind::TextListNamed, "", ""},  // glass patterns
    {Kind::Records, "  Spacer", "SPACER", ReadSpacerDetails, WriteSpacerDetails},
    {Kind::Records, "  UnitSize", "UNITSIZE ", ReadUnitTypeDetails, WriteUnitTypeDetails},
    {Kind::Records, "  GS", "GS", ReadGSDetails, WriteGSDetails},
    {Kind::Records, " GlassPLS", "GLASS PLS", ReadGlassPLS, WriteGlassPLS},
    {Kind::Records, "  Brick3", "BRICK2", ReadBrickDetails, WriteBrickDetails},
    {Kind::Records, "  Packer", "PACKER", ReadPackerDetails, WritePackerDetails},
    {Kind::Records, "  Pivot", "PIVOT", ReadPivotDetails, WritePivotDetails},
    {Kind::Records, "  BP2", "BP2", ReadBPDetails, WriteBPDetails},
    {Kind::Records, "  CP2", "CP2", ReadCPDetails, WriteCPDetails},
    {Kind::Records, "  Finish", "FINISH", ReadFinishDetails, WriteFinishDetails},
    {Kind::TextListPlain, "", ""},  // lock types
    {Kind::Records, "  Furniture Titles", "FURN TYPES", ReadFurnTypes, WriteFurnTypes},
    {Kind::Empty, "", ""},
    {Kind::Records, " Prep. Times List", "PREP. TIMES LIST ", ReadPrepTimesListDetails, WritePrepTimesListDetails},
    {Kind::Empty, "", ""},
    {Kind::Empty, "", ""},
    {Kind::Empty, "", ""},
    {Kind::Records, " BE2", "BE2", ReadBEDetails, WriteBEDetails},
    {Kind::Records, " R_WP", "R_WP", ReadR_WPDetails, WriteR_WPDetails},
    {Kind::Records, " Valley2", "VALLEY2", ReadValleyDetails, WriteValleyDetails},
    {Kind::Records, " Hip2", "HIP2", ReadHipDetails, WriteHipDetails},
    {Kind::Records, " OHV2", "OHV2", ReadOHVDetails, WriteOHVDetails},
    {Kind::Records, " EavesBeam", "EAVESBEAM", ReadEavesBeamDetails, WriteEavesBeamDetails},
    {Kind::Records, " DentilRail", "DentilRAIL", ReadDentilRailDetails, WriteDentilRailDetails},
    {Kind::Records, " RL", "RL", ReadRLDetails, WriteRLDetails},
    {Kind::Records, " Gutter2", "GUTTER", ReadGutterDetails, WriteGutterDetails},
    {Kind::Records, " GutterCorner", "GUTTERCORNER", ReadGutterCornerDetails, WriteGutterCornerDetails},
    {Kind::Records, " DownPipe", "DOWNPIPE", ReadDownPipeDetails, WriteDownPipeDetails},
    {Kind::Records, " FR", "FR", ReadFRDetails, WriteFRDetails},
    {Kind::Records, " RoofS3", "RoofS3", ReadRoofS, WriteRoofS},
    {Kind::Records, " Conservatory Systems2.", "CONS SYSTEM2", ReadConsSystemDetails, WriteConsSystemDetails},
    {Kind::Records, "  PLSystems.", "PLSYSTEM", ReadPLSystemDetails, WritePLSystemDetails},
}};

// Next stops at the number of lines, however often this is called. The reference points into the
// reader's lines, so it holds only as long as they are left unchanged.
const std::string& ReadSetupLine(SetupReader& in) {
  static const std::string none;
  if (in.Next >= in.Lines.size()) return none;
  return in.Lines[in.Next++];
}

void SkipSetupLines(SetupReader& in, int n) {
  for (int i = 0; i < n; ++i) ReadSetupLine(in);
}

// The comparison comes first because both values are unsigned: a plain subtraction would wrap
// round to a huge number if Next were beyond the end.
int64_t SetupLinesLeft(const SetupReader& in) {
  return in.Next >= in.Lines.size() ? 0 : static_cast<int64_t>(in.Lines.size() - in.Next);
}

// The line end is added here, so the text passed in must not bring its own.
void WriteSetupLine(SetupWriter& out, const std::string& line) {
  out.Text += line;
  out.Text += "\r\n";
}

std::string PackTextWord(const std::string& text, int width) { return PackWord(text, width, ' '); }

// A number wider than the field is written whole rather than cut: -12 in width 6 gets three blanks
// in front, while 1234567 takes seven characters. A number that fills its width has no blank
// before it, so the caller must separate the words.
std::string PackIntWord(int32_t n, int width) {
  std::string digits = std::to_string(n);
  return width > static_cast<int>(digits.size()) ? MakeSpaces(width - static_cast<int>(digits.size())) + digits
                                                 : digits;
}

std::string PackRealWord(double x, int width, int decimals) { return RealToText(x, width, decimals); }
std::string PackFlagWord(bool b) { return BoolToYN(b); }
std::string PackInvertedFlagWord(bool b) { return BoolToYN(!b); }
// GetPercentWord undoes this: 0.175 is written as 17.5 and read back as 0.175. Digits beyond the
// given decimals are lost on the way.
std::string PackPercentWord(double fraction, int width, int decimals) {
  return RealToText(fraction * 100, width, decimals);
}

std::string GetTextWord(const std::string& line, int n) { return GetWord(line, n); }
int32_t GetLongWord(const std::string& line, int n) { return TextToLong(GetWord(line, n)); }
double GetRealWord(const std::string& line, int n) { return TextToReal(GetWord(line, n)); }
bool GetFlagWord(const std::string& line, int n) { return YNToBool(GetWord(line, n)); }
// A missing word gives true here, the opposite of GetFlagWord, because the result is turned round
// after the conversion.
bool GetInvertedFlagWord(const std::string& line, int n) { return !YNToBool(GetWord(line, n)); }
double GetPercentWord(const std::string& line, int n) { return TextToReal(GetWord(line, n)) / 100; }

// Uses up the header line and leaves the reader at the first record. At the end of a cut-off file
// the line is empty and the count 0, so the remaining record sections look empty and the SYNC
// check reports the damage.
int32_t ReadSectionHeader(SetupReader& in, const std::string& traceName) {
  std::string line = ReadSetupLine(in);
  int32_t count = TextToLong(GetWord(line, 1));
  // Traced before the count is checked, and flushed, so that the header of a damaged section still
  // appears before the fatal error.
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

// Nothing may follow the word: even one trailing blank makes the compared text differ. A file that
// ended early arrives here with an empty line and fails in the same way.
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

// For the text list sections only. Any number other than 17 and 18 gives the lock types, which are
// section 29.
PickList& TextListOf(int sectionNumber) {
  SetupNameLists& names = SetupTables.Names;
  return sectionNumber == 17 ? names.GlassTypes : sectionNumber == 18 ? names.GlassPatterns : names.LockTypes;
}

void ReadSections(SetupReader& in) {
  for (int i = 0; i < SetupSectionCount; ++i) {
    const SetupSection& section = SetupSections[static_cast<std::size_t>(i)];
    // Set before the section is read, so that an error inside it can name the place.
    SetupFile.Section = i + 1;
    SetupFile.Record = 0;
    switch (section.Kind) {
      case Kind::Records: section.Read(in); break;
      case Kind::Empty: SkipEmptySection(in); break;
      case Kind::TextListNamed: ReadTextList(in, TextListOf(i + 1)); break;
      case Kind::TextListPlain: ReadTextListPlain(in, TextListOf(i + 1), false); break;
    }
    // Taken as soon as the list is complete, so the count is already there for the sections that
    // follow.
    if (i + 1 == 17) TextLists.GlassTypeCount = CountListNodes(SetupTables.Names.GlassTypes);
  }
}

// Has to produce for each kind exactly the lines that ReadSections takes up for it, since the next
// section is found only by where this one ends.
void WriteSections(SetupWriter& out) {
  for (int i = 0; i < SetupSectionCount; ++i) {
    const SetupSection& section = SetupSections[static_cast<std::size_t>(i)];
    switch (section.Kind) {
      case Kind::Records: section.Write(out); break;
      case Kind::Empty: WriteEmptySection(out); break;
      case Kind::TextListNamed: WriteTextList(out, TextListOf(i + 1)); break;
      case Kind::TextListPlain: WriteTextListPlain(out, TextListOf(i + 1)); break;
    }
  }
}

// The comment texts named by the roof systems, the structure types and the
// window systems, in that order.
void LoadSystemComments() {
  // One name goes in for each record, empty and repeated ones included, so positions can be worked
  // out: with 3 roof systems the first structure type's name is at index 3.
  std::vector<std::string> names;
  auto collect = [&names](SetupTable<SetupRecord>& table, int offset) {
    for (int32_t i = 1; i <= CountTableRecords(table); ++i)
      names.push_back(GetTextField(*TableRecord(table, i), offset));
  };
  collect(SetupTables.RoofSystems, RoofCommentName);
  collect(SetupTables.ConsSystems, ConsCommentName);
  collect(SetupTables.PLSystems, PLCommentName);
  LoadComments(names);
}

std::string SetupPath(const char* name) { return platform::ResolvePath(Env.SetupDirectory, name); }

// Keeps the setup file about to be replaced as KVRUTILS.BAK: a second name for
// the same file when the file system allows it, else a copy, made under a
// scratch name and renamed over the old backup, so that a failure leaves the
// old backup. The file itself stays in place until the new one is renamed
// over it. Gives the I/O result.
int KeepSetupBackup(const std::string& current, const std::string& backup, const std::string& scratch) {
  // Before the first save there is nothing to keep, which counts as success.
  if (!platform::FileExists(current)) return platform::IoOk;
  std::error_code ec;
  // A scratch file left by an interrupted save would make the hard link fail. An error here is
  // ignored, as the next call sets ec anew.
  std::filesystem::remove(scratch, ec);
  // The link shares its data with the current file until the new file is renamed over that name.
  // The current file must therefore never be written in place, or the backup would change with it.
  std::filesystem::create_hard_link(current, scratch, ec);
  if (ec) std::filesystem::copy_file(current, scratch, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::filesystem::remove(scratch, ec);
    return platform::IoDiskWriteError;
  }
  int rc = platform::RenameFile(scratch, backup);
  if (rc != platform::IoOk) std::filesystem::remove(scratch, ec);
  return rc;
}

}  // namespace

// Outside a load there is no place to name, so the message speaks of "a word" and the line is 0.
void NumberOutOfRange(const std::string& word) {
  std::string where = "a word";
  int64_t line = 0;
  if (SetupFile.Reading && SetupFile.Section >= 1 && SetupFile.Section <= SetupSectionCount) {
    // The section as its header line names it; the line is the last one read.
    std::string name = SetupSections[static_cast<std::size_t>(SetupFile.Section - 1)].HeaderText;
    name.erase(0, name.find_first_not_of(' '));
    // Next is the index of the coming line from 0, which equals the number of the last line read
    // from 1: after the third line it is 3.
    line = static_cast<int64_t>(SetupFile.Reading->Next);
    where = "\"" + name + "\" record " + std::to_string(SetupFile.Record) + ", line " + std::to_string(line);
  }
  FatalError("Number out of range: " + where + " of KVRUTILS.DFT", word, static_cast<int32_t>(line));
}

// The local guard clears Reading on every way out, exceptions included, so the global never points
// to a reader that is gone. The item-link counter restarts so that links are numbered from the
// beginning of this load.
void LoadSetupLines(SetupReader& in) {
  struct Reading {
    explicit Reading(const SetupReader& in) { SetupFile.Reading = &in; }
    ~Reading() { SetupFile.Reading = nullptr; }
  } reading(in);
  SetupFile.ItemLinkCounter = 0;
  // The title line and the empty line after it, passed unchecked; WriteSetupLines writes the same
  // two.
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
  ReadPanelPU(panels);
  // Points to a local variable, so it must be cleared before this function is left, both after a
  // normal load and in the handler, which closes the file and passes the exception on.
  SetupFile.PanelFile = &panels;
  try {
    LoadSetupLines(in);
  } catch (...) {
    SetupFile.PanelFile = nullptr;
    platform::CloseFile(panels);
    throw;
  }
  SetupFile.PanelFile = nullptr;
  platform::CloseFile(panels);
}

// The order must match LoadSetupLines: two title lines, sections, fixed blocks, SYNC.
void WriteSetupLines(SetupWriter& out) {
  WriteSetupLine(
      out, std::string(SetupNotice) + SetupReleaseDate + " " + SetupVersion + " " + FixedBlocks.Company.Name.str());
  WriteSetupLine(out, "");
  WriteSections(out);
  WriteFixedBlocks(out);
  WriteSetupSync(out);
}

// Each step runs only while rc is still IoOk, so the result is that of the first failure. The
// hooks live in the inner block: AfterSave has already run when the first file is created,
// whatever the disk does later.
int TrySaveSetupFile() {
  SetupWriter out;
  {
    // The after-save hook runs however the writing ends.
    struct SaveHooks {
      // If BeforeSave throws, the object was never completed and AfterSave is not called.
      SaveHooks() { SetupFile.BeforeSave(); }
      ~SaveHooks() { SetupFile.AfterSave(); }
    } hooks;
    WriteSetupLines(out);
  }
  std::string newPath = SetupPath(SetupNewFileName);
  platform::DosFile f;
  int rc = platform::CreateFile(f, newPath);
  if (rc == platform::IoOk) rc = platform::WriteAt(f, 0, out.Text.data(), out.Text.size());
  // The data must be on the disk before the rename gives it the real name; otherwise a power
  // failure could leave that name on an incomplete file.
  if (rc == platform::IoOk) rc = platform::FlushFile(f);
  // The close is attempted after a failed write too, but its result counts only when nothing
  // failed earlier.
  int closeRc = platform::CloseFile(f);
  if (rc == platform::IoOk) rc = closeRc;
  std::string current = SetupPath(SetupFileName);
  // The backup is made before the rename, while the old file still has its name. If it fails, the
  // rename is skipped and the current file stays.
  if (rc == platform::IoOk) rc = KeepSetupBackup(current, SetupPath(SetupBackupName), SetupPath(SetupBackupScratchName));
  if (rc == platform::IoOk) rc = platform::RenameFile(newPath, current);
  if (rc != platform::IoOk) platform::EraseFile(newPath);
  return rc;
}

void SaveSetupFile() {
  if (int rc = TrySaveSetupFile()) RunTimeError(rc);
}

// Needs the tables and fixed blocks filled, so it belongs after a load.
void AfterSetupLoad() {
  SetupFile.PriceGridStartWidthStep = SetupFile.PriceGridStartHeightStep = FixedBlocks.Company.PriceGridStep;
  BuildGlassSupplierList(SetupTables.Names.Suppliers, IsGlassSupplier);
  BuildFinishSubList(SetupTables.Names.Finishes, InFinishSubList);
  CopyStockPrices();
  LoadSystemComments();
  // The name is tested first, so one that is not plain never becomes a path. A slot named QUOTE is
  // looked for as QUOTE.DFT in the setup directory.
  for (CustomReportSlot& slot : FixedBlocks.ReportSlots)
    slot.FileExists = IsPlainFileName(slot.FileName) &&
                      platform::FileExists(SetupPath((slot.FileName.str() + ".DFT").c_str()));
}

// The empty test must come first, as the next one looks at the first character. A dot further on
// is accepted: A.B passes, while .A, A/B and C:A do not.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\:") == std::string::npos;
}

// Also resets both save hooks to NoHook and drops the pointers of a load, so hooks have to be set
// after this call and it must not run during a load.
void SetupFileInit() { SetupFile = SetupFileState{}; }

}  // namespace kelvor

/*
 * Turns the one global FixedBlocks into lines of words and back, with a reader and a writer for
 * each block. The lines carry no names, so a value is known only by its line and its place in that
 * line. Each reader must therefore take exactly the lines its writer puts out, the closing ones
 * included, or everything after them shifts. ReadFixedBlocks and WriteFixedBlocks run the blocks
 * in one shared order, and the helpers at the top hold the layouts that both directions use.
 */
#include "setupdata/fixed_blocks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "platform/memory_budget.h"

namespace kelvor {

// The readers overwrite this in place. They leave FileExists and RunOnly of the report slots
// alone, so those outlast a load and go back to false only in FixedBlocksInit.
FixedBlocksState FixedBlocks;

namespace {

// A line of words, each separated from the next by one blank.
void AddWord(std::string& line, const std::string& word) {
  // An empty line means this is the first word, so loops can call this for every word without
  // treating the first one apart.
  if (!line.empty()) line += ' ';
  line += word;
}

std::string TextLine(const std::string& text) { return PackTextWord(text); }

// N comes from the target text, so one reader serves every text size. It uses up one whole line
// and takes only word 1.
template <std::size_t N>
void ReadTextLine(SetupReader& in, CountedText<N>& text) {
  text = GetTextWord(ReadSetupLine(in), 1);
}

// This and the next two readers each use up a whole line for its first word, so the order of the
// calls is the order of the lines.
double ReadRealLine(SetupReader& in) { return GetRealWord(ReadSetupLine(in), 1); }
int32_t ReadIntLine(SetupReader& in) { return GetLongWord(ReadSetupLine(in), 1); }
bool ReadFlagLine(SetupReader& in) { return GetFlagWord(ReadSetupLine(in), 1); }

void WriteBlockEnd(SetupWriter& out) { WriteSetupLine(out, ""); }

// The serial settings of a device: driver Int 10, then four Int 5.
std::string SerialWords(const OutputDeviceRecord& d) {
  std::string line = PackIntWord(d.DriverNumber, 10);
  for (int32_t v : {d.BaudIndex, d.Parity, d.StopBits, d.DataBits}) AddWord(line, PackIntWord(v, 5));
  return line;
}

// Reads the driver and four serial settings from word First of Line on.
void ReadSerialWords(const std::string& line, int first, OutputDeviceRecord& d) {
  // Takes exactly five words and leaves Port and Codes as they were. Callers count on the five:
  // the plotter's flags start at word 6, and ReadLabelPrinter steps its own counter by 5.
  d.DriverNumber = GetLongWord(line, first);
  d.BaudIndex = GetLongWord(line, first + 1);
  d.Parity = GetLongWord(line, first + 2);
  d.StopBits = GetLongWord(line, first + 3);
  d.DataBits = GetLongWord(line, first + 4);
}

// Fills places in the file that no record here stands for. The readers skip these lines unread, so
// a count changed here must change in the matching SkipSetupLines too.
void WriteBlankLines(SetupWriter& out, int n) {
  for (int i = 0; i < n; ++i) WriteSetupLine(out, "BLANK");
}

// Where the writer of the paper lengths ends a line: after value V (0 to 2)
// of kind K (1 to 22).
bool PaperLineEnds(int k, int v) {
  // Kinds 1 to 11 and 18 to 20 put each value on its own line. Kind 12 does so for its first two
  // values; its third opens a line shared with kinds 13 to 17, 1 + 15 = 16 words. Kinds 21 and 22
  // share the last line, 6 words. That makes 33 + 2 + 1 + 9 + 1 = 46 lines for the 66 values.
  if ((k >= 1 && k <= 11) || (k >= 18 && k <= 20)) return true;
  if (k == 12) return v < 2;
  return (k == 17 || k == 22) && v == 2;
}

// Gives a reference, so the reader can assign through it and the writer can use the same
// numbering. Every V other than 0 and 1 means the condensed width.
int32_t& PaperValue(ReportPaperLengths::Kind& kind, int v) {
  return v == 0 ? kind.PageLength : v == 1 ? kind.NormalWidth : kind.CondensedWidth;
}

// Words per line of the forty toggles.
constexpr std::array<int, 10> Toggle40Words = {1, 1, 3, 3, 8, 2, 4, 4, 10, 4};

void TraceCompanyDetails(const std::string& firstText) {
  if ((Env.DebugBits & DebugSetupSections) == 0) return;
  // The casts match %lld, since int64_t need not be long long on every platform.
  std::printf("%s\n%10lld%10lld\n", firstText.c_str(), static_cast<long long>(platform::HeapFree()),
              static_cast<long long>(platform::LargestHeapBlock()));
}

}  // namespace

// Only the three AccountsLink texts share a line; every other value has its own, which makes 23
// lines before the closing one.
void ReadCompanyDetails(SetupReader& in) {
  CompanyDetails& c = FixedBlocks.Company;
  std::string line = ReadSetupLine(in);
  for (int i = 0; i < 3; ++i) c.AccountsLink[static_cast<std::size_t>(i)] = GetTextWord(line, i + 1);
  TraceCompanyDetails(c.AccountsLink[0]);
  ReadTextLine(in, c.CatalogueText);
  c.TaxRate = ReadRealLine(in);
  ReadTextLine(in, c.Department);
  ReadTextLine(in, c.Name);
  for (auto& t : c.Address) ReadTextLine(in, t);
  for (auto& t : c.HeadingLines) ReadTextLine(in, t);
  for (auto& t : c.GlassOrderTexts) ReadTextLine(in, t);
  c.SecondRate = ReadRealLine(in);
  c.PriceGridStep = ReadIntLine(in);
  c.CatalogueIndent = ReadIntLine(in);
  c.AccountsLinkKind = ReadIntLine(in);
  c.GlassOrderNumber = ReadIntLine(in);
  c.MiscNumber = ReadIntLine(in);
  // Takes the empty closing line; left in place, it would be read as the first line of the output
  // devices.
  SkipSetupLines(in, 1);
}

void WriteCompanyDetails(SetupWriter& out) {
  const CompanyDetails& c = FixedBlocks.Company;
  std::string line;
  for (const auto& t : c.AccountsLink) AddWord(line, PackTextWord(t));
  WriteSetupLine(out, line);
  WriteSetupLine(out, TextLine(c.CatalogueText));
  WriteSetupLine(out, PackRealWord(c.TaxRate, 10, 2));
  WriteSetupLine(out, TextLine(c.Department));
  WriteSetupLine(out, TextLine(c.Name));
  for (const auto& t : c.Address) WriteSetupLine(out, TextLine(t));
  for (const auto& t : c.HeadingLines) WriteSetupLine(out, TextLine(t));
  for (const auto& t : c.GlassOrderTexts) WriteSetupLine(out, TextLine(t));
  WriteSetupLine(out, PackRealWord(c.SecondRate, 10, 2));
  // The order of this list is the file order, and ReadCompanyDetails takes the five numbers in the
  // same order.
  for (int32_t n : {c.PriceGridStep, c.CatalogueIndent, c.AccountsLinkKind, c.GlassOrderNumber, c.MiscNumber})
    WriteSetupLine(out, PackIntWord(n, 10));
  WriteBlockEnd(out);
}

// Four lines: the printer's port and code lists, the plotter's port alone, the printer's serial
// words, then the plotter's serial words with the drawing flags behind them.
void ReadOutputDevices(SetupReader& in) {
  OutputDevices& d = FixedBlocks.Devices;
  std::string line = ReadSetupLine(in);
  d.Printer.Port = GetTextWord(line, 1);
  for (int i = 0; i < 4; ++i) d.Printer.Codes[static_cast<std::size_t>(i)] = GetTextWord(line, i + 2);
  d.Plotter.Port = GetTextWord(ReadSetupLine(in), 1);
  ReadSerialWords(ReadSetupLine(in), 1, d.Printer);
  line = ReadSetupLine(in);
  ReadSerialWords(line, 1, d.Plotter);
  // Words 1 to 5 are the plotter's driver and serial settings, so the four flags are words 6 to 9.
  for (int i = 0; i < 4; ++i) d.DrawingFlags[static_cast<std::size_t>(i)] = GetFlagWord(line, i + 6);
  SkipSetupLines(in, 1);
}

void WriteOutputDevices(SetupWriter& out) {
  const OutputDevices& d = FixedBlocks.Devices;
  std::string line = PackTextWord(d.Printer.Port);
  for (const auto& codes : d.Printer.Codes) AddWord(line, PackTextWord(codes));
  WriteSetupLine(out, line);
  WriteSetupLine(out, PackTextWord(d.Plotter.Port));
  WriteSetupLine(out, SerialWords(d.Printer));
  line = SerialWords(d.Plotter);
  for (bool flag : d.DrawingFlags) AddWord(line, PackFlagWord(flag));
  WriteSetupLine(out, line);
  WriteBlockEnd(out);
}

void ReadCustomReportSlots(SetupReader& in) {
  for (CustomReportSlot& slot : FixedBlocks.ReportSlots) {
    std::string line = ReadSetupLine(in);
    slot.Name = GetTextWord(line, 1);
    slot.FileName = GetTextWord(line, 2);
    for (int i = 0; i < 5; ++i) slot.Flags[static_cast<std::size_t>(i)] = GetFlagWord(line, i + 3);
  }
  // The 13 BLANK lines the writer adds after the five slots, and the closing line.
  SkipSetupLines(in, 13 + 1);
}

void WriteCustomReportSlots(SetupWriter& out) {
  for (const CustomReportSlot& slot : FixedBlocks.ReportSlots) {
    std::string line = PackTextWord(slot.Name, 41);
    AddWord(line, PackTextWord(slot.FileName, 13));
    for (bool flag : slot.Flags) AddWord(line, PackFlagWord(flag));
    WriteSetupLine(out, line);
  }
  WriteBlankLines(out, 13);
  WriteBlockEnd(out);
}

// Line breaks do not follow the kinds, so Word runs on from one kind to the next and starts again
// at 1 only when a new line is read.
void ReadReportPaperLengths(SetupReader& in) {
  ReportPaperLengths& p = FixedBlocks.PaperLengths;
  std::string line = ReadSetupLine(in);
  int word = 1;
  for (int k = 1; k <= ReportKindCount; ++k) {
    ReportPaperLengths::Kind& kind = p.Kinds[static_cast<std::size_t>(k - 1)];
    for (int v = 0; v < 3; ++v) {
      PaperValue(kind, v) = GetLongWord(line, word++);
      // The last value of kind 22 also ends a line, but reading on there would take the first of
      // the three closing lines, and the skip below would then swallow the first line of the
      // toggles.
      if (PaperLineEnds(k, v) && k < ReportKindCount) {
        line = ReadSetupLine(in);
        word = 1;
      }
    }
  }
  // The size is not in the file, so it is worked out once all the lengths are in.
  SizePageBuffer();
  SkipSetupLines(in, 3);
}

void SizePageBuffer() {
  ReportPaperLengths& p = FixedBlocks.PaperLengths;
  // Starting again from 0 lets the size shrink when the longest page has become shorter.
  p.PageBufferSize = 0;
  for (const ReportPaperLengths::Kind& kind : p.Kinds) p.PageBufferSize = std::max(p.PageBufferSize, kind.PageLength);
}

void WriteReportPaperLengths(SetupWriter& out) {
  // A copy, because PaperValue needs a record it could change; FixedBlocks itself is only read.
  ReportPaperLengths p = FixedBlocks.PaperLengths;
  std::string line;
  for (int k = 1; k <= ReportKindCount; ++k) {
    ReportPaperLengths::Kind& kind = p.Kinds[static_cast<std::size_t>(k - 1)];
    for (int v = 0; v < 3; ++v) {
      line += PackIntWord(PaperValue(kind, v), 4);
      if (PaperLineEnds(k, v)) {
        WriteSetupLine(out, line);
        line.clear();
      }
    }
  }
  // Three closing lines here, where the other blocks have one; the reader skips the same three.
  for (int i = 0; i < 3; ++i) WriteBlockEnd(out);
}

void ReadToggles40(SetupReader& in) {
  auto& t = FixedBlocks.Toggles40;
  std::size_t n = 0;
  for (int words : Toggle40Words) {
    std::string line = ReadSetupLine(in);
    for (int i = 1; i <= words; ++i) t[n++] = GetFlagWord(line, i);
  }
  t[4] = t[14];  // toggle 15 repeats toggle 5; its later reading wins
  SkipSetupLines(in, 1);
}

void WriteToggles40(SetupWriter& out) {
  // Works on a copy, so making the two places agree in the file does not change the toggles in
  // memory.
  auto t = FixedBlocks.Toggles40;
  t[14] = t[4];
  std::size_t n = 0;
  for (int words : Toggle40Words) {
    std::string line;
    for (int i = 1; i <= words; ++i) AddWord(line, PackFlagWord(t[n++]));
    WriteSetupLine(out, line);
  }
  WriteBlockEnd(out);
}

// Unlike the forty, each of these ten toggles has a line to itself.
void ReadToggles10(SetupReader& in) {
  for (bool& flag : FixedBlocks.Toggles10) flag = ReadFlagLine(in);
  SkipSetupLines(in, 1);
}

void WriteToggles10(SetupWriter& out) {
  for (bool flag : FixedBlocks.Toggles10) WriteSetupLine(out, PackFlagWord(flag));
  WriteBlockEnd(out);
}

// One counter walks the whole line: FlagsA are words 1 to 7, Values 8 to 11, FlagsB 12 to 14 and
// FlagsC 16 to 29. A changed array size moves every word behind it.
void ReadSnapPlotLine(const std::string& line, SnapPlotDetails& snap) {
  int w = 1;
  for (bool& f : snap.FlagsA) f = GetFlagWord(line, w++);
  for (double& v : snap.Values) v = GetRealWord(line, w++);
  for (bool& f : snap.FlagsB) f = GetFlagWord(line, w++);
  ++w;  // the word "0"
  for (bool& f : snap.FlagsC) f = GetFlagWord(line, w++);
}

std::string WriteSnapPlotLine(const SnapPlotDetails& snap) {
  std::string line;
  for (bool f : snap.FlagsA) AddWord(line, PackFlagWord(f));
  for (double v : snap.Values) AddWord(line, PackRealWord(v, 6, 2));
  for (bool f : snap.FlagsB) AddWord(line, PackFlagWord(f));
  // Holds the place of word 15, which the reader steps over; without it FlagsC would be read one
  // word late.
  AddWord(line, "0");
  for (bool f : snap.FlagsC) AddWord(line, PackFlagWord(f));
  return line;
}

// The 28 words are the geometry (1 to 10), the two flags in reverse order (11 and 12), the port
// (13), the serial settings (14 to 18), the code lists (19 to 22) and the options (23 to 28).
void ReadLabelPrinter(const std::string& line, LabelPrinterRecord& printer, const char* templateName) {
  int w = 1;
  for (int32_t& g : printer.Geometry) g = GetLongWord(line, w++);
  printer.Flags[1] = GetFlagWord(line, w++);
  printer.Flags[0] = GetFlagWord(line, w++);
  printer.Device.Port = GetTextWord(line, w++);
  ReadSerialWords(line, w, printer.Device);
  // ReadSerialWords gets W by value, so the five words it used are stepped over here.
  w += 5;
  for (auto& codes : printer.Device.Codes) codes = GetTextWord(line, w++);
  // The file holds the opposite of Options[0]. WriteLabelPrinter inverts it again, so a change to
  // one side alone would flip the setting at each save and load.
  printer.Options[0] = GetInvertedFlagWord(line, w++);
  for (std::size_t i = 1; i < printer.Options.size(); ++i) printer.Options[i] = GetFlagWord(line, w++);
  // Comes from the caller and replaces whatever name was there, at every read.
  printer.TemplateName = templateName;
}

std::string WriteLabelPrinter(const LabelPrinterRecord& printer) {
  std::string line;
  for (int32_t g : printer.Geometry) AddWord(line, PackIntWord(g, 3));
  AddWord(line, PackFlagWord(printer.Flags[1]));
  AddWord(line, PackFlagWord(printer.Flags[0]));
  AddWord(line, PackTextWord(printer.Device.Port));
  const OutputDeviceRecord& d = printer.Device;
  // SerialWords is not used here because it packs the driver with 10, while this line packs all
  // five numbers with 5.
  for (int32_t v : {d.DriverNumber, d.BaudIndex, d.Parity, d.StopBits, d.DataBits}) AddWord(line, PackIntWord(v, 5));
  for (const auto& codes : d.Codes) AddWord(line, PackTextWord(codes));
  AddWord(line, PackInvertedFlagWord(printer.Options[0]));
  for (std::size_t i = 1; i < printer.Options.size(); ++i) AddWord(line, PackFlagWord(printer.Options[i]));
  return line;
}

// Twenty lines and the closing one. The snap plot and the two label printers each pack a whole
// record into one line; everything else has one value to a line.
void ReadMiscSettings(SetupReader& in) {
  MiscSettings& m = FixedBlocks.Misc;
  m.SawCut1 = ReadRealLine(in);
  m.SawCut2 = ReadRealLine(in);
  m.OptimisationValue = ReadRealLine(in);
  m.OptimisationNumber = ReadIntLine(in);
  for (bool& f : m.OptimisationFlags) f = ReadFlagLine(in);
  m.BarOptimiserValue = ReadRealLine(in);
  m.FillDepthLimit = ReadIntLine(in);
  for (bool& f : m.OptimisationReportFlags) f = ReadFlagLine(in);
  m.DocumentFlag = ReadFlagLine(in);
  ReadSnapPlotLine(ReadSetupLine(in), m.SnapPlot);
  m.FillLimit2 = ReadIntLine(in);
  m.BarLengthFlag = ReadFlagLine(in);
  m.WindowDesignerFlag = ReadFlagLine(in);
  // The two label printers have the same line layout, so only their order tells them apart:
  // profile first, then glass.
  ReadLabelPrinter(ReadSetupLine(in), m.ProfileLabels, "PROFILE.DFT");
  ReadLabelPrinter(ReadSetupLine(in), m.GlassLabels, "GLASS.DFT");
  ReadTextLine(in, m.ShellCommand);
  SkipSetupLines(in, 1);
}

// Must stay in step with ReadMiscSettings line for line, since a flag and a number look alike to a
// reader that knows only the position.
void WriteMiscSettings(SetupWriter& out) {
  const MiscSettings& m = FixedBlocks.Misc;
  WriteSetupLine(out, PackRealWord(m.SawCut1, 10, 2));
  WriteSetupLine(out, PackRealWord(m.SawCut2, 10, 2));
  WriteSetupLine(out, PackRealWord(m.OptimisationValue, 10, 2));
  WriteSetupLine(out, PackIntWord(m.OptimisationNumber, 3));
  for (bool f : m.OptimisationFlags) WriteSetupLine(out, PackFlagWord(f));
  WriteSetupLine(out, PackRealWord(m.BarOptimiserValue, 10, 2));
  WriteSetupLine(out, PackIntWord(m.FillDepthLimit, 3));
  for (bool f : m.OptimisationReportFlags) WriteSetupLine(out, PackFlagWord(f));
  WriteSetupLine(out, PackFlagWord(m.DocumentFlag));
  WriteSetupLine(out, WriteSnapPlotLine(m.SnapPlot));
  WriteSetupLine(out, PackIntWord(m.FillLimit2, 3));
  WriteSetupLine(out, PackFlagWord(m.BarLengthFlag));
  WriteSetupLine(out, PackFlagWord(m.WindowDesignerFlag));
  WriteSetupLine(out, WriteLabelPrinter(m.ProfileLabels));
  WriteSetupLine(out, WriteLabelPrinter(m.GlassLabels));
  WriteSetupLine(out, TextLine(m.ShellCommand));
  WriteBlockEnd(out);
}

void ReadCustomFields(SetupReader& in) {
  CustomFields& c = FixedBlocks.Custom;
  c.RoofSetting = ReadFlagLine(in);
  for (CustomField& field : c.Fields) {
    std::string line = ReadSetupLine(in);
    field.Name = GetTextWord(line, 1);
    field.Flag = GetFlagWord(line, 2);
  }
  // Five fields and 14 BLANK lines follow the roof setting; the skip takes those 14 and the
  // closing line.
  SkipSetupLines(in, 14 + 1);
}

void WriteCustomFields(SetupWriter& out) {
  const CustomFields& c = FixedBlocks.Custom;
  WriteSetupLine(out, PackFlagWord(c.RoofSetting));
  for (const CustomField& field : c.Fields) {
    std::string line = PackTextWord(field.Name);
    AddWord(line, PackFlagWord(field.Flag));
    WriteSetupLine(out, line);
  }
  WriteBlankLines(out, 14);
  WriteBlockEnd(out);
}

// The blocks share one reader and none of them looks for its own start, so each begins wherever
// the one before it stopped.
void ReadFixedBlocks(SetupReader& in) {
  ReadCompanyDetails(in);
  ReadOutputDevices(in);
  ReadCustomReportSlots(in);
  ReadReportPaperLengths(in);
  ReadToggles40(in);
  ReadToggles10(in);
  ReadMiscSettings(in);
  ReadCustomFields(in);
}

// Writes 161 lines in all, closing lines included: 24, 5, 19, 49, 11, 11, 21 and 21 in the order
// of the calls.
void WriteFixedBlocks(SetupWriter& out) {
  WriteCompanyDetails(out);
  WriteOutputDevices(out);
  WriteCustomReportSlots(out);
  WriteReportPaperLengths(out);
  WriteToggles40(out);
  WriteToggles10(out);
  WriteMiscSettings(out);
  WriteCustomFields(out);
}

bool ReportToggle(int line, int word) {
  if (line < 1 || line > static_cast<int>(Toggle40Words.size())) return false;
  if (word < 1 || word > Toggle40Words[static_cast<std::size_t>(line - 1)]) return false;
  int n = word - 1;
  for (int l = 1; l < line; ++l) n += Toggle40Words[static_cast<std::size_t>(l - 1)];
  return FixedBlocks.Toggles40[static_cast<std::size_t>(n)];
}

// Puts every block back to its declared defaults, PageBufferSize included, which stays 0 until
// lengths are read or SizePageBuffer is called.
void FixedBlocksInit() { FixedBlocks = FixedBlocksState{}; }

}  // namespace kelvor

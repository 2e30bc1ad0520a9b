#pragma once
// The fixed blocks at the end of the setup file: the company details, the
// output devices, the custom report slots, the report paper lengths, the
// forty and the ten toggles, the optimisation, drawing, label and shell
// settings, and the custom fields. Each block is read and written line by
// line in its file form and ends with an empty line (the paper lengths with
// three).
#include <array>
#include <cstdint>

#include "foundation/counted_text.h"
#include "setupdata/setup_file.h"

namespace kelvor {

struct CompanyDetails {
  std::array<CountedText<40>, 3> AccountsLink;  // accounts data directory, export directory, a third setting
  CountedText<40> CatalogueText;
  double TaxRate = 0;  // percent
  CountedText<40> Department;
  CountedText<40> Name;
  std::array<CountedText<40>, 5> Address;
  std::array<CountedText<40>, 3> HeadingLines;
  std::array<CountedText<40>, 4> GlassOrderTexts;
  double SecondRate = 0;  // percent
  int32_t PriceGridStep = 0;
  int32_t CatalogueIndent = 0;
  int32_t AccountsLinkKind = 0;  // position in text list 685
  int32_t GlassOrderNumber = 0;
  int32_t MiscNumber = 0;
};

// Code lists in file order: sent at the start and the end of a printer job,
// and at the start of a draft or of a quality job.
enum OutputCodeList { InitCodes = 0, EndCodes = 1, DraftCodes = 2, QualityCodes = 3 };

struct OutputDeviceRecord {
  int32_t DriverNumber = 0;
  int32_t BaudIndex = 0;
  int32_t Parity = 0;
  int32_t StopBits = 0;
  int32_t DataBits = 0;
  CountedText<30> Port;  // port or file name
  std::array<CountedText<30>, 4> Codes;
};

struct OutputDevices {
  OutputDeviceRecord Printer;
  OutputDeviceRecord Plotter;  // its code lists are not kept in the file
  std::array<bool, 4> DrawingFlags{};
};

struct CustomReportSlot {
  CountedText<40> Name;
  CountedText<12> FileName;
  std::array<bool, 5> Flags{};  // yes/no bytes 3 to 7
  bool FileExists = false;  // not in the file: set after every load
  // Yes/no bytes 1 and 2: not in the file, N at every start of the program
  // and kept for the run.
  std::array<bool, 2> RunOnly{};
};

constexpr int ReportKindCount = 22;

struct ReportPaperLengths {
  struct Kind {
    int32_t PageLength = 0;
    int32_t NormalWidth = 0;
    int32_t CondensedWidth = 0;
  };
  std::array<Kind, ReportKindCount> Kinds{};
  int32_t PageBufferSize = 0;  // the largest page length read
};

struct SnapPlotDetails {
  std::array<bool, 7> FlagsA{};
  std::array<double, 4> Values{};
  std::array<bool, 3> FlagsB{};
  std::array<bool, 14> FlagsC{};
};

struct LabelPrinterRecord {
  std::array<int32_t, 10> Geometry{};
  std::array<bool, 2> Flags{};  // written second, then first
  OutputDeviceRecord Device;
  std::array<bool, 6> Options{};  // the first is written inverted
  CountedText<12> TemplateName;   // set by the reader, not in the file
};

struct MiscSettings {
  double SawCut1 = 0;
  double SawCut2 = 0;
  double OptimisationValue = 0;
  int32_t OptimisationNumber = 0;
  std::array<bool, 4> OptimisationFlags{};
  double BarOptimiserValue = 0;
  int32_t FillDepthLimit = 0;
  std::array<bool, 2> OptimisationReportFlags{};
  bool DocumentFlag = false;
  SnapPlotDetails SnapPlot;
  int32_t FillLimit2 = 0;
  bool BarLengthFlag = false;
  bool WindowDesignerFlag = false;
  LabelPrinterRecord ProfileLabels;
  LabelPrinterRecord GlassLabels;
  CountedText<40> ShellCommand;
};

struct CustomField {
  CountedText<25> Name;  // "BLANK" when unused
  bool Flag = false;
};

struct CustomFields {
  bool RoofSetting = false;
  std::array<CustomField, 5> Fields;
};

struct FixedBlocksState {
  CompanyDetails Company;
  OutputDevices Devices;
  std::array<CustomReportSlot, 5> ReportSlots;
  ReportPaperLengths PaperLengths;
  // Toggles 5 and 15 are one setting: the file holds it twice, the later
  // place wins on reading and both places are written from toggle 5.
  std::array<bool, 40> Toggles40{};
  std::array<bool, 10> Toggles10{};
  MiscSettings Misc;
  CustomFields Custom;
};
extern FixedBlocksState FixedBlocks;

void ReadCompanyDetails(SetupReader& in);
void WriteCompanyDetails(SetupWriter& out);
void ReadOutputDevices(SetupReader& in);
void WriteOutputDevices(SetupWriter& out);
void ReadCustomReportSlots(SetupReader& in);
void WriteCustomReportSlots(SetupWriter& out);
void ReadReportPaperLengths(SetupReader& in);
// PageBufferSize := the longest page length of every report kind, as the
// print page buffers are sized.
void SizePageBuffer();
void WriteReportPaperLengths(SetupWriter& out);
void ReadToggles40(SetupReader& in);
void WriteToggles40(SetupWriter& out);
void ReadToggles10(SetupReader& in);
void WriteToggles10(SetupWriter& out);
void ReadMiscSettings(SetupReader& in);
void WriteMiscSettings(SetupWriter& out);
void ReadSnapPlotLine(const std::string& line, SnapPlotDetails& snap);
std::string WriteSnapPlotLine(const SnapPlotDetails& snap);
void ReadLabelPrinter(const std::string& line, LabelPrinterRecord& printer, const char* templateName);
std::string WriteLabelPrinter(const LabelPrinterRecord& printer);
void ReadCustomFields(SetupReader& in);
void WriteCustomFields(SetupWriter& out);

// All eight blocks in file order.
void ReadFixedBlocks(SetupReader& in);
void WriteFixedBlocks(SetupWriter& out);

// Toggle Word of line Line of the forty toggles, as the setup file holds
// them in ten lines (report-toggles 3.2 is word 2 of line 3); false for a
// place the block does not have.
bool ReportToggle(int line, int word);

void FixedBlocksInit();

}  // namespace kelvor

#pragma once
// The operator's working settings, kept from one run to the next in
// KVRVARS.DFT of the personal directory: 208 lines, one value a line, no
// names. Read once at start-up (after the units have set their defaults, so
// that a value in the file replaces the default), written once when the main
// menu has been left.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/counted_text.h"

namespace kelvor {

constexpr const char* SessionVarsFileName = "KVRVARS.DFT";
constexpr const char* SessionVarsNewFileName = "KVRVARS.$$$";
constexpr int SessionVarsLines = 208;
constexpr int SetupScreenSlotCount = 100;
constexpr int ShapeSizeCount = 5;

// The values of the file in the order of its lines. Features that use a value
// read and change it here; their unit initialisations set its default.
struct SessionSettings {
  // The 3D view's settings: lines 1-9, 12 and 62, and its 14 drawing
  // toggles, byte 0 to 13 on lines 61, 5, 73, 60, 72, 74, 75, 76, 84-88
  // and 47.
  std::array<bool, 3> View3DAxes{};         // 1-3: rotate about X, Y, Z
  double SpinRate = 0;                      // 4: frames per second, one decimal
  std::array<uint8_t, 14> DrawingToggles{};  // Y/N bytes on their own lines (above)
  int16_t AngleStep = 0;                    // 6: degrees per turn, 360 less the step shown when reversed
  double EyeHeight = 0;                     // 7: a whole number
  int16_t View3DTilt = 0;                   // 8
  int16_t DetailLevel = 0;                  // 9
  std::array<bool, 2> BatchSwitches{};      // 10-11
  bool View3DReversed = false;              // 12: the last turn was to the left
  // The editors' lines (subsystem 7): 13, 15-18, 38-39, 50-55, 59, 71,
  // 94-97 and 103.
  int16_t PitchChangeChoice = 0;            // 13: the roof-editor value form's pitch change, 1-3
  CountedText<12> BatchName;                // 14
  // 15-18: no decimals; the price adjustments of price-list creation:
  // amount added, amount subtracted, percentage added, percentage taken off.
  std::array<double, 4> PriceAdjustments{};
  std::array<CountedText<80>, 4> CatalogueTexts;  // 19-22
  uint8_t CatalogueSetting = 0;             // 23
  std::array<bool, 2> CatalogueSwitches{};  // 24-25
  uint8_t CatalogueLayout = 0;              // 26
  // The job output's settings: lines 27-34, 36-37, 56-58 and 64.
  // 27-30: text A, the first and second titles of a plot, text B.
  std::array<CountedText<80>, 4> JobOutputTexts;
  bool RotatePlot = false;                  // 31
  bool DrawingSnapTotal = false;            // 32: the TOTAL box on the drawing snap
  int16_t JobOutputBoxLines = 0;            // 33: the line style of boxes, 2 (double) or 0 (none)
  int16_t JobOutputPaperSize = 0;           // 34: 1-4 for A1-A4, 0 none
  int16_t BatchScreenSetting = 0;           // 35
  std::array<bool, 2> JobOutputOptionsCD{};  // 36-37: options C and D, kept only
  CountedText<12> WorkStyleName;            // 38: the style screens' work style
  int16_t PriceListNumber = 0;              // 39: price-list creation's system choice, 2 x system - 1 glazed
  CountedText<12> LastConsStyleName;        // 40
  CountedText<12> NewItemName;              // 41
  std::array<bool, 3> NewItemSwitches{};    // 42-44
  bool ReportBoxLines = false;              // 45: box lines on documents
  int16_t JobScreenSetting = 0;             // 46
  std::array<bool, 2> NewItemDefaults{};    // 48-49
  int16_t ComponentScope = 0;               // 50: the window designer's component scope, 1-4
  // 51-55: the window designer's copy options: transom heights, profiles
  // and finishes, glazing, module height, all sides.
  std::array<bool, 5> CopyOptions{};
  bool JobOutputLayout = false;             // 56: output on a drawing-sheet layout
  bool JobOutputDetailListing = false;      // 57: the structure's detail listing
  bool ReportDraft = false;                 // 58: report jobs (and the job output) start in draft mode
  bool CatalogueToolSwitch = false;         // 59: the style catalogue's and the style screens' switch
  CountedText<40> LayoutName;               // 62: the drawing-sheet layout in use
  CountedText<12> ModuleStyleName;          // 63
  bool JobOutputToPrinter = false;          // 64: to the printer (N: to the plotter)
  bool IncreasePrices = false;              // 65
  double UpdatePercent = 0;                 // 66: one decimal
  int16_t StockListPosition = 0;            // 67
  bool SecondPriceFollows = false;          // 68
  CountedText<12> LastHouseStyleName;       // 69
  CountedText<12> LastBayStyleName;         // 70
  int16_t NewWindowSystemChoice = 0;        // 71: the last window-system choice of a new window item
  std::array<double, 4> PivotTestValues{};  // 77-80: one decimal
  bool AllSuppliers = false;                // 81
  bool AllDiscountCodes = false;            // 82
  int16_t StructureSetupSetting = 0;        // 83
  std::array<bool, 2> NewItemOptions{};     // 89-90
  std::array<int16_t, 3> DesignSelectionSettings{};  // 91-93
  // 94-96: the job composition's kind switches house, conservatory, bay;
  // 97: the last design name joined.
  std::array<bool, 3> JoinKindSwitches{};
  CountedText<12> JoinDesignName;
  CountedText<40> FieldPickerText;          // 98
  std::array<bool, 4> FieldPickerSwitches{};  // 99-102
  bool PartChoiceBase = false;              // 103: the design editor's F2 prices the base (N: side junctions)
  std::array<int16_t, SetupScreenSlotCount> SetupScreenSlots{};  // 104-203
  std::array<int16_t, ShapeSizeCount> ShapeSizes{};             // 204-208

  // Derived when line 39 is read: the window system and whether glazed.
  int16_t PriceListSystem = 0;
  bool PriceListGlazed = false;
};

// Called right after line 45 is read, so that the documents can set their
// report print offsets from the report option; starts as the do-nothing hook.
using SessionHook = void (*)();
void NoSessionHook();

struct SessionVarsState {
  SessionSettings Settings;
  SessionHook ApplyReportOptions = NoSessionHook;
};
extern SessionVarsState SessionVars;

// The unit initialisation: every value false, 0 or empty, every setup-screen
// slot 1, and the do-nothing report-options hook.
void InitSessionVars();

// Reads the personal directory's KVRVARS.DFT into the settings. When it
// cannot be opened, returns the I/O result and changes nothing; otherwise
// returns 0. Lines the file lacks read as empty (false, 0, empty).
int ReadSessionVars();

// Writes the 208 lines to a new file, forces it to the disk and renames it
// over KVRVARS.DFT, so that a crash leaves the old file or the new one whole.
// An I/O error stops the program.
void WriteSessionVars();

// The 208 lines of the current settings, in file order (without line ends).
std::vector<std::string> SessionVarsLineTexts();

}  // namespace kelvor

/*
 * Keeps the working settings between runs in a text file of the personal directory, one value to a
 * line. SessionLines lists pointers to the settings in file order, and both directions walk that
 * list: LineText turns a field into text, ReadLine parses a text back into its field. Setup screen
 * slots and shape sizes follow as plain whole numbers. Reading also derives the price list's
 * system and calls the ApplyReportOptions hook on the way; writing goes through a new file that
 * replaces the old one.
 */
#include "shell/session_vars.h"

#include <type_traits>
#include <variant>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"

namespace kelvor {

SessionVarsState SessionVars;

void NoSessionHook() {}

namespace {

// A number line: written with RealToTextOrEmpty (0 as an empty line) with
// Decimals, read with TextToReal. Whole numbers of a given width are read as
// whole numbers and kept at that width.
struct RealLine {
  double* Value;
  int Decimals;
};
template <typename Int>
struct WholeLine {
  Int* Value;
};

// A Y/N line held in a byte (the 3D view's drawing toggles).
struct ByteFlag {
  uint8_t* Value;
};

using SessionLine = std::variant<bool*, ByteFlag, RealLine, WholeLine<int16_t>, WholeLine<uint8_t>, CountedText<12>*,
                                 CountedText<40>*, CountedText<80>*>;

// Counted from 1, like the two line numbers below, so code that indexes the texts from 0 has to
// allow for the difference.
constexpr int FirstSlotLine = 104;
constexpr std::size_t PriceListSystemLine = 39;
constexpr std::size_t ReportOptionLine = 45;
constexpr std::size_t LineTextLimit = 255;

// Lines 1-103 of the file, in order, over the settings S.
std::vector<SessionLine> SessionLines(SessionSettings& s) {
  // The entries point into s, so the list is valid only as long as s stays in place.
  std::vector<SessionLine> lines;
  auto flags = [&](auto& array) {
    for (bool& b : array) lines.push_back(&b);
  };
  auto reals = [&](auto& array, int decimals) {
    for (double& x : array) lines.push_back(RealLine{&x, decimals});
  };
  auto texts = [&](auto& array) {
    for (auto& t : array) lines.push_back(&t);
  };
  auto whole = [&](int16_t& n) { lines.push_back(WholeLine<int16_t>{&n}); };
  auto byte = [&](uint8_t& n) { lines.push_back(WholeLine<uint8_t>{&n}); };

  // The toggles lie in the file in another order than in the array; the calls below together take
  // indexes 0 to 13 once each.
  auto toggles = [&](std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) lines.push_back(ByteFlag{&s.DrawingToggles[i]});
  };

  // The order of these calls is the file format: a field added or removed here moves every later
  // line, and with it the lines that PriceListSystemLine, ReportOptionLine and FirstSlotLine must
  // name.
  flags(s.View3DAxes);
  lines.push_back(RealLine{&s.SpinRate, 1});
  toggles(1, 1);
  whole(s.AngleStep);
  lines.push_back(RealLine{&s.EyeHeight, 0});
  whole(s.View3DTilt);
  whole(s.DetailLevel);
  flags(s.BatchSwitches);
  lines.push_back(&s.View3DReversed);
  whole(s.PitchChangeChoice);
  lines.push_back(&s.BatchName);
  reals(s.PriceAdjustments, 0);
  texts(s.CatalogueTexts);
  byte(s.CatalogueSetting);
  flags(s.CatalogueSwitches);
  byte(s.CatalogueLayout);
  texts(s.JobOutputTexts);
  lines.push_back(&s.RotatePlot);
  lines.push_back(&s.DrawingSnapTotal);
  whole(s.JobOutputBoxLines);
  whole(s.JobOutputPaperSize);
  whole(s.BatchScreenSetting);
  flags(s.JobOutputOptionsCD);
  lines.push_back(&s.WorkStyleName);
  whole(s.PriceListNumber);
  lines.push_back(&s.LastConsStyleName);
  lines.push_back(&s.NewItemName);
  flags(s.NewItemSwitches);
  lines.push_back(&s.ReportBoxLines);
  whole(s.JobScreenSetting);
  toggles(13, 1);
  flags(s.NewItemDefaults);
  whole(s.ComponentScope);
  flags(s.CopyOptions);
  lines.push_back(&s.JobOutputLayout);
  lines.push_back(&s.JobOutputDetailListing);
  lines.push_back(&s.ReportDraft);
  lines.push_back(&s.CatalogueToolSwitch);
  toggles(3, 1);
  toggles(0, 1);
  lines.push_back(&s.LayoutName);
  lines.push_back(&s.ModuleStyleName);
  lines.push_back(&s.JobOutputToPrinter);
  lines.push_back(&s.IncreasePrices);
  lines.push_back(RealLine{&s.UpdatePercent, 1});
  whole(s.StockListPosition);
  lines.push_back(&s.SecondPriceFollows);
  lines.push_back(&s.LastHouseStyleName);
  lines.push_back(&s.LastBayStyleName);
  whole(s.NewWindowSystemChoice);
  toggles(4, 1);
  toggles(2, 1);
  toggles(5, 3);
  reals(s.PivotTestValues, 1);
  lines.push_back(&s.AllSuppliers);
  lines.push_back(&s.AllDiscountCodes);
  whole(s.StructureSetupSetting);
  toggles(8, 5);
  flags(s.NewItemOptions);
  for (int16_t& n : s.DesignSelectionSettings) whole(n);
  flags(s.JoinKindSwitches);
  lines.push_back(&s.JoinDesignName);
  lines.push_back(&s.FieldPickerText);
  flags(s.FieldPickerSwitches);
  lines.push_back(&s.PartChoiceBase);
  return lines;
}

std::string LineText(const SessionLine& line) {
  return std::visit(
      [](const auto& field) -> std::string {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool*>)
          return BoolToYN(*field);
        else if constexpr (std::is_same_v<Field, ByteFlag>)
          return BoolToYN(*field.Value != 0);
        else if constexpr (std::is_same_v<Field, RealLine>)
          return RealToTextOrEmpty(*field.Value, 0, field.Decimals);
        else if constexpr (std::is_same_v<Field, WholeLine<int16_t>> || std::is_same_v<Field, WholeLine<uint8_t>>)
          return RealToTextOrEmpty(*field.Value, 0, 0);
        else
          return field->str();
      },
      line);
}

// Writes through the pointer held in the line, straight into the settings. A whole number is
// narrowed to its field: 300 read into a byte is kept as 44.
void ReadLine(const SessionLine& line, const std::string& text) {
  std::visit(
      [&](const auto& field) {
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, bool*>)
          *field = YNToBool(text);
        else if constexpr (std::is_same_v<Field, ByteFlag>)
          *field.Value = YNToBool(text) ? 1 : 0;
        else if constexpr (std::is_same_v<Field, RealLine>)
          *field.Value = TextToReal(text);
        else if constexpr (std::is_same_v<Field, WholeLine<int16_t>>)
          *field.Value = static_cast<int16_t>(TextToLong(text));
        else if constexpr (std::is_same_v<Field, WholeLine<uint8_t>>)
          *field.Value = static_cast<uint8_t>(TextToLong(text));
        else
          *field = text;
      },
      line);
}

// The choice number of the glazed and un-glazed system list: choice 2n - 1
// is system n glazed, 2n system n un-glazed.
void DecodePriceListSystem(SessionSettings& s) {
  // Integer division pairs the choices: 5 gives 6 / 2 = 3 and is odd, so system 3 glazed; 6 gives
  // 7 / 2 = 3 and is even, so system 3 un-glazed. A number of 0 gives system 0, un-glazed.
  s.PriceListSystem = static_cast<int16_t>((s.PriceListNumber + 1) / 2);
  s.PriceListGlazed = s.PriceListNumber % 2 != 0;
}

std::string SessionVarsPath(const char* name) { return platform::ResolvePath(Env.PersonalDirectory, name); }

}  // namespace

void InitSessionVars() {
  // Replaces the whole state, the ApplyReportOptions hook included, so a hook has to be installed
  // after this has run.
  SessionVars = SessionVarsState{};
  SessionVars.Settings.SetupScreenSlots.fill(1);
}

std::vector<std::string> SessionVarsLineTexts() {
  SessionSettings& s = SessionVars.Settings;
  std::vector<std::string> texts;
  for (const SessionLine& line : SessionLines(s)) texts.push_back(LineText(line));
  for (int16_t slot : s.SetupScreenSlots) texts.push_back(std::to_string(slot));
  for (int16_t size : s.ShapeSizes) texts.push_back(std::to_string(size));
  return texts;
}

int ReadSessionVars() {
  const std::string path = SessionVarsPath(SessionVarsFileName);
  platform::DosFile f;
  // A file that cannot be opened is left to the caller, with the settings untouched; a failure
  // after this point goes to RunTimeError.
  if (int rc = platform::OpenFile(f, path, platform::FileMode::ReadOnly)) return rc;
  platform::CloseFile(f);
  std::vector<std::string> texts;
  if (int rc = platform::ReadTextLines(path, texts)) RunTimeError(rc);
  // A file that ends early reads as empty lines for the rest.
  texts.resize(SessionVarsLines);
  for (std::string& text : texts)
    if (text.size() > LineTextLimit) text.resize(LineTextLimit);

  SessionSettings& s = SessionVars.Settings;
  const std::vector<SessionLine> lines = SessionLines(s);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ReadLine(lines[i], texts[i]);
    // The system and its glazing have no lines of their own in the file, so they are derived once
    // the choice number is in.
    if (i + 1 == PriceListSystemLine) DecodePriceListSystem(s);
    // The hook sees the settings as read up to here; those of later lines still hold their old
    // values.
    if (i + 1 == ReportOptionLine) SessionVars.ApplyReportOptions();
  }
  for (int i = 0; i < SetupScreenSlotCount; ++i)
    s.SetupScreenSlots[i] = static_cast<int16_t>(TextToLong(texts[FirstSlotLine - 1 + i]));
  for (int i = 0; i < ShapeSizeCount; ++i)
    s.ShapeSizes[i] = static_cast<int16_t>(TextToLong(texts[FirstSlotLine - 1 + SetupScreenSlotCount + i]));
  return 0;
}

void WriteSessionVars() {
  std::string bytes;
  for (const std::string& text : SessionVarsLineTexts()) bytes += text + "\r\n";
  // The old settings file is not touched until the rename, so a failed write leaves the last saved
  // settings.
  const std::string newPath = SessionVarsPath(SessionVarsNewFileName);
  platform::DosFile f;
  int rc = platform::CreateFile(f, newPath);
  if (rc == platform::IoOk) rc = platform::WriteAt(f, 0, bytes.data(), bytes.size());
  if (rc == platform::IoOk) rc = platform::FlushFile(f);
  // The close is tried even after a failure, and its code counts only when nothing failed earlier,
  // so the first error is the one reported.
  const int closeRc = platform::CloseFile(f);
  if (rc == platform::IoOk) rc = closeRc;
  if (rc != platform::IoOk) {
    platform::EraseFile(newPath);
    RunTimeError(rc);
  }
  if (int renameRc = platform::RenameFile(newPath, SessionVarsPath(SessionVarsFileName))) RunTimeError(renameRc);
}

}  // namespace kelvor

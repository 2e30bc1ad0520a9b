/*
 * Lets the operator choose a drawing-sheet layout and fill in its view boxes, text blocks and
 * title drawings. ChooseLayout reads the layout into the shared SheetLayout; EditLayout then lists
 * its elements and sends the chosen one to its own dialog. The load and store procedures take no
 * arguments, so the number of the box or block travels in LayoutDialogs.Box, which must be set
 * before the dialog runs. Outcomes pass between the steps in Keyboard.CommandCode, so an ending
 * needed later is copied first.
 */
#include "drawing/layout/layout_dialogs.h"

#include <algorithm>
#include <vector>

#include "drawing/hidden_lines.h"
#include "drawing/job_output.h"
#include "drawing/layout/sheet_layouts.h"
#include "drawing/view_options.h"
#include "foundation/configuration.h"
#include "foundation/file_helpers.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupdata/setup_file.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

LayoutDialogState LayoutDialogs;

namespace {

constexpr std::size_t LayoutNameLength = 12;
constexpr int LevelCount = 5;
constexpr uint8_t CodeCustom = 2;  // F1 in the view dialogs, List in the name dialog
constexpr int CaptionLimit = 50;
constexpr int DetailsTogetherField = 15;  // T13 needs T11 (field 10)
constexpr int DetailsNeededField = 10;

// One field of the view-details dialog: a toggle (T) or a drawing setting
// (S) of the box, shown as it is or negated.
struct DetailField {
  bool Setting;
  int Index;
  bool Negated;
};
// Entry i describes field i + 1 of the dialog, so the order here is the order of the form lines.
// Moving an entry can also mean changing DetailsNeededField (toggle 11, tenth) and
// DetailsTogetherField (toggle 13, fifteenth).
constexpr DetailField DetailFields[] = {
    {false, 2, false},  {false, 3, false},  {false, 4, false},  {false, 5, false}, {false, 6, false},
    {false, 7, false},  {false, 8, false},  {false, 9, false},  {false, 10, false}, {false, 11, false},
    {false, 12, false}, {false, 1, false},  {false, 0, true},   {true, 14, false},  {false, 13, false},
    {true, 5, false},   {true, 0, true},    {true, 7, false},   {true, 13, true},   {true, 9, false},
    {true, 6, false},   {true, 8, false},   {true, 10, false},  {true, 1, true},    {true, 2, true},
    {true, 3, true},    {true, 4, true},    {true, 12, true},   {true, 11, false},
};

Layout& Sheet() { return SheetLayout; }
// Box counts from 1 and is not checked here; the methods that run a view dialog test the number
// first.
LayoutBox& CurrentBox() { return Sheet().Views[static_cast<std::size_t>(LayoutDialogs.Box - 1)]; }

void PutField(int n, const std::string& text) {
  if (FormLine* line = GetListNode(Dialogs.FormLines, n)) line->Text = text;
}
void PutFlag(int n, bool on) { PutField(n, BoolToYN(on)); }
std::string FieldText(int n) { return FormLineText(Dialogs.FormLines, n, ""); }
bool FieldFlag(int n) { return FieldText(n) == "Y"; }

// A caption field: the caption in the box's field length (1 to 50).
void PutCaption(int n, const CountedText<50>& caption, int16_t length) {
  if (FormLine* line = GetListNode(Dialogs.FormLines, n)) {
    // A length of 0 or less stands for the full 50, and a longer one is cut: 0 gives 50, 12 gives
    // 12, 70 gives 50.
    line->Width = static_cast<uint8_t>(std::clamp<int>(length > 0 ? length : CaptionLimit, 1, CaptionLimit));
    line->Text = caption.str();
  }
}
std::string StoredCaption(int n) { return FieldText(n).substr(0, CaptionLimit); }

// The stores of dialogs 151, 152 and 154 leave the last three drawing
// settings of the box clear.
void ClearLastSettings(LayoutBox& box) {
  for (int i = 23; i <= 25; ++i) box.DrawingOptions[static_cast<std::size_t>(i)] = 0;
}

// A box not set yet starts from the 3D view's own choices.
void PrepareViewBox(LayoutBox& box) {
  // ViewSet stays 0 here, so the values are only a proposal: after Escape the next opening takes
  // them from the 3D view again.
  if (box.ViewSet) return;
  box.ViewChoice = SessionVars.Settings.DetailLevel;
  box.ViewOptions = SessionVars.Settings.DrawingToggles;
  box.DrawingOptions = SetupDrawingSettings();
}

// The current view of the 3D screen, taken into the box when it was not set
// or the dialog ended with accept; the box is set then.
void TakeViewAfter(LayoutBox& box, bool wasSet, uint8_t ending) {
  // A box set before keeps its own view when the dialog ends another way, such as F1 for the
  // details; a new box needs a view whatever the ending.
  if (!wasSet || ending == DialogAccept) {
    box.View = HiddenLine.ViewMatrix;
    box.ViewDistance = HiddenLine.ViewDistance;
  }
  box.ViewSet = 1;
}

// Runs one of the view dialogs on box N; on Escape the box is put back as
// it was. The command code tells how the dialog ended.
bool RunBoxDialog(int16_t n, int number, DialogProc load, DialogProc store) {
  LayoutDialogs.Box = n;
  // A store can write part of the form before it refuses a field, and a later Escape must undo
  // that too.
  const LayoutBox before = CurrentBox();
  DialogCall call;
  call.Number = static_cast<int16_t>(number);
  call.Init = load;
  call.Check = store;
  RunDialog(call);
  if (Keyboard.CommandCode == DialogCancel) {
    CurrentBox() = before;
    return false;
  }
  return true;
}

bool LayoutFileExists(const std::string& name) {
  return platform::FileExists(platform::ResolvePath(".", name + LayoutExtension));
}
bool SettingsFileExists(const std::string& name) {
  return platform::FileExists(platform::ResolvePath(Env.PersonalDirectory, name + LayoutSetExtension));
}

// Message box 150 when the layout has kept settings: whether to use them.
bool AskUseSettings(const std::string& name) {
  if (!SettingsFileExists(name)) return false;
  ShowMessageBox(UseLayoutSettingsBox);
  return Keyboard.CommandCode == DialogAccept;
}

// The name typed: blanks trimmed, upper case.
std::string TypedName() { return UpperStr(StripBlanks(Dialogs.NameText.str())); }

int LoadLayoutName() {
  PutField(1, Dialogs.NameText.str());
  return 0;
}

// An empty name cannot be accepted; nor one that is not a plain file name.
int StoreLayoutName() {
  // Kept before the ending is looked at, because ChooseLayout reads the name back after List as
  // well. Only accept has it checked, and a result of 1 sends the operator back to field 1.
  Dialogs.NameText = FieldText(1);
  if (Keyboard.CommandCode != DialogAccept) return 0;
  const std::string name = TypedName();
  return name.empty() || !IsPlainFileName(name) ? 1 : 0;
}

// The path of a listed file (DIR puts it before the first comma of the text).
std::string ListedPath(const PickListNode& node) {
  const std::string text = node.Text.value_or(node.Name.str());
  return text.substr(0, text.find(','));
}

// The files of the data directory that match a layout's mask: a plain
// name or a DOS mask, never a path.
void ListDataFiles(const std::string& mask, PickList& files) {
  FreePickList(files);
  // A refused mask leaves the list empty, which the callers treat like a mask that matches no
  // file.
  if (mask.find('/') == std::string::npos && mask.find('\\') == std::string::npos && !mask.empty() &&
      mask.front() != '.')
    DIR(Env.DataDirectory + mask, files);
}

// The position of Name in List by node name; 1 when it is not there.
int32_t PositionOf(const PickList& list, const std::string& name) {
  // Positions count from 1 and case is ignored, so the fallback opens the list on its first entry.
  int32_t i = 0;
  for (const PickListNode& node : list.Nodes) {
    ++i;
    if (!name.empty() && UpperStr(node.Name.str()) == UpperStr(name)) return i;
  }
  return 1;
}

// The title block's chosen text file, kept in the record's last 81 bytes.
std::string ChosenTitleFile(const TitleBlock& t) {
  // The first byte is the length, the characters follow. The limit keeps too large a length byte
  // from reading past the field.
  const std::size_t length = std::min<std::size_t>(t.Entries[0], TitleEntryBytes - 1);
  return std::string(t.Entries.begin() + 1, t.Entries.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}
void SetChosenTitleFile(TitleBlock& t, const std::string& name) {
  // Cleared first, so that no end of a longer earlier name stays behind the new one.
  t.Entries.fill(0);
  const std::size_t length = std::min<std::size_t>(name.size(), TitleEntryBytes - 1);
  t.Entries[0] = static_cast<uint8_t>(length);
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), t.Entries.begin() + 1);
}

}  // namespace

void InitLayoutDialogs() { LayoutDialogs = LayoutDialogState{}; }

// Returns a name with the command code at accept, or an empty name with cancel, so callers need to
// test only the code. The name runs from the third character of the list text to the next blank:
// "* A12 GROUND FLOOR" gives "A12".
std::string SelectLayoutFile(const std::string& suffix) {
  SetMouseShape(MouseBusy);
  PickList list;
  BuildLayoutList(list);
  std::string name;
  if (list.Nodes.empty()) {
    Keyboard.CommandCode = DialogCancel;
  } else {
    SelectFromList("SELECT LAYOUT" + suffix, 10, list, LayoutDialogs.LayoutPosition);
    if (Keyboard.CommandCode == DialogAccept) {
      const std::string text = PickItemText(list, LayoutDialogs.LayoutPosition, "");
      name = text.size() > 2 ? text.substr(2) : "";
      name = name.substr(0, name.find(' '));
    }
  }
  FreePickList(list);
  if (name.empty()) Keyboard.CommandCode = DialogCancel;
  return name;
}

// Asks until there is a layout file to use: an existing one typed or picked, or a copy made under
// the typed name. Escape in the name dialog leaves the settings and the sheet untouched; Escape in
// the not-found box or a layout list returns to the name dialog, which then shows the name typed.
void ChooseLayout() {
  std::string name = SessionVars.Settings.LayoutName.str().substr(0, LayoutNameLength);
  bool useSettings = false;
  for (bool chosen = false; !chosen;) {
    Dialogs.NameText = name;
    DialogCall call;
    call.Number = LayoutNameDialog;
    call.Init = LoadLayoutName;
    call.Check = StoreLayoutName;
    RunDialog(call);
    // Copied because the lists and boxes below write their own endings to CommandCode.
    const uint8_t ending = Keyboard.CommandCode;
    if (ending == DialogCancel) return;
    name = TypedName();
    if (ending == CodeCustom) {
      const std::string picked = SelectLayoutFile("");
      if (Keyboard.CommandCode != DialogCancel) {
        name = picked;
        useSettings = AskUseSettings(name);
        chosen = true;
      }
    } else if (ending == DialogAccept) {
      if (LayoutFileExists(name)) {
        useSettings = AskUseSettings(name);
        chosen = true;
      } else {
        ShowMessageBox(LayoutNotFoundBox);
        if (Keyboard.CommandCode == DialogCancel) continue;
        const std::string source = SelectLayoutFile(" TO COPY");
        if (Keyboard.CommandCode == DialogCancel) continue;
        // A failed copy beeps and asks for the name again. After a good one useSettings is still
        // false, so settings kept under this name are not offered.
        chosen = CopyFile(platform::ResolvePath(".", source + LayoutExtension),
                          platform::ResolvePath(".", name + LayoutExtension), false) == platform::IoOk;
        if (!chosen) ErrorBeep();
      }
    }
  }
  SessionVars.Settings.LayoutName = name;
  SetMouseShape(MouseBusy);
  LayoutDialogs.ElementPosition = 1;
  JobOutputState& out = JobOutputView;
  // A failed read counts as no layout chosen, and the job output form then refuses a sheet.
  out.NoLayoutChosen = ReadSnapShotView_FT(SheetLayout, out.PortraitBarred, out.LandscapeBarred) != 0;
  // Kept settings go on top of the layout just read, so they come second and are skipped when the
  // read failed.
  if (useSettings && !out.NoLayoutChosen) ReadLayoutSet(SheetLayout);
  Keyboard.CommandCode = DialogAccept;
}

// Each entry's value numbers the elements straight through views, blocks and titles, and
// EditLayout takes it apart by the same order. With 3 views and 2 blocks, value 2 is the second
// view, 4 the first block and 6 the first title. A star marks an element already set.
void BuildLayoutElementList(PickList& list) {
  FreePickList(list);
  const Layout& l = Sheet();
  const int32_t views = static_cast<int32_t>(l.Views.size());
  const int32_t blocks = static_cast<int32_t>(l.Blocks.size());
  auto add = [&](bool set, const std::string& caption, int32_t value) {
    AddPickItem((set ? "* " : "  ") + caption, list, value, false);
  };
  for (int32_t i = 0; i < views; ++i) add(l.Views[static_cast<std::size_t>(i)].ViewSet != 0,
                                          l.Views[static_cast<std::size_t>(i)].Caption.str(), i + 1);
  for (int32_t i = 0; i < blocks; ++i) add(l.Blocks[static_cast<std::size_t>(i)].TextsEntered != 0,
                                           l.Blocks[static_cast<std::size_t>(i)].Caption.str(), views + i + 1);
  for (std::size_t i = 0; i < l.Titles.size(); ++i)
    add(l.Titles[i].Flag != 0, l.Titles[i].Caption.str(), views + blocks + static_cast<int32_t>(i) + 1);
}

void EditLayout() {
  PickList list;
  BuildLayoutElementList(list);
  const std::string title = "LAYOUT : " + SessionVars.Settings.LayoutName.str();
  const int32_t views = static_cast<int32_t>(Sheet().Views.size());
  const int32_t blocks = static_cast<int32_t>(Sheet().Blocks.size());
  // One element is edited per call; the loop goes round again only for a view whose kind has no
  // dialog. ElementPosition keeps the place for the next call, which builds the list anew with
  // current stars.
  for (;;) {
    SelectFromList(title, 10, list, LayoutDialogs.ElementPosition);
    if (Keyboard.CommandCode != DialogAccept) break;
    const PickListNode* node = GetListNode(list, LayoutDialogs.ElementPosition);
    const int32_t value = node ? node->Value : 0;
    // The ranges are tested from the top down; value 0, from a position without an entry, matches
    // none and ends the loop.
    if (value > views + blocks) {
      SelectTitleDrawing(static_cast<int16_t>(value - views - blocks));
    } else if (value > views) {
      EditBlockTexts(static_cast<int16_t>(value - views));
    } else if (value >= 1) {
      const std::string kind = Sheet().Views[static_cast<std::size_t>(value - 1)].Kind.str();
      const int16_t n = static_cast<int16_t>(value);
      if (kind == "US")
        EditJobView(n);
      else if (kind == "BR")
        EditBaseView(n);
      else if (kind == "DX")
        SelectViewDrawing(n);
      else
        continue;  // a box the operator cannot set up here
    }
    break;
  }
  FreePickList(list);
}

void EditJobView(int16_t n) {
  if (n < 1 || n > static_cast<int16_t>(Sheet().Views.size())) return;
  LayoutBox& box = Sheet().Views[static_cast<std::size_t>(n - 1)];
  PrepareViewBox(box);
  const bool wasSet = box.ViewSet != 0;
  if (!RunBoxDialog(n, JobViewDialog, LoadJobViewForm, StoreJobViewForm)) return;
  const uint8_t ending = Keyboard.CommandCode;
  TakeViewAfter(box, wasSet, ending);
  // The store takes only the level's number; its toggles are set here, before the details dialog
  // shows them. The box already counts as set by then, so Escape in the details goes back to what
  // this form stored.
  SetDetailLevel(box.ViewChoice, box.ViewOptions);
  if (ending == CodeCustom) EditViewDetails(n);
}

void EditViewDetails(int16_t n) {
  if (n < 1 || n > static_cast<int16_t>(Sheet().Views.size())) return;
  LayoutBox& box = Sheet().Views[static_cast<std::size_t>(n - 1)];
  PrepareViewBox(box);
  const bool wasSet = box.ViewSet != 0;
  if (!RunBoxDialog(n, ViewDetailsDialog, LoadViewDetails, StoreViewDetails)) return;
  TakeViewAfter(box, wasSet, Keyboard.CommandCode);
  // The level is the highest whose preset the toggles already follow.
  box.ViewChoice = 0;
  for (int16_t level = LevelCount; level >= 1 && box.ViewChoice == 0; --level) {
    // The preset is laid over a copy of the box's toggles, so those it does not touch compare
    // equal. If levels 3 and 4 both leave the copy unchanged, 4 is taken; if no level does, the
    // choice stays 0.
    DrawingToggles preset = box.ViewOptions;
    SetDetailLevel(level, preset);
    if (preset == box.ViewOptions) box.ViewChoice = level;
  }
}

void EditBaseView(int16_t n) {
  if (n < 1 || n > static_cast<int16_t>(Sheet().Views.size())) return;
  LayoutBox& box = Sheet().Views[static_cast<std::size_t>(n - 1)];
  // This kind of view has defaults of its own instead of PrepareViewBox: level 5, toggles 1 and 3
  // off, toggle 4 on. The form has no fields for these, so they stay as set here.
  if (!box.ViewSet) {
    box.ViewChoice = LevelCount;
    box.DrawingOptions = SetupDrawingSettings();
    box.ViewOptions = SessionVars.Settings.DrawingToggles;
    box.ViewOptions[1] = box.ViewOptions[3] = 0;
    box.ViewOptions[4] = 1;
  }
  const bool wasSet = box.ViewSet != 0;
  if (!RunBoxDialog(n, BaseViewDialog, LoadBaseViewForm, StoreBaseViewForm)) return;
  TakeViewAfter(box, wasSet, Keyboard.CommandCode);
}

// The entry is the comment that opens a DXF file: group code 999 on the first line, its text on
// the second. Blanks around the code are trimmed while more than three characters remain, so "
// 999" becomes "999". An unreadable file or another start gives the file's name.
std::string DrawingEntryText(const std::string& path, const std::string& name) {
  std::vector<std::string> lines;
  if (platform::ReadTextLines(path, lines) != platform::IoOk || lines.empty()) return name;
  std::string first = lines[0];
  while (first.size() > 3 && first.front() == ' ') first.erase(0, 1);
  while (first.size() > 3 && first.back() == ' ') first.pop_back();
  if (first == "999" && lines.size() > 1) return lines[1];
  return name;
}

void SelectViewDrawing(int16_t n) {
  if (n < 1 || n > static_cast<int16_t>(Sheet().Views.size())) return;
  LayoutBox& box = Sheet().Views[static_cast<std::size_t>(n - 1)];
  PickList files;
  ListDataFiles(box.DxfName.str(), files);
  if (files.Nodes.empty()) {
    // An earlier choice no longer counts once no file matches the mask.
    box.ViewSet = 0;
    ErrorBeep();
    return;
  }
  const bool wasSet = box.ViewSet != 0;
  // Escape apart, a new box goes on to the file list whatever ended the caption dialog; a box
  // already set does so only on accept and otherwise keeps its file.
  if (RunBoxDialog(n, ViewCaptionDialog, LoadCaptionForm, StoreCaptionForm) &&
      (!wasSet || Keyboard.CommandCode == DialogAccept)) {
    int32_t position = box.ViewSet ? PositionOf(files, box.DxfChoice.str()) : 1;
    // ListedPath needs the path that DIR left in the text, so it must run before the text is
    // replaced.
    for (PickListNode& node : files.Nodes) node.Text = DrawingEntryText(ListedPath(node), node.Name.str());
    SelectFromList("SELECT DRAWING TO USE", 4, files, position);
    if (Keyboard.CommandCode == DialogAccept) {
      if (const PickListNode* node = GetListNode(files, position)) {
        box.DxfChoice = node->Name.str();
        box.ViewSet = 1;
      }
    }
  }
  FreePickList(files);
}

void SelectTitleDrawing(int16_t n) {
  if (n < 1 || n > static_cast<int16_t>(Sheet().Titles.size())) return;
  TitleBlock& title = Sheet().Titles[static_cast<std::size_t>(n - 1)];
  PickList files;
  ListDataFiles(title.FileName.str(), files);
  if (files.Nodes.empty()) {
    title.Flag = 0;
    ErrorBeep();
  } else {
    for (PickListNode& node : files.Nodes) {
      std::vector<std::string> lines;
      platform::ReadTextLines(ListedPath(node), lines);
      node.Text = lines.empty() ? node.Name.str() : lines[0];
    }
    // Sorting can move the entries, so it follows the new texts and precedes the search for the
    // earlier choice's position.
    SortPickList(files, false, true);
    int32_t position = PositionOf(files, ChosenTitleFile(title));
    SelectFromList(title.Caption.str(), 10, files, position);
    if (Keyboard.CommandCode == DialogAccept) {
      if (const PickListNode* node = GetListNode(files, position)) {
        SetChosenTitleFile(title, node->Name.str());
        title.Flag = 1;
      }
    }
  }
  FreePickList(files);
  Keyboard.CommandCode = CmdNone;
}

void EditBlockTexts(int16_t n) {
  if (n < 1 || n > static_cast<int16_t>(Sheet().Blocks.size())) return;
  LayoutBlock& block = Sheet().Blocks[static_cast<std::size_t>(n - 1)];
  if (block.Texts.empty()) {
    ErrorBeep();
    return;
  }
  LayoutDialogs.Box = n;
  // The form: the first field line once for every text, a row apart, each
  // as long as its text may be.
  FreeFormLines(Dialogs.FormLines);
  Dialogs.FormLines = std::move(LoadResource(BlockTextsForm).FormLines);
  FormLine* last = GetListNode(Dialogs.FormLines, 1);
  if (!last) return;
  // A copy is the pattern for each insertion: three texts need two more lines, at row offsets 1
  // and 2.
  const FormLine first = *last;
  for (std::size_t i = 1; i < block.Texts.size(); ++i)
    last = InsertFormLineCopy(Dialogs.FormLines, last, first, static_cast<int>(i));
  std::size_t i = 0;
  for (FormLine& line : Dialogs.FormLines.Nodes) {
    if (i >= block.Texts.size()) break;
    const int16_t length = block.Texts[i++].Number;
    line.Width = static_cast<uint8_t>(std::clamp<int>(length > 0 ? length : CaptionLimit, 1, CaptionLimit));
  }
  // The title: the first line of its resource up to the "#", then the
  // block's name.
  FreeDisplayLines(Dialogs.TextLines);
  Dialogs.TextLines = std::move(LoadResource(BlockTextsTitle).DisplayLines);
  if (DisplayLine* line = GetListNode(Dialogs.TextLines, 1)) {
    const std::string text = line->Text.str();
    // "BLOCK #" with the name NOTES gives "BLOCK NOTES"; without a "#" the whole line stays before
    // the name.
    line->Text = text.substr(0, text.find('#')) + block.Caption.str();
  }
  DialogCall call;
  call.Number = BlockTextsDialog;
  call.Init = LoadBlockTexts;
  call.Check = StoreBlockTexts;
  RunDialog(call);
  // Any ending but Escape marks the block as entered, even with its texts left empty. Escape needs
  // no copy of the block to go back to, since the store takes nothing then.
  if (Keyboard.CommandCode != DialogCancel) block.TextsEntered = 1;
}

int LoadJobViewForm() {
  const LayoutBox& box = CurrentBox();
  PutCaption(1, box.Caption, box.CaptionNumber);
  PutFlag(2, box.ViewOptions[1] != 0);
  PutFlag(3, box.ViewOptions[0] == 0);
  PutFlag(4, box.ViewOptions[3] != 0);
  PutFlag(5, box.ViewOptions[4] != 0);
  // Levels 1 to 5 are fields 6 to 10, so level 3 puts Y in field 8; field 11 stands for no level.
  for (int level = 1; level <= LevelCount; ++level) PutFlag(5 + level, box.ViewChoice == level);
  PutFlag(11, box.ViewChoice == 0);
  return 0;
}

int StoreJobViewForm() {
  if (Keyboard.CommandCode == DialogCancel) return 0;
  LayoutBox& box = CurrentBox();
  box.Caption = StoredCaption(1);
  box.ViewOptions[1] = FieldFlag(2);
  box.ViewOptions[0] = !FieldFlag(3);
  box.ViewOptions[3] = FieldFlag(4);
  box.ViewOptions[4] = FieldFlag(5);
  // Field 11 is not read: 0 is what remains when none of fields 6 to 10 is Y. If several were, the
  // highest level would win.
  box.ViewChoice = 0;
  for (int level = 1; level <= LevelCount; ++level)
    if (FieldFlag(5 + level)) box.ViewChoice = static_cast<int16_t>(level);
  ClearLastSettings(box);
  return 0;
}

int LoadViewDetails() {
  const LayoutBox& box = CurrentBox();
  int field = 0;
  for (const DetailField& f : DetailFields) {
    const uint8_t value = f.Setting ? box.DrawingOptions[static_cast<std::size_t>(f.Index)]
                                    : box.ViewOptions[static_cast<std::size_t>(f.Index)];
    // A negated field shows the opposite of the stored value: toggle 0 at 0 gives Y in field 13,
    // and the store turns that Y back into 0.
    PutFlag(++field, (value != 0) != f.Negated);
  }
  return 0;
}

int StoreViewDetails() {
  if (Keyboard.CommandCode == DialogCancel) return 0;
  LayoutBox& box = CurrentBox();
  int field = 0;
  for (const DetailField& f : DetailFields) {
    ++field;
    // By now fields 1 to 14 are already in the box; the next accept writes them again, and Escape
    // makes RunBoxDialog put the old box back.
    if (field == DetailsTogetherField && FieldFlag(DetailsTogetherField) && !FieldFlag(DetailsNeededField))
      return DetailsTogetherField;
    uint8_t& value = f.Setting ? box.DrawingOptions[static_cast<std::size_t>(f.Index)]
                               : box.ViewOptions[static_cast<std::size_t>(f.Index)];
    value = FieldFlag(field) != f.Negated;
  }
  ClearLastSettings(box);
  return 0;
}

int LoadCaptionForm() {
  const LayoutBox& box = CurrentBox();
  PutCaption(1, box.Caption, box.CaptionNumber);
  return 0;
}

int StoreCaptionForm() {
  if (Keyboard.CommandCode != DialogCancel) CurrentBox().Caption = StoredCaption(1);
  return 0;
}

int LoadBaseViewForm() {
  const LayoutBox& box = CurrentBox();
  const WindowDrawingSettings& s = box.DrawingOptions;
  PutCaption(1, box.Caption, box.CaptionNumber);
  PutFlag(2, box.ViewOptions[0] == 0);
  PutFlag(3, s[5] != 0);
  PutFlag(4, s[0] == 0);
  for (int i = 15; i <= 20; ++i) PutFlag(i - 10, s[static_cast<std::size_t>(i)] != 0);
  PutFlag(11, s[21] == 0);
  PutFlag(12, s[22] == 0);
  return 0;
}

int StoreBaseViewForm() {
  if (Keyboard.CommandCode == DialogCancel) return 0;
  LayoutBox& box = CurrentBox();
  WindowDrawingSettings& s = box.DrawingOptions;
  // Settings 1 to 4 have no field on this form, so they are cleared instead of keeping what the
  // set-up gave them.
  for (int i = 1; i <= 4; ++i) s[static_cast<std::size_t>(i)] = 0;
  box.Caption = StoredCaption(1);
  box.ViewOptions[0] = !FieldFlag(2);
  s[5] = FieldFlag(3);
  s[0] = !FieldFlag(4);
  // Field numbers lie ten below the settings here, as in the load: field 7 is setting 17.
  for (int i = 15; i <= 20; ++i) s[static_cast<std::size_t>(i)] = FieldFlag(i - 10);
  s[21] = !FieldFlag(11);
  s[22] = !FieldFlag(12);
  ClearLastSettings(box);
  return 0;
}

int LoadBlockTexts() {
  const LayoutBlock& block = Sheet().Blocks[static_cast<std::size_t>(LayoutDialogs.Box - 1)];
  // Text i belongs to field i + 1, matching the one line per text that EditBlockTexts laid out.
  for (std::size_t i = 0; i < block.Texts.size(); ++i) PutField(static_cast<int>(i) + 1, block.Texts[i].Text.str());
  return 0;
}

int StoreBlockTexts() {
  if (Keyboard.CommandCode == DialogCancel) return 0;
  LayoutBlock& block = Sheet().Blocks[static_cast<std::size_t>(LayoutDialogs.Box - 1)];
  for (std::size_t i = 0; i < block.Texts.size(); ++i)
    block.Texts[i].Text = FieldText(static_cast<int>(i) + 1).substr(0, CaptionLimit);
  return 0;
}

}  // namespace kelvor

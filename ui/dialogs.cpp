#include "ui/dialogs.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "platform/graphics.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor {

DialogUnitState Dialogs;

namespace {

constexpr uint8_t CodeF1 = 2;
constexpr uint8_t CodeF4 = 5;
constexpr uint8_t CodeChar = 33;
constexpr int DialogFrame = 2;
constexpr int DefaultFontKind = 2;
constexpr uint16_t NoExtraHeight = 99;

// Dialog numbers written as the table on paper has them: "0, 16, 32-33".
std::vector<int> DialogNumbers(const char* ranges) {
  std::vector<int> numbers;
  const char* p = ranges;
  while (*p) {
    while (*p == ' ' || *p == ',') ++p;
    if (!*p) break;
    int first = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) first = first * 10 + (*p++ - '0');
    int last = first;
    if (*p == '-') {
      ++p;
      last = 0;
      while (std::isdigit(static_cast<unsigned char>(*p))) last = last * 10 + (*p++ - '0');
    }
    for (int n = first; n <= last; ++n) numbers.push_back(n);
  }
  return numbers;
}

// The dialogs that share one set of buttons; slots 1 to 4, 0 and "" for an
// empty slot.
struct ButtonGroup {
  FormCodes Codes;
  std::array<const char*, DialogButtonSlots> Captions;
  const char* Dialogs;
};

const ButtonGroup ButtonGroups[] = {
    {{0, 0, 0, 22},
     {"", "", "", "Continue"},
     "0, 16, 27, 32-33, 35-37, 42-43, 50, 52, 56, 62-63, 73, 77-85, 88-92, 96, 99-103, 105-106, 109-110, "
     "113-124, 126-129, 135-141, 146-147, 160, 162, 165-206, 209-210, 212-213, 218-222, 224, 227-234, "
     "239-240, 243, 246, 248-250, 254, 257-259"},
    {{0, 0, 22, 25},
     {"", "", "Continue", "Cancel"},
     "3-4, 19, 23-25, 28-29, 34, 61, 66-67, 104, 108, 111-112, 148, 155-157, 164, 208, 214-217, 225, 247, "
     "255-256"},
    {{0, 0, 22, 3}, {"", "", "Yes", "No"}, "18, 31, 45-48, 57-60, 68-69, 74, 86-87, 94-95, 97-98, 125, 131"},
    {{0, 0, 22, 25}, {"", "", "Yes", "No"}, "20-22, 30, 93, 145, 161, 223, 226, 235-236, 244, 251-253"},
    {{0, 0, 0, 0}, {"", "", "", ""}, "1, 8-9, 14-15, 17, 26, 38-41, 70-71, 132-133, 163, 237-238, 241-242"},
    {{0, 2, 22, 25}, {"", "List", "Get", "Cancel"}, "10-13, 53, 55, 75-76, 149"},
    {{0, 22, 3, 25}, {"", "Yes", "No", "Cancel"}, "107, 150, 207"},
    {{0, 0, 0, 22}, {"", "", "", "Exit"}, "134, 142-143"},
    {{0, 2, 22, 25}, {"", "Change", "Continue", "Cancel"}, "152-154"},
    {{0, 22, 3, 25}, {"", "Start", "Config", "Cancel"}, "5, 7"},
    {{0, 0, 0, 22}, {"", "", "", ""}, "44, 72"},
    {{0, 0, 22, 25}, {"", "", "Save", "Cancel"}, "64-65"},
    {{0, 0, 22, 25}, {"", "", "Update", "Cancel"}, "144, 211"},
    {{0, 22, 3, 25}, {"", "Continue", "Delete", "Cancel"}, "158-159"},
    {{0, 2, 22, 25}, {"", "Demo On", "Continue", "Cancel"}, "2"},
    {{0, 22, 3, 25}, {"", "All", "Some", "Cancel"}, "6"},
    {{0, 2, 22, 25}, {"", "List", "Delete", "Cancel"}, "49"},
    {{0, 0, 22, 25}, {"", "", "Calc", "Cancel"}, "51"},
    {{0, 2, 22, 25}, {"", "All", "Blacked", "Cancel"}, "54"},
    {{0, 22, 3, 25}, {"", "Yes", "No", "Finish"}, "130"},
    {{2, 3, 22, 25}, {"Custom", "Change", "Continue", "Cancel"}, "151"},
    {{0, 22, 2, 25}, {"", "Yes", "Again", "Cancel"}, "245"},
};

// Colour pair 3 for the dialogs that ask something of the operator: those
// that take input, those whose text the caller prepares, and the questions;
// the fatal-error and abnormal-end reports keep pair 1 with the other
// notices.
constexpr const char* AskingDialogs =
    "2-3, 10-13, 18-19, 23-25, 28-31, 34, 44-49, 51, 53-55, 57-61, 64-69, 74-76, 86-87, 90, 94-95, 97-98, "
    "104, 107-108, 111-112, 125, 130-131, 144, 149-161, 164-166, 207-209, 211, 214-218, 220, 225-226, 245, "
    "247, 255-256, 258-259";

// The notices shown in the lower quarter of the screen: the one-button
// "Continue" boxes up to 234, except those placed in the upper quarter and
// the centred abnormal-end and memory-status boxes.
constexpr const char* LowerQuarterDialogs =
    "0, 16, 27, 32-33, 35-37, 42-43, 50, 52, 56, 62-63, 73, 77-85, 90-92, 96, 99-103, 105-106, 109-110, "
    "113-119, 122-124, 128-129, 136-141, 146-147, 162, 165-206, 209-210, 212-213, 218-222, 224, 227-234";

void SetDialogs(std::array<DialogRecord, DialogCount>& table, const char* ranges, void (*set)(DialogRecord&)) {
  for (int n : DialogNumbers(ranges)) set(table[n]);
}

std::array<DialogRecord, DialogCount> BuildDialogTable() {
  std::array<DialogRecord, DialogCount> table{};
  for (const ButtonGroup& group : ButtonGroups)
    for (int n : DialogNumbers(group.Dialogs))
      for (int slot = 0; slot < DialogButtonSlots; ++slot) {
        table[n].Codes[slot] = group.Codes[slot];
        table[n].Captions[slot] = group.Captions[slot];
      }
  for (DialogRecord& d : table) d.ColourPair = 1;
  SetDialogs(table, AskingDialogs, [](DialogRecord& d) { d.ColourPair = 3; });
  SetDialogs(table, "88-89, 120-121, 125-127, 226", [](DialogRecord& d) { d.Position = 1; });
  SetDialogs(table, LowerQuarterDialogs, [](DialogRecord& d) { d.Position = 2; });
  SetDialogs(table, "152, 154, 220, 259", [](DialogRecord& d) { d.FontKind = 5; });
  SetDialogs(table, "131, 134, 135", [](DialogRecord& d) { d.EscapeIgnored = true; });
  SetDialogs(table, "247-257", [](DialogRecord& d) { d.KeepLists = true; });
  SetDialogs(table, "29-31, 130, 134, 155, 158-161, 165-166, 209, 218, 220, 226, 256, 258-259",
             [](DialogRecord& d) { d.TextResource = DialogPrepared; });
  SetDialogs(table, "104, 155, 214, 247", [](DialogRecord& d) { d.FormResource = DialogPrepared; });

  DialogRecord& scroll104 = table[104];
  scroll104.HeightLimit = 14;
  scroll104.RepeatRows = 4;
  scroll104.FormRows = 12;
  DialogRecord& scroll155 = table[155];
  scroll155.HeightLimit = 12;
  scroll155.RepeatRows = 4;
  scroll155.FormRows = 10;
  scroll155.WideButtons = true;

  // The dialogs of the program shell.
  DialogRecord& login = table[LoginDialog];
  login.TextResource = 48;
  login.FormResource = 120;
  login.ExtraHeight = NoExtraHeight;
  table[FatalErrorDialog].FormResource = 155;
  table[AbnormalEndDialog].TextResource = 361;
  table[AbnormalEndDialog].FormResource = 156;
  table[DiskFullDialog].TextResource = 363;
  table[DiskFullDialog].ExtraWidth = 8;
  const std::array<std::pair<int, int16_t>, 3> waiting = {{{237, 826}, {238, 837}, {242, 836}}};
  for (auto [n, text] : waiting) {
    table[n].TextResource = text;
    table[n].ExtraWidth = 10;
    table[n].ExtraHeight = 2;
  }
  // The dialogs of a new structure's set-up and of the warnings on a
  // structure: each shows its own text.
  const std::array<std::pair<int, int16_t>, 25> structureTexts = {{
      {213, 940}, {214, 941}, {215, 942}, {32, 943},  {33, 944},  {103, 945}, {123, 946}, {124, 947},
      {140, 948}, {35, 949},  {101, 950}, {36, 951},  {37, 952},  {204, 953}, {205, 954}, {206, 955},
      {185, 956}, {227, 957}, {228, 958}, {229, 959}, {230, 960}, {231, 961}, {232, 962}, {233, 963},
      {234, 964},
  }};
  for (auto [n, text] : structureTexts) table[n].TextResource = text;
  table[215].FormResource = 646;
  // The design library: the name dialogs of a house, a conservatory and a
  // bay on one name field, and a design held by another station.
  for (int n : {11, 12, 13}) {
    table[n].TextResource = static_cast<int16_t>(1052 + n);
    table[n].FormResource = 1066;
  }
  table[239].TextResource = 1060;
  // The output channel's retry-or-cancel question.
  table[60].TextResource = 910;
  // The report run's boxes and dialogs: printer ready, which items, the
  // printing notice, out of memory, the report options, nothing printed,
  // calculation errors, labels aligned, printer not started.
  const std::array<std::pair<int, int16_t>, 9> reportTexts = {
      {{5, 980}, {6, 981}, {8, 982}, {62, 983}, {90, 984}, {129, 986}, {202, 987}, {245, 989}, {246, 988}}};
  for (auto [n, text] : reportTexts) table[n].TextResource = text;
  table[90].FormResource = 985;
  // The dialogs of the setup record screens: leave unsaved, delete, and
  // the stock-list search.
  table[20].TextResource = 1020;
  table[86].TextResource = 1086;
  // A bell-end row page's copy into every row.
  table[236].TextResource = 1026;
  // The closing road of SETUPS: keep the changes?, reading and saving.
  table[131].TextResource = 1031;
  table[132].TextResource = 1032;
  table[133].TextResource = 1033;
  table[255].TextResource = 1055;
  table[255].FormResource = 1056;
  // The device screens' question for the file that output goes to.
  table[157].TextResource = 871;
  table[157].FormResource = 872;
  // The stock screens: the price update and its confirmation, the discount
  // application, and the where-used search that finds nothing.
  table[144].TextResource = 1044;
  table[144].FormResource = 1046;
  table[145].TextResource = 1045;
  table[211].TextResource = 1047;
  table[211].FormResource = 1048;
  table[257].TextResource = 1057;
  // The invoice run: no orders, an invoice that failed, the accounts
  // checks of an order (its number or account code in place of "#") and the
  // accounts link's offer to delete its exports.
  const std::array<std::pair<int, int16_t>, 8> invoiceTexts = {
      {{82, 902}, {203, 903}, {248, 904}, {249, 905}, {250, 906}, {251, 908}, {252, 909}, {253, 911}}};
  for (auto [n, text] : invoiceTexts) table[n].TextResource = text;
  // The batch screen: no orders, no such batch, the batch number, a new
  // batch.
  const std::array<std::pair<int, int16_t>, 4> batchTexts = {{{91, 915}, {224, 916}, {225, 917}, {235, 919}}};
  for (auto [n, text] : batchTexts) table[n].TextResource = text;
  table[225].FormResource = 918;
  // The pivot test: the angle and three values, then the value found.
  table[208].TextResource = 712;
  table[208].FormResource = 631;
  // The design editors: the picks of the distance measure, windows too
  // tall for a new height, a change of the roof height.
  table[14].TextResource = 1014;
  table[15].TextResource = 1015;
  // The window tools' measure: its two points.
  table[70].TextResource = 965;
  table[71].TextResource = 966;
  table[42].TextResource = 1042;
  table[125].TextResource = 1043;
  // The plan editor's heights refused: the frame height above the second,
  // the second below the frame height, the head room too high for a raised
  // head, windows too tall without a roof.
  table[120].TextResource = 1083;
  table[121].TextResource = 1084;
  table[128].TextResource = 1085;
  table[141].TextResource = 1088;
  // The rest of the plan editor's boxes: fixed dimensions reset, a price
  // below the calculated one, a stored price that has changed, the module
  // count, junctions chosen again, a bay pole that does not fit, a style
  // that cannot be used, the technical setup.
  const std::array<std::pair<int, int16_t>, 8> planTexts = {
      {{22, 1089}, {89, 701}, {107, 1091}, {108, 702}, {146, 704}, {147, 705}, {162, 706}, {223, 1100}}};
  for (auto [n, text] : planTexts) table[n].TextResource = text;
  table[108].FormResource = 703;
  // The pickers, the checks after a recalculation and the job composition:
  // the style name (10, on the name field), a name not stored, the place of
  // a unit joined, a name taken meanwhile (63, and 65 on the name field),
  // the unit to join (76), a grid-priced window without a grid price, no
  // style of a kind, the three style categories refused, a calculation
  // error.
  const std::array<std::pair<int, int16_t>, 12> pickerTexts = {{
      {10, 1070}, {16, 1071}, {38, 1072}, {63, 1073}, {65, 1074}, {76, 1075}, {102, 1077},
      {116, 1078}, {117, 1079}, {118, 1080}, {119, 1081}, {122, 1082},
  }};
  for (auto [n, text] : pickerTexts) table[n].TextResource = text;
  for (int n : {10, 65}) table[n].FormResource = 1066;
  // The window styles' screens: the grid sizes, too many sizes, the style
  // of a price list and of style design (on the name field), the price
  // adjustments, a style no system makes, deleting a price list, the
  // style's limits, waiting for another station.
  const std::array<std::pair<int, int16_t>, 7> styleTexts = {{
      {51, 920}, {52, 922}, {54, 924}, {96, 926}, {97, 927}, {156, 928}, {241, 930},
  }};
  for (auto [n, text] : styleTexts) table[n].TextResource = text;
  for (int n : {53, 55}) {
    table[n].TextResource = 1070;
    table[n].FormResource = 1066;
  }
  const std::array<std::pair<int, int16_t>, 6> styleMenuTexts = {{
      {49, 931}, {47, 932}, {48, 933}, {64, 934}, {61, 935}, {104, 937},
  }};
  for (auto [n, text] : styleMenuTexts) table[n].TextResource = text;
  for (int n : {49, 64}) table[n].FormResource = 1066;
  table[61].FormResource = 936;
  table[51].FormResource = 921;
  table[54].FormResource = 925;
  table[156].FormResource = 929;
  table[241].ExtraWidth = 10;
  table[241].ExtraHeight = 2;
  table[76].FormResource = 1076;
  // The job screens: the new item (75, on its name and ticks), copying a
  // quote or an order, searches and lists that find nothing (a customer
  // without orders has the invoice run's box 82), an order
  // without items, deleting a quote, the extras or the discounts, a negative
  // margin, totals not worked out, a customer in use elsewhere, a printed
  // order locked.
  table[75].TextResource = 690;
  table[75].FormResource = 692;
  const std::array<std::pair<int, int16_t>, 17> jobTexts = {{
      {45, 693}, {46, 694}, {77, 695}, {78, 696}, {79, 697}, {80, 698}, {81, 699}, {83, 707}, {84, 708},
      {85, 709}, {87, 711}, {94, 714}, {95, 715}, {106, 819}, {201, 820}, {240, 821}, {254, 822},
  }};
  for (auto [n, text] : jobTexts) table[n].TextResource = text;
  // The 3D view: its options and eye, out of memory, and the deletion of a
  // library house, conservatory or bay.
  table[2].TextResource = 839;
  table[2].FormResource = 840;
  table[3].TextResource = 841;
  table[3].FormResource = 842;
  table[4].TextResource = 843;
  for (int n : {57, 58, 59}) table[n].TextResource = static_cast<int16_t>(844 + n - 57);
  // The 3D view's job output: the options with and without the detail
  // listing, the plotter's ready question and notice, the copies; and the
  // sheet layout's dialogs.
  table[66].TextResource = table[67].TextResource = 852;
  table[66].FormResource = 854;
  table[67].FormResource = 853;
  table[7].TextResource = 850;
  table[9].TextResource = 851;
  table[243].TextResource = 867;
  table[244].TextResource = 868;
  const std::array<std::pair<int, int16_t>, 7> layoutTexts = {
      {{149, 855}, {148, 857}, {150, 858}, {151, 859}, {152, 861}, {153, 863}, {154, 865}}};
  for (auto [n, text] : layoutTexts) table[n].TextResource = text;
  table[149].FormResource = 856;
  table[151].FormResource = 860;
  table[152].FormResource = 862;
  table[153].FormResource = 864;
  table[154].FormResource = 866;
  // The roof editors: the rafter spacing of an ordinary and of a bell-end
  // facet.
  table[216].TextResource = 849;
  table[216].FormResource = 847;
  table[217].TextResource = 1028;
  table[217].FormResource = 848;
  // The roof editor's values: what gives way when a pitch is typed, and a
  // roof or eave height refused.
  table[23].TextResource = 1029;
  table[23].FormResource = 1030;
  table[24].TextResource = 1034;
  table[24].FormResource = 1035;
  table[126].TextResource = 1036;
  table[127].TextResource = 806;
  // The roof warnings: segments failing a check, and the roof error bytes.
  const std::array<std::pair<int, int16_t>, 39> roofTexts = {{
      {43, 807}, {99, 808}, {100, 809}, {136, 811}, {167, 812}, {168, 813}, {169, 814}, {170, 815},
      {171, 816}, {172, 1027}, {173, 796}, {174, 781}, {175, 873}, {176, 874}, {177, 875}, {178, 876},
      {179, 877}, {180, 879}, {181, 880}, {182, 881}, {183, 882}, {184, 883}, {186, 884}, {187, 885},
      {188, 886}, {189, 887}, {190, 888}, {191, 889}, {192, 890}, {193, 891}, {194, 892}, {195, 893},
      {196, 894}, {197, 895}, {198, 896}, {199, 1037}, {200, 1038}, {221, 1039}, {222, 1040}
  }};
  for (auto [n, text] : roofTexts) table[n].TextResource = text;
  // The roof editor's questions and picks, its options and a refused gap.
  const std::array<std::pair<int, int16_t>, 7> roofEditorTexts = {
      {{21, 1041}, {39, 1049}, {40, 1050}, {41, 1051}, {69, 1052}, {164, 1053}, {212, 1058}}};
  for (auto [n, text] : roofEditorTexts) table[n].TextResource = text;
  table[164].FormResource = 1054;
  // The window designer's module dialogs and message boxes.
  const std::array<std::pair<int, int16_t>, 11> designerTexts = {{
      {27, 967}, {28, 968}, {88, 970}, {109, 971}, {110, 972}, {111, 973}, {112, 975},
      {113, 976}, {114, 977}, {115, 978}, {137, 979},
  }};
  for (auto [n, text] : designerTexts) table[n].TextResource = text;
  table[28].FormResource = 969;
  table[29].FormResource = 897;
  for (auto [n, text] : std::array<std::pair<int, int16_t>, 4>{{{93, 995}, {138, 898}, {139, 899}, {219, 1068}}})
    table[n].TextResource = text;
  for (int n : {111, 112}) table[n].FormResource = 974;
  return table;
}

bool HasButtons(const DialogRecord& d) {
  return std::any_of(d.Codes.begin(), d.Codes.end(), [](uint8_t c) { return c != 0; });
}

bool HasCaptions(const DialogRecord& d) {
  return std::any_of(d.Captions.begin(), d.Captions.end(), [](const CountedText<10>& c) { return !c.empty(); });
}

// The code the dialog's buttons give for Code: a letter that begins a
// caption gives that button's code; F1 to F4 are the buttons counted from
// the first slot in use (a key past slot 4 keeps its own code).
uint8_t ButtonCommand(const DialogRecord& d, uint8_t code, uint8_t ch) {
  if (code == CodeChar) {
    int upper = std::toupper(ch);
    for (int slot = 0; slot < DialogButtonSlots; ++slot)
      if (!d.Captions[slot].empty() && std::toupper(static_cast<unsigned char>(d.Captions[slot].str()[0])) == upper)
        return d.Codes[slot];
    return code;
  }
  if (code >= CodeF1 && code <= CodeF4) {
    int first = 0;
    while (first < DialogButtonSlots && d.Codes[first] == 0) ++first;
    int slot = first + (code - CodeF1);
    if (slot < DialogButtonSlots) return d.Codes[slot];
  }
  return code;
}

bool IsButtonCode(const DialogRecord& d, uint8_t code) {
  return code != 0 && std::find(d.Codes.begin(), d.Codes.end(), code) != d.Codes.end();
}

int WindowY(uint8_t position) {
  if (position == 1) return -2;
  if (position == 2) return -3;
  return -1;
}

void FreeDialogLists() {
  FreeDisplayLines(Dialogs.TextLines);
  FreeFormLines(Dialogs.FormLines);
  FreeFormLines(Dialogs.SavedForm);
  Dialogs.HasSavedForm = false;
}

bool WorkViewportSet() {
  platform::ViewportSettings view = platform::GetViewport();
  return view.Left == WorkAreaLeft && view.Top == WorkAreaTop;
}

}  // namespace

const std::array<DialogRecord, DialogCount> DialogTable = BuildDialogTable();

void RunDialog(DialogCall& call) {
  int n = std::clamp<int>(call.Number, 0, DialogCount - 1);
  const DialogRecord& d = DialogTable[n];
  DialogProc check = call.Check ? call.Check : NoCheck;
  DialogProc init = call.Init ? call.Init : NoCheck;
  bool ownChanged = false;
  bool& changed = call.Changed ? *call.Changed : ownChanged;

  Dialogs.Current = static_cast<int16_t>(n);
  FreeFormLines(Dialogs.SavedForm);
  Dialogs.HasSavedForm = false;
  if (d.FormResource != DialogPrepared) {
    FreeFormLines(Dialogs.FormLines);
    if (d.FormResource >= 0) Dialogs.FormLines = std::move(LoadResource(d.FormResource).FormLines);
  }
  if (d.TextResource != DialogPrepared) {
    FreeDisplayLines(Dialogs.TextLines);
    if (d.TextResource >= 0) Dialogs.TextLines = std::move(LoadResource(d.TextResource).DisplayLines);
  }
  init();
  bool hasForm = CountListNodes(Dialogs.FormLines) > 0;
  if (hasForm) {
    CopyFormLines(Dialogs.SavedForm, Dialogs.FormLines);
    Dialogs.HasSavedForm = true;
  }

  int width = std::max(MaxDisplayColumn(Dialogs.TextLines), MaxFormColumn(Dialogs.FormLines));
  width += d.ExtraWidth == 0 ? 1 : d.ExtraWidth;
  if (d.WideButtons) {
    int least = 33;
    if (d.Captions[0].empty()) least = d.Captions[1].empty() ? 11 : 22;
    width = std::max(width, least);
  }
  int height = std::max(MaxDisplayRow(Dialogs.TextLines), MaxFormRow(Dialogs.FormLines));
  if (d.ExtraHeight == 0)
    height += 2;
  else if (d.ExtraHeight < NoExtraHeight)
    height += d.ExtraHeight;
  int formRows = height;
  if (d.HeightLimit > 0) {
    int repeatRows = d.RepeatRows == 0 ? 1 : d.RepeatRows;
    height = std::min<int>(height + repeatRows - 1, d.HeightLimit);
    formRows = d.FormRows == 0 ? height : d.FormRows + height - d.HeightLimit;
  }

  if (d.ColourPair != 0) SetColourPair(d.ColourPair);
  int win = 0;
  OpenTextWindow(win, -1, WindowY(d.Position), width, height, DialogFrame,
                 d.FontKind == 0 ? DefaultFontKind : d.FontKind, call.ClearWindow != 0, call.SaveBackground != 0);
  Dialogs.Window = win;

  FormCaptions captions;
  for (int slot = 0; slot < DialogButtonSlots; ++slot) captions[slot] = d.Captions[slot].str();
  bool buttons = HasButtons(d);
  bool captioned = HasCaptions(d);
  // A box with neither fields nor buttons only shows its text and stays
  // up, for a caller that waits behind it.
  uint32_t flags = FormFirstDisplay | (!hasForm && !buttons ? FormDrawOnly : 0);
  if (flags & FormDrawOnly) Keyboard.CommandCode = 0;
  int topRow = 1;
  int field = std::max<int>(call.CurrentField, 1);
  for (;;) {
    uint8_t code = 0;
    for (;;) {
      int pageRows = 0;
      code = RunForm(win, Dialogs.FormLines, Dialogs.TextLines, topRow, field, captions, d.Codes, flags, 1,
                     formRows, pageRows, changed);
      flags &= ~FormFirstDisplay;
      code = ButtonCommand(d, code, Keyboard.LastKeyByte);
      Keyboard.CommandCode = code;
      if (IsButtonCode(d, code) || !captioned || (flags & FormDrawOnly)) break;
      if (!d.EscapeIgnored && code == DialogCancel) break;
    }
    if (code == DialogCancel && hasForm) {
      CopyFormLines(Dialogs.FormLines, Dialogs.SavedForm);
      changed = false;
    }
    int result = check();
    if (code == DialogCancel) break;
    if (result == 0) break;
    if (result > 0) {
      field = result;
      ErrorBeep();
    }
  }
  call.CurrentField = static_cast<int16_t>(field);

  SetColourPair(2);
  if (hasForm || buttons) CloseTextWindow(win, DialogFrame, call.SaveBackground == 0, call.SaveBackground != 0);
  if (!d.KeepLists) FreeDialogLists();
}

void ShowMessageBox(int n) {
  DialogCall call;
  call.Check = NoCheck;
  call.Init = NoCheck;
  call.SaveBackground = 1;
  call.ClearWindow = 1;
  call.CurrentField = 1;
  call.Number = static_cast<int16_t>(n);
  RunDialog(call);
}

void CloseShownBox(int window) { CloseTextWindow(window, DialogFrame, false, true); }

void ShowPreparedBox() {
  ShowMessageBox(PreparedBoxDialog);
  Keyboard.CommandCode = 0;
}

void SetDialogTextLines(const PickList& lines) {
  FreeDisplayLines(Dialogs.TextLines);
  uint8_t row = 0;
  for (const PickListNode& line : lines.Nodes) {
    DisplayLine& d = GetNewLink(Dialogs.TextLines);
    d.Coded = 1;
    d.Row = ++row;
    d.Column = 2;
    d.Text = line.Text.value_or("");
  }
}

void InsertDialogText(const std::string& s) {
  if (Dialogs.TextLines.Nodes.empty()) return;
  CountedText<100>& text = Dialogs.TextLines.Nodes.front().Text;
  std::string line = text.str();
  std::size_t at = line.find('@');
  if (at == std::string::npos)
    text = s + line;
  else
    text = line.substr(0, at) + s + line.substr(at + 1);
}

void SaveDialogState(DialogState& state) {
  state.Strips = std::move(Windows.Strips);
  state.StripsInUse = Windows.StripsInUse;
  Windows.Strips = {};
  Windows.StripsInUse = 0;
  state.DrawPage = Screen.DrawPage;
  state.ColourPair = Screen.CurrentPair;
  state.Current = Dialogs.Current;
  state.LastWindow = Windows.LastOpened;
  state.TextLines = std::move(Dialogs.TextLines);
  state.SavedForm = std::move(Dialogs.SavedForm);
  state.HasSavedForm = std::exchange(Dialogs.HasSavedForm, false);
  state.FormLines = std::move(Dialogs.FormLines);
  state.WorkViewport = WorkViewportSet();
  state.MouseShape = Mouse.Shape;
  SetDrawPage(Screen.ShowPage);
}

void RestoreDialogState(DialogState& state) {
  Windows.Strips = std::move(state.Strips);
  Windows.StripsInUse = state.StripsInUse;
  Dialogs.Current = state.Current;
  Windows.LastOpened = state.LastWindow;
  Dialogs.TextLines = std::move(state.TextLines);
  Dialogs.SavedForm = std::move(state.SavedForm);
  Dialogs.HasSavedForm = state.HasSavedForm;
  Dialogs.FormLines = std::move(state.FormLines);
  if (WorkViewportSet() != state.WorkViewport) {
    if (state.WorkViewport)
      SetWorkView();
    else
      SetFullView();
  }
  SetColourPair(state.ColourPair);
  SetMouseShape(state.MouseShape);
  SetDrawPage(state.DrawPage);
}

int NameEntryInit() {
  if (!Dialogs.FormLines.Nodes.empty()) Dialogs.FormLines.Nodes.front().Text = Dialogs.NameText.str();
  return 0;
}

int NameEntryCheck() {
  if (Keyboard.CommandCode == DialogAccept && FormIncomplete(Dialogs.FormLines)) return 1;
  if (!Dialogs.FormLines.Nodes.empty()) Dialogs.NameText = Dialogs.FormLines.Nodes.front().Text.str();
  return 0;
}

void RunNameDialog(int16_t number, const std::string& name, int (*init)()) {
  Dialogs.NameText = name;
  DialogCall call;
  call.Init = init;
  call.Check = NameEntryCheck;
  call.Number = number;
  RunDialog(call);
}

void InitDialogUnit() {
  FreeDialogLists();
  Dialogs.Current = 0;
  Dialogs.Window = 0;
  Dialogs.NameText = "";
}

}  // namespace kelvor

#include "setupscreens/stock_where_used.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "setupdata/setup_references.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/resource_file.h"

namespace kelvor {

namespace {

using L = SetupList;

// The kinds of record whose item links can name stock, in the order the
// search reports them; kind K (from 1) is entry K - 1, and item K of list
// 691 is its name.
constexpr std::array<SetupList, 28> UsingKinds = {
    L::StockGroups, L::Beads,       L::Gaskets,     L::Reinforcing,      L::Extrusions,   L::Furniture,
    L::Hinges,      L::Openers,     L::Packers,     L::BayPoles,         L::ConnectingPieces, L::BellEnds,
    L::RidgeWallPlates, L::Hips,    L::Valleys,     L::Rafters,          L::EavesBeams,   L::DentilRails,
    L::RoofLights,  L::Gutters,     L::GutterCorners, L::DownPipes,      L::FlatRoofs,    L::RoofSystems,
    L::PLSystems,   L::Sills,       L::Bricks,      L::GlassPriceLists,
};

int KindOf(SetupList holder) {
  auto it = std::find(UsingKinds.begin(), UsingKinds.end(), holder);
  return it == UsingKinds.end() ? 0 : static_cast<int>(it - UsingKinds.begin()) + 1;
}

struct StockUse {
  int Kind;
  int32_t Record;
  int32_t Line;  // a glass price list's price line; 0 for any other record
  bool operator==(const StockUse&) const = default;
};

// The uses, from the one walk of the setup's references.
std::vector<StockUse> FindStockUses(int16_t element) {
  SetupList target = element < 0 ? L::StockGroups : L::StockItems;
  std::vector<StockUse> uses;
  for (const SetupReference& ref : FindSetupUsers(target, element < 0 ? -element : element)) {
    StockUse use{KindOf(ref.Holder), ref.Record, ref.Line};
    if (use.Kind == 0 || std::find(uses.begin(), uses.end(), use) != uses.end()) continue;
    uses.push_back(use);
  }
  std::stable_sort(uses.begin(), uses.end(), [](const StockUse& a, const StockUse& b) { return a.Kind < b.Kind; });
  return uses;
}

// Line N's text := Text, after the centring and underline marks it begins
// with.
void ReplaceLineText(DisplayLineList& lines, int n, const std::string& text) {
  DisplayLine* line = GetListNode(lines, n);
  if (!line) return;
  std::string old = line->Text.str();
  std::size_t marks = old.find_first_not_of("\x03\x15");
  line->Text = old.substr(0, marks == std::string::npos ? old.size() : marks) + text;
}

constexpr int NamedLine = 2;

}  // namespace

void StockWhereUsed(int16_t element) {
  std::vector<StockUse> uses = FindStockUses(element);
  if (uses.empty()) {
    ShowMessageBox(NotUsedBox);
    FreeDisplayLines(Dialogs.TextLines);
    Keyboard.CommandCode = CmdNone;
    return;
  }
  PickList kinds = std::move(LoadResource(UsedByKindsList).TextList);
  for (const StockUse& use : uses) {
    FreeDisplayLines(Dialogs.TextLines);
    Dialogs.TextLines = std::move(LoadResource(UsedByText).DisplayLines);
    ReplaceLineText(Dialogs.TextLines, NamedLine,
                    PickItemText(kinds, use.Kind, "") + " #" + std::to_string(use.Record));
    ShowMessageBox(UsedByBox);
    if (Keyboard.CommandCode >= CmdEscape) break;
  }
  FreeDisplayLines(Dialogs.TextLines);
  FreePickList(kinds);
  Keyboard.CommandCode = CmdNone;
}

}  // namespace kelvor

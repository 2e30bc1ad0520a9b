#include "jobs/order_items.h"

#include <vector>

#include "calc/partslist/parts_list.h"
#include "calc/partslist/total_sets.h"
#include "calc/structure/order_totals.h"
#include "editors/design/design_editor.h"
#include "editors/design/design_pickers.h"
#include "editors/design/editor_state.h"
#include "editors/design/recalc_reports.h"
#include "editors/design/style_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "editors/views/window_titles.h"
#include "editors/window/window_designer.h"
#include "foundation/byte_order.h"
#include "foundation/form_lines.h"
#include "foundation/index_tree.h"
#include "foundation/pick_lists.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "jobs/job_store.h"
#include "jobs/order_files.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/design_library.h"
#include "model/default_window.h"
#include "model/design_selection.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/system_suitability.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {

JobItemsState JobItems;

namespace {

constexpr int NewItemDialog = 75;
constexpr int NameNotStoredBox = 16;
constexpr int StyleFitsNoSystemBox = 96;

// Design modes of the plan design editor for job items.
constexpr uint8_t WindowItemMode = 0;
constexpr uint8_t NewWindowItemMode = 1;

uint8_t NewItemMode(uint8_t kind) { return kind == ItemHouse ? 3 : kind == ItemBay ? 9 : 6; }
uint8_t StoredItemMode(uint8_t kind) { return kind == ItemHouse ? 4 : kind == ItemBay ? 10 : 7; }

uint8_t RunWindowDesigner(CountedText<12>& name, BoxList& boxes, WindowSpec& window,
                          std::array<CountedText<40>, 3>& texts, uint8_t& priceKept, double& price, int16_t& quantity,
                          bool& changed) {
  uint8_t changedByte = 0;
  const int code = WindowDesigner(name, boxes, window, texts, priceKept, price, quantity, changedByte);
  changed = changedByte != 0;
  return static_cast<uint8_t>(code);
}

// The dialog's first ticked line among the deciding ones, in the order the
// choice takes them.
int DecidingTick() {
  for (int tick : {TickHouseLibrary, TickConsLibrary, TickWindowStyle, TickBayLibrary})
    if (JobItems.Ticks[static_cast<std::size_t>(tick)]) return tick;
  return -1;
}

bool AnyBespokeTick() {
  return JobItems.Ticks[TickHouseBespoke] || JobItems.Ticks[TickConsBespoke] || JobItems.Ticks[TickBayBespoke];
}

// The form of dialog 75 from the remembered choice, and back.
void LoadChoiceForm() {
  int n = 0;
  for (FormLine& line : Dialogs.FormLines.Nodes) {
    if (n == 0)
      line.Text = JobItems.LastDesignName.str();
    else if (n <= NewItemTicks)
      line.Text = JobItems.Ticks[static_cast<std::size_t>(n - 1)] ? "Y" : "N";
    ++n;
  }
}

int NewItemInit() {
  LoadChoiceForm();
  return 0;
}

// The dialog's check: the name and ticks taken from its form, which the
// dialog frees when it closes.
std::string TypedName;
int ReadChoiceForm() {
  int n = 0;
  for (const FormLine& line : Dialogs.FormLines.Nodes) {
    if (n == 0)
      TypedName = TrimBoth(line.Text.str());
    else if (n <= NewItemTicks)
      JobItems.Ticks[static_cast<std::size_t>(n - 1)] = line.Text.str() == "Y";
    ++n;
  }
  return 0;
}

// The library design of the tick chosen: typed and stored (accept), or
// picked from the library (the other button). False when there was none.
bool ChooseLibraryDesign(int tick, bool accepted, std::string& name) {
  const char* title = tick == TickHouseLibrary ? "SELECT HOUSE" : tick == TickBayLibrary ? "SELECT BAY" : "SELECT CONSERVATORY";
  const uint8_t libraryMode = tick == TickHouseLibrary ? 2 : tick == TickBayLibrary ? 8 : 5;
  if (accepted) {
    const bool exists = tick == TickHouseLibrary ? HouseDesignExists(name)
                        : tick == TickBayLibrary ? BayDesignExists(name)
                                                 : ConsDesignExists(name);
    if (!exists) ShowMessageBox(NameNotStoredBox);
    return exists;
  }
  PickDesign(name, title, libraryMode);
  return Keyboard.CommandCode != CmdEscape;
}

// The window style: typed and stored, or picked from the pictures; its
// stored design must suit a window system.
bool ChooseWindowStyle(bool accepted, std::string& name) {
  if (accepted) {
    if (!StyleExists(name)) {
      ShowMessageBox(NameNotStoredBox);
      return false;
    }
  } else {
    PickList anySystem;
    PickStylePicture(name, "SELECT STYLE", 0, WindowSpec{}, anySystem);
    if (Keyboard.CommandCode != DialogAccept) return false;
  }
  BoxList boxes;
  const bool fits = ReadStyleDesign(name, boxes) && StyleFitsSystem(name, boxes);
  FreeListNodes(boxes);
  if (!fits) ShowMessageBox(StyleFitsNoSystemBox);
  return fits;
}

// The item kind of the choice: a deciding tick, else the first bespoke one.
uint8_t ChosenItemKind() {
  switch (DecidingTick()) {
    case TickHouseLibrary: return ItemHouse;
    case TickBayLibrary: return ItemBay;
    case TickWindowStyle: return ItemWindow;
    case TickConsLibrary: return ItemConservatory;
    default: break;
  }
  if (JobItems.Ticks[TickHouseBespoke]) return ItemHouse;
  if (JobItems.Ticks[TickBayBespoke]) return ItemBay;
  return ItemConservatory;
}

// The structure item through the plan design editor in a new-item mode;
// whether a design was kept for it (DesignStart then its chain).
bool DesignStructureItem(OrderItem& item) {
  StructureTable.DesignMode = NewItemMode(item.ItemKind);
  DesignSelection.DesignName = item.StyleName;
  DesignSelection.StructureLoaded = 0;
  // A new item's design is written to the job store when the editor is
  // left, changed or not: the item must have a design of its own.
  EditorShared.Changed = 1;
  int32_t quantity = item.Quantity, designRef = 0;
  const uint8_t code = DesignEditor(quantity, item.PriceKept, item.UnitPrice, designRef);
  FreeStructure();
  const bool kept = code == CmdSaveAndLeave && designRef > 0;
  if (kept) {
    item.Quantity = static_cast<int16_t>(quantity);
    item.DesignStart = designRef;
  } else if (designRef > 0) {
    // Saved on the way (the job composition saves), then not kept: freed,
    // so that nothing points at it and nothing is lost.
    OrderFilesOpen open;
    FreeDesignChain(ItemDesignFile(item.ItemKind), OrderFiles.Boxes, designRef);
  }
  return kept;
}

// The window item through the window designer; whether it is stored.
bool DesignNewWindowItem(OrderItem& item) {
  SetMouseShape(MouseBusy);
  BoxList boxes;
  const std::string name = item.StyleName;
  if (BespokeExists(name)) {
    ReadBespokeDesign(name, boxes);
  } else {
    ReadStyleDesign(name, boxes);
    SizeWindowByPanes(boxes);
  }
  SetWindowSizeFromBoxes(boxes, item.Window);
  item.ItemKind = ItemWindow;
  StructureTable.DesignMode = NewWindowItemMode;
  SetMouseShape(MouseArrow);
  bool changed = false;
  const uint8_t code = DesignWindowItem(item.StyleName, boxes, item.Window, item.ItemText, item.PriceKept,
                                        item.UnitPrice, item.Quantity, changed);
  const bool stored = code != CmdLeaveUnsaved && code != CmdDeleteStructure && code != CmdEscape && !boxes.Nodes.empty();
  if (stored) {
    SetMouseShape(MouseBusy);
    OrderFilesOpen open;
    WriteBoxChain(OrderFiles.Boxes, item.DesignStart, boxes, JobStore.Order.QuoteNo);
  }
  FreeListNodes(boxes);
  SetMouseShape(MouseArrow);
  return stored;
}

// Whether the order, an order with units not yet batched, is missing from
// tree 11; entered there again when it is.
void EnsureUnbatchedEntry() {
  const std::string number = JobStore.Order.OrderNo;
  if (number.empty() || JobStore.CurrentOrderRec == 0) return;
  int32_t node = UnbatchedTree, target = 0;
  bool multi = false;
  IndexSearch(OrderFiles.Index, number, node, target, multi);
  int32_t holder = UnbatchedTree;
  if (node == 0) IndexInsert(OrderFiles.Index, JobStore.CurrentOrderRec, number, holder);
}

}  // namespace

WindowItemDesigner DesignWindowItem = RunWindowDesigner;

platform::DosFile& ItemDesignFile(uint8_t kind) {
  switch (kind) {
    case ItemHouse: return OrderFiles.Houses;
    case ItemBay: return OrderFiles.Bays;
    default: return OrderFiles.Conservatories;
  }
}

bool IsStructureItem(uint8_t kind) { return kind == ItemHouse || kind == ItemConservatory || kind == ItemBay; }

// Frees the item's design in the open store: a structure's design chain
// with its modules' boxes, or a window's box chain.
void FreeItemDesign(const OrderItem& item) {
  if (item.DesignStart <= 0) return;
  if (IsStructureItem(item.ItemKind))
    FreeDesignChain(ItemDesignFile(item.ItemKind), OrderFiles.Boxes, item.DesignStart);
  else
    FreeRecordChain(OrderFiles.Boxes, item.DesignStart, BoxRecordSize);
}

void WriteJobOrder() {
  OrderFilesOpen open;
  WriteOrder(OrderFiles.Index, OrderFiles.Data, JobStore.CurrentOrderRec);
  JobItems.JobChanged = true;
}

void InitOrderItems() {
  JobItems = JobItemsState{};
  JobItems.Ticks[TickConsLibrary] = true;
  DesignWindowItem = RunWindowDesigner;
}

void ChooseNewItem() {
  for (;;) {
    DialogCall call;
    call.Number = NewItemDialog;
    call.Init = NewItemInit;
    call.Check = ReadChoiceForm;
    TypedName = JobItems.LastDesignName.str();
    RunDialog(call);
    const uint8_t code = Keyboard.CommandCode;
    std::string name = TypedName;
    if (code == CmdEscape) {
      Keyboard.CommandCode = CmdNone;
      return;
    }
    const bool accepted = code == DialogAccept;
    const int tick = DecidingTick();
    bool chosen = false;
    if (tick == TickWindowStyle)
      chosen = ChooseWindowStyle(accepted, name);
    else if (tick >= 0)
      chosen = ChooseLibraryDesign(tick, accepted, name);
    else
      chosen = accepted;
    if (chosen) {
      JobItems.LastDesignName = name;
      Keyboard.CommandCode = CmdF1 + 6;
      return;
    }
  }
}

bool StoreNewItem(bool& orderChanged) {
  OrderFilesOpen open;
  const bool first = JobStore.Order.FirstItem == 0;
  if (!AddOrderItem(OrderFiles.Items)) return false;
  if (first) orderChanged = true;
  EnsureUnbatchedEntry();
  return true;
}

void AddItem(bool& orderChanged) {
  OrderItem& item = JobStore.Item;
  item = OrderItem{};
  item.Quantity = 1;
  const bool bespoke = AnyBespokeTick() && DecidingTick() < 0;
  item.StyleName = bespoke ? std::string("BESPOKE") : JobItems.LastDesignName.str();
  item.ItemKind = ChosenItemKind();
  bool stored = false;
  if (item.ItemKind == ItemWindow)
    stored = DesignNewWindowItem(item);
  else
    stored = DesignStructureItem(item);
  if (!stored) return;
  SetMouseShape(MouseBusy);
  if (StoreNewItem(orderChanged)) JobItems.JobChanged = true;
  SetMouseShape(MouseArrow);
}

void SelectItem() {
  PickOrderItem("SELECT ITEM", JobStore.CurrentItemRec);
  if (Keyboard.CommandCode == CmdEscape) Keyboard.CommandCode = CmdNone;
}

bool DeleteCurrentItem(bool& orderChanged) {
  OrderFilesOpen open;
  std::vector<int32_t> records;
  if (!OrderItemRecords(OrderFiles.Items, records)) return false;
  const int32_t rec = JobStore.CurrentItemRec;
  std::size_t at = 0;
  while (at < records.size() && records[at] != rec) ++at;
  if (at == records.size()) {
    JobStore.Fault = "The item is not one of " + std::string(JobStore.Order.QuoteNo);
    return false;
  }
  if (!ReadOrderItem(OrderFiles.Items, rec)) return false;
  const OrderItem item = JobStore.Item;
  orderChanged = true;
  FreeItemDesign(item);
  if (at == 0) {
    JobStore.Order.FirstItem = item.NextItem;
  } else {
    std::array<uint8_t, OrderItemSize> before{};
    ReadRec(OrderFiles.Items, records[at - 1], before.data(), OrderItemSize);
    PutI32(before.data(), item.NextItem);
    WriteRec(OrderFiles.Items, records[at - 1], before.data(), OrderItemSize);
  }
  FreeRecord(OrderFiles.Items, rec, OrderItemSize);
  JobStore.CurrentItemRec = 0;
  return true;
}

void EditItem(bool& orderChanged) {
  {
    OrderFilesOpen open;
    if (!ReadOrderItem(OrderFiles.Items, JobStore.CurrentItemRec)) return;
  }
  OrderItem& item = JobStore.Item;
  uint8_t code = CmdNone;
  bool changed = false;
  if (IsStructureItem(item.ItemKind)) {
    StructureTable.DesignMode = StoredItemMode(item.ItemKind);
    DesignSelection.DesignName = item.StyleName;
    DesignSelection.StructureLoaded = 0;
    EditorShared.Changed = 0;
    int32_t quantity = item.Quantity, designRef = item.DesignStart;
    code = DesignEditor(quantity, item.PriceKept, item.UnitPrice, designRef);
    FreeStructure();
    item.Quantity = static_cast<int16_t>(quantity);
    // Every save writes a new chain and frees the old one: the item takes
    // the chain's new first record.
    changed = code == CmdSaveAndLeave || designRef != item.DesignStart;
    item.DesignStart = designRef;
  } else {
    BoxList boxes;
    {
      OrderFilesOpen open;
      ReadBoxChain(OrderFiles.Boxes, item.DesignStart, boxes);
    }
    StyleIndexRecord style;
    ReadStyleIndexRec(item.StyleName, item.Window, style);
    DoExistingWindowSetups(boxes, item.Window);
    StructureTable.DesignMode = WindowItemMode;
    code = DesignWindowItem(item.StyleName, boxes, item.Window, item.ItemText, item.PriceKept, item.UnitPrice,
                            item.Quantity, changed);
    if (changed && code != CmdLeaveUnsaved && code != CmdDeleteStructure && !boxes.Nodes.empty()) {
      OrderFilesOpen open;
      WriteBoxChain(OrderFiles.Boxes, item.DesignStart, boxes, JobStore.Order.QuoteNo);
    }
    FreeListNodes(boxes);
  }
  if (changed) JobItems.JobChanged = true;
  if (code == CmdDeleteStructure) {
    SetMouseShape(MouseBusy);
    DeleteCurrentItem(orderChanged);
    SetMouseShape(MouseArrow);
    // The item's record is on the free list now: nothing more is written.
    return;
  }
  // Left with F9 a structure's chain can still have moved (a save on the
  // way); the item follows it so that it never points at freed records.
  if (code == CmdLeaveUnsaved && !changed) return;
  item.QuoteNo = JobStore.Order.QuoteNo;
  OrderFilesOpen open;
  WriteOrderItem(OrderFiles.Items, JobStore.CurrentItemRec);
}

std::string OrderItemLine(int position, const OrderItem& item) {
  std::string text = RealToText(position, 4, 0) + RealToText(item.Quantity, 3, 0) + " ";
  switch (item.ItemKind) {
    case ItemHouse: text += "HOUSE STYLE : " + item.StyleName.str(); break;
    case ItemConservatory: text += "CONSERVATORY STYLE : " + item.StyleName.str(); break;
    case ItemBay: text += "BAY STYLE : " + item.StyleName.str(); break;
    default: text += GetStyleTitle(item.StyleName, item.Window); break;
  }
  text = PadRight(text, 50);
  return text + RealToText(item.UnitPrice, 9, 2) + RealToText(item.Quantity * item.UnitPrice, 9, 2);
}

void PickOrderItem(const std::string& title, int32_t& itemRec) {
  SetMouseShape(MouseBusy);
  PickList list;
  int32_t current = 1;
  {
    OrderFilesOpen open;
    std::vector<int32_t> records;
    OrderItemRecords(OrderFiles.Items, records);
    const OrderItem kept = JobStore.Item;
    const int32_t keptRec = JobStore.CurrentItemRec;
    int position = 0;
    for (int32_t rec : records) {
      if (!ReadOrderItem(OrderFiles.Items, rec)) break;
      ++position;
      AddPickItem(OrderItemLine(position, JobStore.Item), list, rec, false);
      if (rec == itemRec) current = position;
    }
    JobStore.Item = kept;
    JobStore.CurrentItemRec = keptRec;
  }
  SetMouseShape(MouseArrow);
  SelectFromList(title, 10, list, current);
  if (Keyboard.CommandCode == DialogAccept) itemRec = PickItemId(list, current);
  FreeListNodes(list);
}

void RepriceItems() {
  PricingHooks.ResetAllTotals();
  std::vector<int32_t> records;
  {
    OrderFilesOpen open;
    OrderItemRecords(OrderFiles.Items, records);
  }
  for (int32_t rec : records) {
    ResetItemTotals();
    {
      OrderFilesOpen open;
      if (!ReadOrderItem(OrderFiles.Items, rec)) break;
    }
    OrderItem& item = JobStore.Item;
    DecodeSystemChoice(item.Window);
    if (item.PriceKept) continue;
    double price = 0, cost = 0;
    CalculateOrderItem(item, 1, price, cost);
    item.UnitPrice = price;
    OrderFilesOpen open;
    WriteOrderItem(OrderFiles.Items, rec);
  }
  ClearBDList();
  FreeCommonItems();
}

}  // namespace kelvor

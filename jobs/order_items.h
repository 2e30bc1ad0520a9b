#pragma once
// The items of the working order: the choice of a new item (a house,
// conservatory or bay from the design library or bespoke, or a window
// style), its design through the design editors, its record appended to
// the order's chain; the edit and the deletion of an item; the item pick
// list; and the re-pricing of every item whose price is not kept.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "jobs/job_records.h"
#include "model/window_boxes.h"
#include "platform/dos_files.h"

namespace kelvor {

// The ticks of the new-item choice, in the order of its dialog's lines 2 to 8.
enum NewItemTick : int {
  TickHouseLibrary,
  TickHouseBespoke,
  TickConsLibrary,
  TickConsBespoke,
  TickBayLibrary,
  TickBayBespoke,
  TickWindowStyle,
  NewItemTicks
};

struct JobItemsState {
  // The new-item choice, kept for the whole run.
  CountedText<12> LastDesignName;
  std::array<bool, NewItemTicks> Ticks{};
  // Set whenever an item screen changed the job; the job header screen
  // reads and clears it.
  bool JobChanged = false;
};
extern JobItemsState JobItems;

// The working order written, the store opened around it, and the job
// marked changed.
void WriteJobOrder();

// A house, conservatory or bay item, whose design is a design chain; its
// design file in the open store; its design freed there.
bool IsStructureItem(uint8_t kind);
platform::DosFile& ItemDesignFile(uint8_t kind);
void FreeItemDesign(const OrderItem& item);

// The choice as at the start of the run: no name, only the tick of a
// conservatory from the design library.
void InitOrderItems();

// Dialog 75 and the check of the name or the pick from the library or the
// style pictures; command code F7 (8) when a choice was made, else 0.
void ChooseNewItem();
// Creates the chosen item through its editor and appends it to the order.
void AddItem(bool& orderChanged);
// The working item, its design stored at DesignStart, appended to the
// order: the last item's next link rewritten, or the order's first item
// (OrderChanged set). An order that has left the list of orders with units
// not yet batched is entered there again. False with nothing written when
// the item chain is damaged.
bool StoreNewItem(bool& orderChanged);

// "SELECT ITEM": CurrentItemRec := the item chosen; Esc clears the command
// code.
void SelectItem();
// Edits the current item through its editor, or deletes it when the editor
// was left with F11.
void EditItem(bool& orderChanged);
// The current item and its design freed and the item unlinked from the
// order's chain (the order's first item moved on, or the predecessor's
// next link rewritten); OrderChanged set. False with nothing freed when the
// item chain is damaged or does not hold the item.
bool DeleteCurrentItem(bool& orderChanged);

// One entry of the item pick list: position, quantity, the style, the unit
// price and the item's total.
std::string OrderItemLine(int position, const OrderItem& item);
// The pick list of the order's items titled Title; ItemRec := the record
// chosen, unchanged on Esc.
void PickOrderItem(const std::string& title, int32_t& itemRec);

// Every item whose price is not kept is calculated again from its design
// (with the order's discounts) and its unit price written back.
void RepriceItems();

// The window designer for a window item, with the item's name, boxes,
// descriptor, texts, price-kept flag, price and quantity; answers how it
// was left: 10 without keeping changes, 11 kept, 12 delete the item. Changed
// is set when the design changed.
using WindowItemDesigner = uint8_t (*)(CountedText<12>& name, BoxList& boxes, WindowSpec& window,
                                       std::array<CountedText<40>, 3>& texts, uint8_t& priceKept, double& price,
                                       int16_t& quantity, bool& changed);
// The window designer (editors/window/window_designer.h) unless a test has
// put another in its place.
extern WindowItemDesigner DesignWindowItem;

}  // namespace kelvor

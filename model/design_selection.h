#pragma once
// How the design editors and the job screens open, save and price the
// current structure: the choice of a design by name (a stored design loaded,
// or a new structure set up from a type), the loads and saves by design mode
// (the design library in library modes, the job store for job items), a
// window style put into the current module, and the price of the current
// module and of the whole structure shown to the operator.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "foundation/pick_lists.h"
#include "model/design_library.h"
#include "model/module_systems.h"

namespace kelvor {

struct DesignSelectionState {
  CountedText<12> DesignName;   // the design being edited
  uint8_t StructureLoaded = 0;  // a structure has been loaded or built; the callers clear it before they select
  uint8_t NewStructure = 0;     // SelectDesign built a new structure that has not been saved
  int16_t CurrentSide = 0;      // the plan side selected in the editors (0: none); its current module is the current module
};
extern DesignSelectionState DesignSelection;

// The figures of the price breakdown as the calculation's totals hold them:
// the structure's two totals (level 1 the cost, level 2 the sell) and, for
// each item kind, the first and second figures of its order-item row (its
// fifth and sixth values).
enum PricedItemKind : int { PricedWindows, PricedRoof, PricedSideJunctions, PricedCommonItems, PricedBase };
constexpr int PricedItemKinds = 5;
struct PriceFigures {
  std::array<double, 2> JobTotals{};
  std::array<std::array<double, 2>, PricedItemKinds> Items{};
};

// The calculation's services that pricing asks for, filled by the
// calculation's initialisation; each starts as the do-nothing form: a
// window priced at 0, a job recalculated into nothing, totals and parts
// list left as they are, and figures of 0.
struct PricingHooksState {
  // The price and cost of one window of a plan side: its boxes, style name,
  // descriptor and style index record, the side's number.
  void (*CalcWindow)(Module& m, PlanSide& side, double& price, double& cost);
  // Every step of the current structure calculated, Count identical ones.
  void (*RecalculateJob)(int16_t count);
  // Every set of totals is cleared by the next costing.
  void (*ResetAllTotals)();
  // The parts list emptied; the held-back common items freed.
  void (*ClearBDList)();
  void (*FreeCommonItems)();
  // The figures of the price breakdown.
  PriceFigures (*Figures)();
};
extern PricingHooksState PricingHooks;

// The text lists of the price breakdown: a house, a conservatory and a bay
// for users below level 30, and for the others.
constexpr int32_t HouseBreakdownList = 869;
constexpr int32_t ConsBreakdownList = 68;
constexpr int32_t BayBreakdownList = 397;
constexpr int32_t HouseBreakdownListLevel30 = 870;
constexpr int32_t ConsBreakdownListLevel30 = 356;
constexpr int32_t BayBreakdownListLevel30 = 398;

// The name empty, nothing loaded, no current side, the pricing hooks their
// do-nothing forms.
void DesignSelectionInit();

// The kind of structure a design mode designs (houses 2-4, conservatories
// 5-7, bays 8-10).
DesignKind KindOfMode(uint8_t mode);

// Asks for a design name (not in modes 3, 6 and 9, whose design is named
// already) and loads the stored design of that name (Proc first), taking
// its lock unless it is the design being edited, or sets up a new
// structure from a type (Proc handed on) when there is none; New tells
// which. A design locked by another station is shown (message box 239) and
// the name asked again; one that cannot be loaded is shown with its fault.
// Cancelling leaves the slot as it was with command code 25; otherwise the
// name becomes the current design name and the structure loaded.
void SelectDesign(void (*proc)(), bool& isNew);

// Loads the structure of the design mode, then makes it whole
// (SetupExistingStructure, which also runs when the caller had a structure
// loaded): in library modes the current design name's stored design, when
// it is named and stored and no other station holds it; in job modes the
// job store's design from First (above 0). Whether a structure was loaded.
bool LoadStructure(int32_t first);

// Saves the current structure by design mode: library modes under the
// current design name (a new structure is not saved over a design stored
// meanwhile: NameTaken, for the caller to ask another name); job modes in
// the job store, First becoming the new first record. A refusal is shown
// to the operator. Other modes save nothing.
DesignSaveResult SaveStructure(int32_t& first);

// List := the window systems the current structure's type prefers, each
// once: id and value the system's number, name and text empty.
void TypeSystemList(PickList& list);

// Lets the operator choose a window style for the current module (offered
// the module's own style, or the style last chosen, of the category its
// window's head allows) and puts it in with the systems of the type; the
// arguments are PutStyleInModule's. Nothing without a current module.
void SelectModuleStyle(RefreshProc refreshA, RefreshProc refreshB, bool& polesChanged, bool& refreshedA,
                       bool& refreshedB, bool& failed);

// Prices the current module's window and shows its analysis totals, its
// over-length parts and the style checks, which may clear Ok.
void PriceCurrentModule(bool& ok);

// The price breakdown of the structure for a user of Level, from the
// calculation's totals: the breakdown list of the kind and level with its
// value lines filled in; nothing after a failed calculation.
PickList PriceBreakdownLines(int16_t level);
// Recalculates the job when asked, then shows the breakdown for the user
// logged in (message box 259).
void ShowPriceBreakdown(bool recalculate);

}  // namespace kelvor

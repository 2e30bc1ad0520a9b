/*
 * Builds the roof-light editor out of constant tables: a main screen and three pages, each a list
 * of form lines paired with offsets into the roof light's record. The position of an entry is its
 * line on the form and the offset is where the value is stored, so the two orders may differ. The
 * main screen's key entry leads to the page menu, and the menu's operations open the pages.
 */
#include "setupscreens/roof_light_setups.h"

#include <array>

#include "setupdata/roof_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace G = RoofLightRec;

constexpr int16_t MainForm = 600, DimsForm = 632, BeadsForm = 633, GasketsForm = 634;
constexpr int16_t PagesMenuRes = 653;

// Glazing set n (1 to 6) is held at place SetPlace[n - 1] of the six, each
// a bead, gasket B and gasket A.
constexpr std::array<int, 6> SetPlace = {0, 2, 3, 4, 5, 1};
// n counts from 1 and must stay within 1 to 6, the size of SetPlace. Set 2 is at place 2, two set
// lengths after GlazingSets, while set 6 is at place 1, one set length after it.
constexpr int SetAt(int n) { return G::GlazingSets + G::GlazingSetBytes * SetPlace[static_cast<std::size_t>(n - 1)]; }
constexpr int BeadOf(int n) { return SetAt(n); }
constexpr int GasketBOf(int n) { return SetAt(n) + Int16Bytes; }
// Gasket A is the third number of a set, behind gasket B, although the gasket page shows A first.
// For set 6 it is at GlazingSets + GlazingSetBytes + 2 * Int16Bytes.
constexpr int GasketAOf(int n) { return SetAt(n) + 2 * Int16Bytes; }

constexpr std::array<ScreenLine, 3> MainLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    LinksLine(G::L1),
    LinksLine(G::L2),
}};
constexpr std::array<ComponentKey, 1> MainKeys = {{{3, RoofLightPagesMenu}}};

// No pickers are given because a name and two item lists contain no reference or choice line.
constexpr SetupComponent RoofLightScreen{.Title = "ROOF-LIGHT SETUPS",
                                         .GotoTitle = "ROOF-LIGHT GOTO",
                                         .List = SetupList::RoofLights,
                                         .Form = MainForm,
                                         .InstallKeyBar = PagedRecordKeyBarInstall,
                                         .KeyBar = PagedRecordKeyBar,
                                         .Slot = RoofLightSlot,
                                         .Lines = MainLines,
                                         .Keys = MainKeys};

// The spans only point at the tables, so the tables must outlive the page; here they are namespace
// constants.
constexpr SetupComponent RoofLightPage(int16_t form, std::span<const ScreenLine> lines,
                                       std::span<const FieldPicker> pickers = {}) {
  return RecordPage(SetupList::RoofLights, PageRecordName<SetupList::RoofLights>, form, 0, lines, pickers);
}

// Values 1 to 11.
constexpr std::array<ScreenLine, 11> DimsLines = {{RealLine(G::G1), RealLine(G::G4), RealLine(G::G3),
                                                   RealLine(G::G2), RealLine(G::G5), RealLine(G::G8),
                                                   RealLine(G::G7), RealLine(G::G6), RealLine(G::G9),
                                                   RealLine(G::G10), RealLine(G::G11)}};
constexpr SetupComponent DimsPage = RoofLightPage(DimsForm, DimsLines);

constexpr ScreenLine BeadLine(int offset) { return ReferenceLine(offset, SetupList::Beads); }
constexpr ScreenLine GasketLine(int offset) { return ReferenceLine(offset, SetupList::Gaskets); }

// The beads of sets 1 to 6.
constexpr std::array<ScreenLine, 6> BeadLines = {{BeadLine(BeadOf(1)), BeadLine(BeadOf(2)), BeadLine(BeadOf(3)),
                                                  BeadLine(BeadOf(4)), BeadLine(BeadOf(5)), BeadLine(BeadOf(6))}};
// Pickers are matched in order to the lines that take a choice, so the count must equal the number
// of such lines.
constexpr std::array<FieldPicker, 6> BeadPickers = {PickBead, PickBead, PickBead, PickBead, PickBead, PickBead};
constexpr SetupComponent BeadsPage = RoofLightPage(BeadsForm, BeadLines, BeadPickers);

// Gasket A and gasket B of sets 1 to 6.
constexpr std::array<ScreenLine, 12> GasketLines = {{
    GasketLine(GasketAOf(1)), GasketLine(GasketBOf(1)), GasketLine(GasketAOf(2)), GasketLine(GasketBOf(2)),
    GasketLine(GasketAOf(3)), GasketLine(GasketBOf(3)), GasketLine(GasketAOf(4)), GasketLine(GasketBOf(4)),
    GasketLine(GasketAOf(5)), GasketLine(GasketBOf(5)), GasketLine(GasketAOf(6)), GasketLine(GasketBOf(6)),
}};
constexpr std::array<FieldPicker, 12> GasketPickers = {PickGasket, PickGasket, PickGasket, PickGasket,
                                                       PickGasket, PickGasket, PickGasket, PickGasket,
                                                       PickGasket, PickGasket, PickGasket, PickGasket};
constexpr SetupComponent GasketsPage = RoofLightPage(GasketsForm, GasketLines, GasketPickers);

}  // namespace

bool RoofLightSetups() {
  RunSetupComponent(RoofLightScreen);
  return false;
}

const SetupComponent& RoofLightComponent() { return RoofLightScreen; }

int16_t RoofLightPagesMenu(SetupScreenRec& rec) {
  // The place in this table is the menu item: 1 the dimensions, 2 the beads, 3 the gaskets. A
  // change of order here needs the same change in the menu.
  static constexpr std::array<MenuOp, 3> ops = {OpenSetupPage<DimsPage>, OpenSetupPage<BeadsPage>,
                                                OpenSetupPage<GasketsPage>};
  RunPageMenu(rec, PagesMenuRes, RoofLightPagesSlot, ops);
  return 0;
}

}  // namespace kelvor

/*
 * Describes the gutter, gutter corner and downpipe screens as constant tables and hands them to
 * RunSetupComponent, which does the work of each screen. The menu operations start the screens,
 * and the accessors at the end lend the same descriptions to other code. Only the gutter corners
 * add behaviour of their own: a check across two fields, pivot pickers and a separate GOTO.
 */
#include "setupscreens/gutter_setups.h"

#include <array>

#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "shell/session_vars.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "setupdata/roof_components.h"
#include "setupdata/setup_tables.h"
#include "ui/field_pickers.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {

namespace {

namespace G = GutterRec;
namespace C = GutterCornerRec;

constexpr int16_t GutterForm = 602, GutterCornerForm = 603, DownpipeForm = 601;

// The name, the five values in the order 2, 3, 1, 4, 5, and the five lists.
constexpr std::array<ScreenLine, 11> GutterLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    RealLine(G::U2),
    RealLine(G::U3),
    RealLine(G::U1),
    RealLine(G::U4),
    RealLine(G::U5),
    LinksLine(G::L1),
    LinksLine(G::L2),
    LinksLine(G::L3),
    LinksLine(G::L4),
    LinksLine(G::L5),
}};

// Handlers not named here, such as Load, Store, New and Delete, keep the defaults of
// SetupComponent.
constexpr SetupComponent GutterScreen{.Title = "GUTTER SETUPS",
                                      .GotoTitle = "GUTTER GOTO",
                                      .List = SetupList::Gutters,
                                      .Form = GutterForm,
                                      .Slot = GutterSlot,
                                      .Lines = GutterLines};

// Compares with the text on the screen, so a start angle just typed counts before it is stored.
// Equal angles pass: 90 to 90 is accepted, 90 to 45 is not. The 2 is the place of the start angle
// among the lines, so reordering GutterCornerLines means changing it too.
bool NotBelowAngleFrom(const SetupScreenRec& rec, const std::string& text) {
  return TextToReal(text) >= TextToReal(LineText(rec, 2));
}

// The name, the angle range (zero shown), the two pivots and the list.
constexpr std::array<ScreenLine, 6> GutterCornerLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    RealLine(C::C4, true),
    {.Kind = LineKind::Real, .Offset = C::C5, .ShowZero = true, .Check = NotBelowAngleFrom},
    ReferenceLine(C::C2, SetupList::Pivots),
    ReferenceLine(C::C3, SetupList::Pivots),
    LinksLine(C::L1),
}};
// One picker for each of the two pivot references, in their order among the lines.
constexpr std::array<FieldPicker, 2> GutterCornerPickers = {PickPivot, PickPivot};

// The GOTO handler passes a title of its own, so a change to GotoTitle has to be made in
// GutterCornerGoto as well.
constexpr SetupComponent GutterCornerScreen{.Title = "GUTTER CORNER SETUPS",
                                            .GotoTitle = "GUTTER CORNER GOTO",
                                            .List = SetupList::GutterCorners,
                                            .Form = GutterCornerForm,
                                            .Slot = GutterCornerSlot,
                                            .Lines = GutterCornerLines,
                                            .Pickers = GutterCornerPickers,
                                            .Groups = true,
                                            .Goto = GutterCornerGoto};

constexpr std::array<ScreenLine, 2> DownpipeLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    LinksLine(DownPipeRec::L1),
}};

// Needs no pickers, since its lines hold no reference to another list.
constexpr SetupComponent DownpipeScreen{.Title = "DOWNPIPE SETUPS",
                                        .GotoTitle = "DOWNPIPE GOTO",
                                        .List = SetupList::DownPipes,
                                        .Form = DownpipeForm,
                                        .Slot = DownpipeSlot,
                                        .Lines = DownpipeLines};

}  // namespace

bool GuttersMenu() {
  // The operations stand in the order of the menu's items, so an item added or moved there needs
  // the same change here.
  static const std::array<MenuOp, 3> ops = {GutterSetups, GutterCornerSetups, DownpipeSetups};
  // Slots are numbered from 1, hence the 1 taken off for the array index.
  RunMenu("", GuttersMenuRes, ops, SessionVars.Settings.SetupScreenSlots[GuttersMenuSlot - 1]);
  return false;
}

// The fixed false only gives the function the form of a menu operation; it says nothing about what
// happened on the screen.
bool GutterSetups() {
  RunSetupComponent(GutterScreen);
  return false;
}

bool GutterCornerSetups() {
  RunSetupComponent(GutterCornerScreen);
  return false;
}

bool DownpipeSetups() {
  RunSetupComponent(DownpipeScreen);
  return false;
}

// The descriptions are private to this file, so these references are how other code reaches them.
// They are constants that last for the whole run, so a reference may be kept.
const SetupComponent& GutterComponent() { return GutterScreen; }
const SetupComponent& GutterCornerComponent() { return GutterCornerScreen; }
const SetupComponent& DownpipeComponent() { return DownpipeScreen; }

// Stands outside the unnamed namespace because the header declares it, which also lets
// GutterCornerScreen name it before this point. The two offsets are the start and end angles and
// must stay the same fields that GutterCornerLines edits.
int16_t GutterCornerGoto(SetupScreenRec& rec) {
  return RangeGoto(rec, "GUTTER CORNER GOTO", SetupList::GutterCorners, C::C4, C::C5);
}

}  // namespace kelvor

/*
 * Two roof setup screens are described here as constant data and run by the shared
 * RunSetupComponent. Each line table maps the form's lines, from the top, to fields of the record,
 * and the component joins that table to a list, a form and a slot. The accessors at the end hand
 * the same descriptions to other code, so a change to a table reaches both uses.
 */
#include "setupscreens/eaves_dentil_setups.h"

#include <array>

#include "setupdata/roof_components.h"
#include "ui/field_pickers.h"

namespace kelvor {

namespace {

namespace E = EavesBeamRec;
namespace D = DentilRailRec;

constexpr int16_t EavesBeamForm = 548, DentilRailForm = 549;

// The name, the pivot, values 1 to 6 and five lists.
constexpr std::array<ScreenLine, 13> EavesBeamLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    ReferenceLine(E::E7, SetupList::Pivots),
    RealLine(E::E3),
    RealLine(E::E1),
    RealLine(E::E2),
    RealLine(E::E6),
    RealLine(E::E5),
    RealLine(E::E4),
    LinksLine(E::L1),
    LinksLine(E::L2),
    LinksLine(E::L3),
    LinksLine(E::L4),
    LinksLine(E::L5),
}};
constexpr std::array<FieldPicker, 1> EavesBeamPickers = {PickPivot};

constexpr SetupComponent EavesBeamScreen{.Title = "EAVES BEAM & BOX-GUTTER SETUPS",
                                         .GotoTitle = "EAVES-BEAM & BOX-GUTTER GOTO",
                                         .List = SetupList::EavesBeams,
                                         .Form = EavesBeamForm,
                                         .Slot = EavesBeamSlot,
                                         .Lines = EavesBeamLines,
                                         .Pickers = EavesBeamPickers};

// The name, values 1 and 2 and five lists.
constexpr std::array<ScreenLine, 8> DentilRailLines = {{
    {.Kind = LineKind::Name, .Check = NotEmpty},
    RealLine(D::D2),
    RealLine(D::D1),
    LinksLine(D::L1),
    LinksLine(D::L2),
    LinksLine(D::L3),
    LinksLine(D::L4),
    LinksLine(D::L5),
}};

// No pickers are given, because no dentil rail line refers to another list.
constexpr SetupComponent DentilRailScreen{.Title = "DENTIL RAIL SETUPS",
                                          .GotoTitle = "DENTIL RAIL GOTO",
                                          .List = SetupList::DentilRails,
                                          .Form = DentilRailForm,
                                          .Slot = DentilRailSlot,
                                          .Lines = DentilRailLines};

}  // namespace

// Gives false whatever was done on the screen.
bool EavesBeamSetups() {
  RunSetupComponent(EavesBeamScreen);
  return false;
}

bool DentilRailSetups() {
  RunSetupComponent(DentilRailScreen);
  return false;
}

// The component has static storage, so the reference stays valid for the whole run.
const SetupComponent& EavesBeamComponent() { return EavesBeamScreen; }
const SetupComponent& DentilRailComponent() { return DentilRailScreen; }

}  // namespace kelvor

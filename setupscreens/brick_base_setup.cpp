/*
 * Describes the brick base screen as a table of lines and leaves the running of it to the shared
 * setup component code. Two checks compare one line with an earlier one, and they find it by line
 * number, so they depend on the order of the table.
 */
#include "setupscreens/brick_base_setup.h"

#include <array>

#include "foundation/text_convert.h"
#include "setupdata/window_components.h"

namespace kelvor {

namespace {

namespace B = BrickRec;

constexpr int16_t BrickBaseForm = 542;

constexpr ScreenLine Int16Line(int offset, LineCheck check = nullptr) {
  return {.Kind = LineKind::Int16, .Offset = offset, .Check = check};
}

// A cavity (integer 7) needs an inner leaf (integer 6).
bool CavityNeedsInnerLeaf(const SetupScreenRec& rec, const std::string& text) {
  return TextToLong(text) == 0 || LineLong(rec, 7) != 0;
}

// The largest joint (integer 9) is not below the smallest (integer 8).
bool NotBelowLine9(const SetupScreenRec& rec, const std::string& text) { return TextToLong(text) >= LineLong(rec, 9); }

constexpr std::array<ScreenLine, 15> BrickBaseLines = {{
    {.Kind = LineKind::Name},
    Int16Line(B::N1),
    Int16Line(B::N2),
    Int16Line(B::N3, NotZero),
    Int16Line(B::N4),
    Int16Line(B::N5),
    Int16Line(B::N6),
    Int16Line(B::N7, CavityNeedsInnerLeaf),
    Int16Line(B::N8),
    Int16Line(B::N9, NotBelowLine9),
    FlagLine(B::G1),
    FlagLine(B::G2),
    LinksLine(B::L1),
    LinksLine(B::L2),
    LinksLine(B::L3),
}};

// No key bar, page keys or store routine is named, so those members keep their defaults.
constexpr SetupComponent BrickBaseScreen{.Title = "BRICK WORK & BASE DETAILS",
                                         .GotoTitle = "BRICK WORK & BASE GOTO",
                                         .List = SetupList::Bricks,
                                         .Form = BrickBaseForm,
                                         .Slot = BrickBaseSlot,
                                         .Lines = BrickBaseLines};

}  // namespace

bool BrickBaseSetup() {
  RunSetupComponent(BrickBaseScreen);
  return false;
}

const SetupComponent& BrickBaseComponent() { return BrickBaseScreen; }

}  // namespace kelvor

#include "setupscreens/prep_times_setup.h"

#include <array>
#include <span>

#include "setupdata/roof_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"

namespace kelvor {

namespace {

// The forms of the seven pages.
constexpr std::array<int16_t, 7> PageForms = {758, 759, 760, 761, 766, 767, 907};

// Lines for values First to First + Count - 1 of a set (value k is the
// set's time T(k + 1)), an empty field for 0.
template <int First, int Count>
constexpr std::array<ScreenLine, Count> ValueLines() {
  std::array<ScreenLine, Count> lines{};
  for (int i = 0; i < Count; ++i) lines[static_cast<std::size_t>(i)] = RealLine(PrepTimesRec::T(First + i + 1));
  return lines;
}

// Values 89 to 166 are on no page: they are kept and saved as they are.
constexpr auto Page1Lines = ValueLines<1, 16>();
constexpr auto Page2Lines = ValueLines<17, 16>();
constexpr auto Page3Lines = ValueLines<33, 16>();
constexpr auto Page4Lines = ValueLines<49, 16>();
constexpr auto Page5Lines = ValueLines<65, 16>();
constexpr auto Page6Lines = ValueLines<81, 8>();
constexpr auto Page7Lines = ValueLines<167, 9>();

// A page, titled with the set's name and Suffix.
constexpr SetupComponent Page(const char* suffix, int page, std::span<const ScreenLine> lines) {
  SetupComponent c = RecordPage(SetupList::PrepTimes, PageRecordName<SetupList::PrepTimes>,
                                PageForms[static_cast<std::size_t>(page - 1)], 0, lines);
  c.Title = suffix;
  return c;
}
const SetupComponent Page1 = Page(" MITRE TO PREP. F", 1, Page1Lines);
const SetupComponent Page2 = Page(" PREP. G TO PREP. V", 2, Page2Lines);
const SetupComponent Page3 = Page(" PREP. W TO PREP. LL", 3, Page3Lines);
const SetupComponent Page4 = Page(" PREP. MM TO PREP. BBB", 4, Page4Lines);
const SetupComponent Page5 = Page(" PREP. CCC TO PREP. RRR", 5, Page5Lines);
const SetupComponent Page6 = Page(" PREP. SSS TO PREP. ZZZ", 6, Page6Lines);
const SetupComponent Page7 = Page(" PREP. 1 TO PREP. 9", 7, Page7Lines);

int16_t PrepTimesPages(SetupScreenRec& rec) {
  static const std::array<MenuOp, 7> ops = {OpenSetupPage<Page1>, OpenSetupPage<Page2>, OpenSetupPage<Page3>,
                                            OpenSetupPage<Page4>, OpenSetupPage<Page5>, OpenSetupPage<Page6>,
                                            OpenSetupPage<Page7>};
  RunPageMenu(rec, PrepTimesPagesMenu, PrepTimesPagesSlot, ops);
  return 0;
}

// The set's name, kept in the key of its name node (cut to 12).
const std::array<ScreenLine, 1> NameLines = {{{LineKind::Name}}};
const std::array<ComponentKey, 1> PrepTimesKeys = {{{3, PrepTimesPages}}};

// A new set holds 0 in every value; a set still named by a roof,
// structure or window system cannot be deleted.
const SetupComponent PrepTimesComponent = {.Title = "PREPARATION TIMES",
                                           .GotoTitle = "PREPARATION TIMES GOTO",
                                           .List = SetupList::PrepTimes,
                                           .Form = PrepTimesMainForm,
                                           .InstallKeyBar = PagedRecordKeyBarInstall,
                                           .KeyBar = PagedRecordKeyBar,
                                           .Slot = PrepTimesSlot,
                                           .Lines = NameLines,
                                           .Keys = PrepTimesKeys};

}  // namespace

bool PrepTimesSetup() {
  RunSetupComponent(PrepTimesComponent);
  return false;
}

}  // namespace kelvor

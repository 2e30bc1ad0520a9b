// GLASS PRICE LIST SETUPS on the demo setup: every priced unit type (2 to 6)
// has glass-type lists in use, so each shows its four glass types' lists,
// 20 records in all; unit type 5 (records 13 to 16) has only its list of
// glass type 2 in use. The lists shown follow what is stored and cleared,
// the GOTO marks the lists in use, and in install mode a band's second
// price column follows the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/text_convert.h"
#include "setupdata/glass_sections.h"
#include "setupdata/setup_tables.h"
#include "setupscreens/glass_price_lists.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int PriceListSlot = 20, BandSlot = 22;

const GlassPriceRow& List(int32_t u, int32_t g) { return *GlassPriceRowFor(u, g); }
bool InUse(int32_t u, int32_t g) { return GetFlagField(List(u, g).Row, GlassPriceListRec::Has); }

struct GlassPriceListsTest : SetupsFixture {
  // The record positions the screen showed, "m OF n", in order.
  std::vector<std::string> Positions() {
    std::vector<std::string> shown;
    for (const ScreenLook& look : Shared.Looks) shown.push_back(TrimBoth(look.RecordPos));
    return shown;
  }
  void SetUp() override {
    SetupsFixture::SetUp();
    Shared.Looks.clear();
  }
};

TEST_F(GlassPriceListsTest, TheListsShownFollowWhatIsStoredAndCleared) {
  ASSERT_EQ(CountPriceListEntries(), 20);
  ASSERT_TRUE(InUse(5, 2));
  ASSERT_NE(GetInt32Field(List(5, 2).Row, GlassPriceListRec::A2), 99999);
  ASSERT_FALSE(List(5, 2).Lines.empty());

  // Clearing unit type 5's only list in use shows its five lists, the
  // record staying on the list cleared, which shows the defaults.
  Slot(PriceListSlot) = 14;
  PushLook();
  PushF(11);
  PushText("y");
  PushLook();
  // Its list for any glass type, stored with a change, leaves it alone.
  PushF(4);
  PushF(4);
  PushCtrlY();
  PushText("0.25");
  PushF(6);
  PushLook();
  // Cleared again: the five lists.
  PushF(4);
  PushF(11);
  PushText("y");
  PushLook();
  PushF(10);
  GlassPriceListSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(Positions(), (std::vector<std::string>{"14 OF 20", "15 OF 21", "14 OF 17", "13 OF 21"}));
  EXPECT_FALSE(InUse(5, 2));
  EXPECT_TRUE(List(5, 2).Lines.empty());
  EXPECT_EQ(GetInt32Field(List(5, 2).Row, GlassPriceListRec::A2), 99999);
  EXPECT_TRUE(GetFlagField(List(5, 2).Row, GlassPriceListRec::Q1));
  EXPECT_FALSE(InUse(5, 0));

  // A change on glass type 3's list hides the list for any glass type; the
  // screen stays on the list stored. Then a second list of the same unit
  // type leaves the count.
  Shared.Looks.clear();
  Slot(PriceListSlot) = 16;  // (5, 3)
  PushCtrlY();
  PushText("0.40");
  PushF(2);
  PushEsc();
  PushLook();
  PushF(6);
  PushCtrlY();
  PushText("0.45");
  PushF(4);
  PushLook();
  PushF(10);
  GlassPriceListSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(Positions(), (std::vector<std::string>{"15 OF 20", "15 OF 20"}));
  EXPECT_TRUE(InUse(5, 3));
  EXPECT_TRUE(InUse(5, 4));
  EXPECT_NEAR(GetRealField(List(5, 3).Row, GlassPriceListRec::MinimumArea), 0.40, 1e-9);
  EXPECT_NEAR(GetRealField(List(5, 4).Row, GlassPriceListRec::MinimumArea), 0.45, 1e-9);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// One line per list shown: "*" for a list in use, the unit type's text
// padded to 20 and the glass type's text.
TEST_F(GlassPriceListsTest, TheGotoMarksTheListsInUse) {
  Slot(PriceListSlot) = 1;
  PushF(2);
  PushLook();
  PushEsc();
  PushF(10);
  GlassPriceListSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  ASSERT_EQ(Shared.Looks.size(), 1u);
  std::string list = Joined(Shared.Looks[0].Over);
  EXPECT_NE(list.find("* 4-16-4 A RATED 24MM CLEAR FLOAT"), std::string::npos) << list;
  EXPECT_NE(list.find("  4-16-4 A RATED 24MM SOLAR CONTROL"), std::string::npos) << list;
  EXPECT_NE(list.find("* 4-20-4 A RATED 28MM SOFTCOAT LOW-E"), std::string::npos) << list;
}

// Install mode: a band stored from its short form has equal price columns;
// a limit of 0 is refused at line 1.
TEST_F(GlassPriceListsTest, InInstallModeABandsColumnsAreEqualAndALimitOf0IsRefused) {
  Env.InstallerMode = true;
  Slot(PriceListSlot) = 1;  // (2, 1)
  Slot(BandSlot) = 1;
  PushF(3);
  PushCtrlY();
  PushText("0");
  PushF(10);  // refused at line 1
  PushCtrlY();
  PushText("0.75");
  PushDown(2);
  PushCtrlY();
  PushText("6.50");
  PushF(10);
  PushF(10);
  GlassPriceListSetups();
  EXPECT_FALSE(platform::KeyWaiting());
  const SetupRecord& band = List(2, 1).Lines.at(0);
  EXPECT_NEAR(GetRealField(band, GlassPriceLineRec::L), 0.75, 1e-9);
  EXPECT_NEAR(GetRealField(band, GlassPriceLineRec::Grid(1, 1, 1, 1)), 6.50, 1e-9);
  for (int d = 1; d <= 3; ++d)
    for (int c = 1; c <= 2; ++c)
      for (int j = 1; j <= 2; ++j)
        EXPECT_EQ(GetRealField(band, GlassPriceLineRec::Grid(2, d, c, j)),
                  GetRealField(band, GlassPriceLineRec::Grid(1, d, c, j)));
  // The second column's fixed amount was 6.00, as the first's.
  EXPECT_NEAR(GetRealField(band, GlassPriceLineRec::Grid(2, 1, 1, 1)), 6.50, 1e-9);
}

}  // namespace
}  // namespace kelvor

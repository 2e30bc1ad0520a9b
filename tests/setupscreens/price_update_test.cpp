// The price tools on the demo setup: the price update from SUPPLIERS ENTRY
// and the discount applied from DISCOUNT CODE SETUPS, driven through their
// dialogs, with the prices checked against hand calculations; the options
// the dialogs write, kept through Escape and in the working settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/sound.h"
#include "setupdata/setup_tables.h"
#include "setupdata/stock_sections.h"
#include "setupscreens/price_update.h"
#include "tests/setupscreens/setups_fixture.h"

namespace kelvor {
namespace {

using namespace test;

constexpr int SupplierSlot = 13, DiscountCodeSlot = 73;

SetupRecord& Item(int32_t n) { return *TableRecord(SetupTables.StockItems, n); }
double Price1(int32_t n) { return GetRealField(Item(n), StockItemRec::Price1); }
double Price2(int32_t n) { return GetRealField(Item(n), StockItemRec::Price2); }
void SetPrices(int32_t n, double p1, double p2) {
  SetRealField(Item(n), StockItemRec::Price1, p1);
  SetRealField(Item(n), StockItemRec::Price2, p2);
}

struct Prices {
  double P1, P2;
};
std::vector<Prices> AllPrices() {
  std::vector<Prices> prices;
  for (int32_t n = 1; n <= SetupTables.StockItemCount; ++n) prices.push_back({Price1(n), Price2(n)});
  return prices;
}

// The options of the two tools.
void SetOptions(double percent, bool increase, bool follows, bool allSuppliers, bool allCodes = false) {
  SessionSettings& s = SessionVars.Settings;
  s.UpdatePercent = percent;
  s.IncreasePrices = increase;
  s.SecondPriceFollows = follows;
  s.AllSuppliers = allSuppliers;
  s.AllDiscountCodes = allCodes;
}

struct PriceUpdateTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Before = AllPrices();
  }
  std::vector<Prices> Before;

  // F1 on supplier S, the dialog accepted as its options show, box 145
  // answered yes; the screen left.
  void UpdateSupplier(int16_t s) {
    Slot(SupplierSlot) = s;
    PushF(1);
    PushF(1);       // Update
    PushText("y");  // box 145
    PushF(10);
    SuppliersEntry();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
  void ApplyCode(int16_t code) {
    Slot(DiscountCodeSlot) = code;
    PushF(1);
    PushF(1);
    PushText("y");
    PushF(10);
    DiscountCodeSetups();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
  }
  // Every item but those listed kept its prices.
  void ExpectOthersKept(const std::vector<int32_t>& changed) {
    for (int32_t n = 1; n <= SetupTables.StockItemCount; ++n) {
      if (std::find(changed.begin(), changed.end(), n) != changed.end()) continue;
      EXPECT_EQ(Price1(n), Before[n - 1].P1) << "item " << n;
      EXPECT_EQ(Price2(n), Before[n - 1].P2) << "item " << n;
    }
  }
};

std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> items;
  for (int32_t n = first; n <= last; ++n) items.push_back(n);
  return items;
}

// Nene Valley (supplier 6) has items 119 to 128 and 130 to 135; Sealmaster (5) has 65 among
// its thirteen. By hand: 36.50 x 110 / 100 = 40.15, 1.15 x 1.1 = 1.265,
// 0.48 x 1.1 = 0.528; 0.03 x 90 / 100 = 0.027.
TEST_F(PriceUpdateTest, ThePricesOfTheSupplierShownChangeByThePercentage) {
  SetOptions(10, true, true, false);
  int tones = platform::ToneCount();
  UpdateSupplier(6);
  EXPECT_EQ(platform::ToneCount() - tones, 1);  // the click
  EXPECT_NEAR(Price1(119), 40.15, 1e-9);
  EXPECT_NEAR(Price2(119), 40.15, 1e-9);
  EXPECT_NEAR(Price1(124), 1.265, 1e-9);
  EXPECT_NEAR(Price1(128), 0.528, 1e-9);
  EXPECT_NEAR(Price2(128), 0.528, 1e-9);
  std::vector<int32_t> nene = Range(119, 128);
  for (int32_t n : Range(130, 135)) nene.push_back(n);
  for (int32_t n : nene) EXPECT_EQ(GetInt16Field(Item(n), StockItemRec::Supplier), 6) << "item " << n;
  ExpectOthersKept(nene);
  EXPECT_TRUE(SetupScreens.SetupsChanged);

  // Lowered, with the second price left as it was.
  SetPrices(65, 0.03, 0.05);
  Before = AllPrices();
  SetOptions(10, false, false, false);
  UpdateSupplier(5);
  EXPECT_NEAR(Price1(65), 0.027, 1e-9);
  EXPECT_NEAR(Price2(65), 0.05, 1e-9);
}

// 36.50 raised by 10 % twice: 36.5 x 1.1 x 1.1 = 44.165; raised by 10 % and
// lowered by 10 %: 36.5 x 1.1 x 0.9 = 36.135, not the old price.
TEST_F(PriceUpdateTest, TwoUpdatesCompound) {
  SetOptions(10, true, true, false);
  UpdateSupplier(6);
  UpdateSupplier(6);
  EXPECT_NEAR(Price1(119), 44.165, 1e-9);
  SetPrices(119, 36.5, 36.5);
  UpdateSupplier(6);
  SetOptions(10, false, true, false);
  UpdateSupplier(6);
  EXPECT_NEAR(Price1(119), 36.135, 1e-9);
}

// An item of no supplier changes only when every supplier's items do.
TEST_F(PriceUpdateTest, AnItemOfNoSupplierChangesOnlyWithAllSuppliers) {
  SetInt16Field(Item(62), StockItemRec::Supplier, 0);  // CH-CR, 1.90
  SetOptions(50, true, true, false);
  UpdateSupplier(3);
  EXPECT_NEAR(Price1(62), 1.9, 1e-9);
  EXPECT_NEAR(Price1(64), 0.09, 1e-9);  // 0.06 x 150 / 100
  SetOptions(50, true, true, true);
  UpdateSupplier(3);
  EXPECT_NEAR(Price1(62), 2.85, 1e-9);  // 1.90 x 1.5
  EXPECT_NEAR(Price1(1), 8.775, 1e-9);  // 5.85 x 1.5, supplier 1
}

// The glass supplier has no stock items: nothing changes, no click, and the
// screen stays unchanged.
TEST_F(PriceUpdateTest, WhenNoItemMatchesNothingIsMarkedChanged) {
  SetOptions(10, true, true, false);
  int tones = platform::ToneCount();
  UpdateSupplier(2);
  EXPECT_EQ(platform::ToneCount(), tones);
  EXPECT_FALSE(SetupScreens.SetupsChanged);
  ExpectOthersKept({});
}

// A percentage that would take every price to 0 or below is refused at its
// line with a beep; the options the check wrote stay written after Escape,
// and in the working settings for the next run.
TEST_F(PriceUpdateTest, APercentageThatTakesPricesToZeroOrBelowIsRefused) {
  struct Case {
    const char* Typed;
    bool Lower;
    bool Refused;
  };
  const Case cases[] = {{"100", true, true},   {"150", true, true},   {"-100", false, true},
                        {"-150", false, true}, {"99.9", true, false}, {"-99.9", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    for (int32_t n = 1; n <= SetupTables.StockItemCount; ++n) SetPrices(n, Before[n - 1].P1, Before[n - 1].P2);
    SetOptions(0, true, true, false);
    Slot(SupplierSlot) = 6;
    int tones = platform::ToneCount();
    PushF(1);
    PushCtrlY();
    PushText(c.Typed);
    if (c.Lower) {
      PushDown(2);
      PushChar(' ');  // lower the prices
    }
    PushF(1);  // Update
    if (c.Refused) {
      PushEsc();
    } else {
      PushText("y");
    }
    PushF(10);
    SuppliersEntry();
    EXPECT_FALSE(platform::KeyWaiting()) << "keys left over";
    EXPECT_EQ(platform::ToneCount() - tones, c.Refused ? 2 : 1);  // the error beep, or the click
    EXPECT_NEAR(SessionVars.Settings.UpdatePercent, TextToReal(c.Typed), 1e-9);
    EXPECT_EQ(SessionVars.Settings.IncreasePrices, !c.Lower);
    if (c.Refused) {
      ExpectOthersKept({});
    } else {
      // 0.48 x 0.1 / 100 = 0.00048 (lowered by 99.9 %), 0.48 x 0.1 / 100
      // again raised by -99.9 %.
      EXPECT_NEAR(Price1(128), 0.00048, 1e-9);
    }
  }
  // The last refusal's options kept to the next run: written, defaulted,
  // read back.
  SetOptions(150, false, false, true, true);
  WriteSessionVars();
  InitPriceUpdateDefaults();
  EXPECT_TRUE(SessionVars.Settings.IncreasePrices);
  ASSERT_EQ(ReadSessionVars(), 0);
  EXPECT_NEAR(SessionVars.Settings.UpdatePercent, 150, 1e-9);
  EXPECT_FALSE(SessionVars.Settings.IncreasePrices);
  EXPECT_FALSE(SessionVars.Settings.SecondPriceFollows);
  EXPECT_TRUE(SessionVars.Settings.AllSuppliers);
  EXPECT_TRUE(SessionVars.Settings.AllDiscountCodes);
}

// The dialog's lines are the options, and what it is left with is what the
// update does: here every supplier, the second price not following.
TEST_F(PriceUpdateTest, TheDialogShowsTheOptionsAndWritesWhatItIsLeftWith) {
  InitPriceUpdateDefaults();
  EXPECT_EQ(SessionVars.Settings.UpdatePercent, 0);
  EXPECT_TRUE(SessionVars.Settings.IncreasePrices);
  EXPECT_TRUE(SessionVars.Settings.SecondPriceFollows);
  EXPECT_FALSE(SessionVars.Settings.AllSuppliers);
  EXPECT_FALSE(SessionVars.Settings.AllDiscountCodes);
  SetPrices(1, 5.85, 7.0);
  Slot(SupplierSlot) = 6;
  PushF(1);
  PushNote();
  PushCtrlY();
  PushText("20");
  PushDown(3);
  PushChar(' ');  // the second price follows: off
  PushDown();
  PushChar(' ');  // every supplier
  PushF(1);
  PushText("y");
  PushF(10);
  SuppliersEntry();
  EXPECT_FALSE(SessionVars.Settings.SecondPriceFollows);
  EXPECT_TRUE(SessionVars.Settings.AllSuppliers);
  EXPECT_NEAR(Price1(1), 7.02, 1e-9);  // 5.85 x 1.2
  EXPECT_NEAR(Price2(1), 7.0, 1e-9);
  EXPECT_NEAR(Price1(119), 43.8, 1e-9);  // 36.50 x 1.2
  ASSERT_EQ(Setups.Notes.size(), 1u);
  EXPECT_NE(Joined(Setups.Notes[0].Over).find("Raise the prices"), std::string::npos);
}

// Escape in the dialog, or No in box 145, changes no price.
TEST_F(PriceUpdateTest, EscapeOrNoChangesNothing) {
  SetOptions(10, true, true, false);
  Slot(SupplierSlot) = 6;
  PushF(1);
  PushEsc();
  PushF(1);
  PushF(1);
  PushEsc();  // box 145: No
  PushF(10);
  SuppliersEntry();
  EXPECT_FALSE(platform::KeyWaiting());
  ExpectOthersKept({});
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

// --- The discount applied ---

// Chancery's slot cover and trickle vent (items 64 and 63) carry code 2,
// HARDWARE, 20 %; the demo marks every item as having had its discount.
TEST_F(PriceUpdateTest, ADiscountIsTakenOffOnceAndMarked) {
  for (int32_t n : {63, 64}) SetFlagField(Item(n), StockItemRec::DiscountApplied, false);
  SetOptions(0, true, false, false, false);
  int tones = platform::ToneCount();
  ApplyCode(2);
  EXPECT_EQ(platform::ToneCount() - tones, 1);
  EXPECT_NEAR(Price1(64), 0.048, 1e-9);  // 0.06 x 80 / 100
  EXPECT_NEAR(Price1(63), 1.92, 1e-9);    // 2.40 x 0.8
  EXPECT_NEAR(Price2(63), 2.4, 1e-9);    // not following
  EXPECT_TRUE(GetFlagField(Item(64), StockItemRec::DiscountApplied));
  ExpectOthersKept({63, 64});
  EXPECT_TRUE(SetupScreens.SetupsChanged);

  // Applied already: the price stays, the second price follows it.
  SetOptions(0, true, true, false, false);
  ApplyCode(2);
  EXPECT_NEAR(Price1(64), 0.048, 1e-9);
  EXPECT_NEAR(Price2(64), 0.048, 1e-9);
  EXPECT_NEAR(Price2(63), 1.92, 1e-9);
}

// With every code, each item takes its own code's percentage: item 1
// (PROFILE, 35 %) 5.85 x 65 / 100 = 3.8025, item 64 (HARDWARE) 0.048; the
// second price follows on every item, also one with no code.
TEST_F(PriceUpdateTest, WithEveryCodeEachItemTakesItsOwnCodesPercentage) {
  for (int32_t n : {1, 64}) SetFlagField(Item(n), StockItemRec::DiscountApplied, false);
  SetInt16Field(Item(62), StockItemRec::DiscountCode, 0);
  SetPrices(62, 1.9, 4.0);
  SetInt16Field(Item(65), StockItemRec::DiscountCode, 9);  // no such code
  SetFlagField(Item(65), StockItemRec::DiscountApplied, false);
  SetOptions(0, true, true, false, true);
  ApplyCode(4);
  EXPECT_NEAR(Price1(1), 3.8025, 1e-9);
  EXPECT_NEAR(Price2(1), 3.8025, 1e-9);
  EXPECT_NEAR(Price1(64), 0.048, 1e-9);
  EXPECT_NEAR(Price1(62), 1.9, 1e-9);
  EXPECT_NEAR(Price2(62), 1.9, 1e-9);
  EXPECT_NEAR(Price1(65), 0.03, 1e-9);  // a code of no record takes nothing
  EXPECT_FALSE(GetFlagField(Item(65), StockItemRec::DiscountApplied));
  for (int32_t n = 1; n <= SetupTables.StockItemCount; ++n) EXPECT_EQ(Price2(n), Price1(n)) << "item " << n;
}

// A code of 0 % marks its items without changing their prices; a code no
// item carries changes nothing, without a click.
TEST_F(PriceUpdateTest, AZeroCodeMarksItsItemsAndAnUnusedCodeChangesNothing) {
  SetRealField(*TableRecord(SetupTables.DiscountCodes, 3), DiscountCodeRec::DiscountPercent, 0);
  SetOptions(0, true, true, false, false);
  int tones = platform::ToneCount();
  ApplyCode(3);  // GLASS: no item
  EXPECT_EQ(platform::ToneCount(), tones);
  EXPECT_FALSE(SetupScreens.SetupsChanged);
  SetInt16Field(Item(62), StockItemRec::DiscountCode, 3);
  SetFlagField(Item(62), StockItemRec::DiscountApplied, false);
  ApplyCode(3);
  EXPECT_TRUE(GetFlagField(Item(62), StockItemRec::DiscountApplied));
  EXPECT_NEAR(Price1(62), 1.9, 1e-9);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
  ExpectOthersKept({});
}

// DISCOUNT CODE SETUPS takes 0 to 100 percent; above, the store is refused
// at line 2.
TEST_F(PriceUpdateTest, ADiscountAboveAHundredPercentIsRefusedAtItsLine) {
  struct Case {
    const char* Typed;
    bool Stored;
  };
  const Case cases[] = {{"100", true}, {"100.1", false}, {"120", false}, {"0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    SetRealField(*TableRecord(SetupTables.DiscountCodes, 2), DiscountCodeRec::DiscountPercent, 20);
    Slot(DiscountCodeSlot) = 2;
    int beeps = Beeps();
    PushDown();
    PushCtrlY();
    PushText(c.Typed);
    PushF(10);
    if (!c.Stored) {
      PushF(9);
      PushText("y");
    }
    DiscountCodeSetups();
    EXPECT_FALSE(platform::KeyWaiting());
    EXPECT_EQ(Beeps() - beeps, c.Stored ? 0 : 1);
    EXPECT_NEAR(GetRealField(*TableRecord(SetupTables.DiscountCodes, 2), DiscountCodeRec::DiscountPercent),
                c.Stored ? TextToReal(c.Typed) : 20, 1e-9);
  }
}

}  // namespace
}  // namespace kelvor

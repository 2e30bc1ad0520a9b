// SETUPS on the headless screen: its menu tree by user level, the items not
// built yet saying so, and the wait for sole use with another station of a
// multi-user installation signed on or holding the setup lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/multi_user.h"
#include "setupscreens/setups_menu.h"
#include "tests/setupscreens/setups_fixture.h"
#include "tests/support/station_process.h"
#include "ui/pick_list_dialogs.h"

namespace kelvor {
namespace {

using namespace test;

struct SetupsMenuTest : SetupsFixture {};

// What picking item K of menu 209 does: a submenu (shown by its first
// item), a record screen (shown by its first prompt), or nothing (menu 209
// stays).
enum class Outcome { Submenu, Screen, Nothing };
struct ItemCase {
  int Item;
  Outcome AtLevel9;
  const char* Shown;
};
const ItemCase Items[] = {
    {1, Outcome::Submenu, "Finish Setups"},
    {2, Outcome::Screen, "STOCK CODE"},
    {3, Outcome::Screen, "GROUP NAME"},
    {4, Outcome::Submenu, "Glass Type Setups"},
    {5, Outcome::Submenu, "Reinforcing Setups"},
    {6, Outcome::Submenu, "Preparation Times"},
    {7, Outcome::Screen, "OUTER LEAF THICKNESS"},
    {8, Outcome::Submenu, "Optimisation Details"},
    {9, Outcome::Submenu, "Company Details"},
    {10, Outcome::Submenu, "Printer Details"},
};

TEST_F(SetupsMenuTest, Level9OpensEveryItemAndLevel10OnlyTheTenth) {
  for (int16_t level : {9, 10}) {
    for (const ItemCase& c : Items) {
      Outcome outcome = level < 10 || c.Item == 10 ? c.AtLevel9 : Outcome::Nothing;
      SCOPED_TRACE("level " + std::to_string(level) + ", item " + std::to_string(c.Item));
      Users.Level = level;
      Setups.Notes.clear();
      Slot(SetupsMenuSlot) = static_cast<int16_t>(c.Item);
      PushEnter();
      PushNote();
      PushEsc();  // the submenu, the screen, or menu 209 itself
      if (outcome != Outcome::Nothing) PushEsc();
      EnterSetups();
      EXPECT_FALSE(platform::KeyWaiting());
      ASSERT_EQ(Setups.Notes.size(), 1u);
      const SetupsNote& note = Setups.Notes[0];
      std::string shown = Joined(note.Over);
      EXPECT_EQ(note.Depth, outcome == Outcome::Submenu ? 3 : 2);
      if (outcome == Outcome::Nothing) {
        EXPECT_NE(shown.find("Devices and Users"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("not built yet"), std::string::npos) << shown;
      } else {
        EXPECT_NE(shown.find(c.Shown), std::string::npos) << shown;
      }
      EXPECT_EQ(Slot(SetupsMenuSlot), c.Item);
    }
  }
}

// Down the tree: system setups, roof components, and items of it that open
// their screens (each shown by a prompt of its own form); every menu keeps
// its choice.
TEST_F(SetupsMenuTest, EverySubmenuKeepsItsChoice) {
  struct Case {
    std::vector<int> Path;  // the item picked in each menu from 209 down
    std::vector<int> Slots;
    const char* Shown;
  };
  const Case cases[] = {
      {{6, 3, 10}, {SetupsMenuSlot, SystemSetupsSlot, RoofComponentsSlot}, "RANGE 2 TO MM"},
      {{6, 3, 3}, {SetupsMenuSlot, SystemSetupsSlot, RoofComponentsSlot}, "BEAD 1"},
      {{6, 3, 1}, {SetupsMenuSlot, SystemSetupsSlot, RoofComponentsSlot}, "MOST FIXED RAFTERS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    Setups.Notes.clear();
    for (int slot : c.Slots) Slot(slot) = 1;
    for (int item : c.Path) {
      PushDown(item - 1);
      PushEnter();
    }
    PushNote();
    PushF(10);  // the screen
    for (std::size_t i = 0; i < c.Path.size(); ++i) PushEsc();
    EnterSetups();
    ASSERT_EQ(Setups.Notes.size(), 1u);
    EXPECT_EQ(Setups.Notes[0].Depth, static_cast<int>(c.Path.size()) + 1);
    EXPECT_NE(Joined(Setups.Notes[0].Over).find(c.Shown), std::string::npos) << Joined(Setups.Notes[0].Over);
    for (std::size_t i = 0; i < c.Slots.size(); ++i) EXPECT_EQ(Slot(c.Slots[i]), c.Path[i]);
  }
}

// --- The wait for sole use ---

// The other station's commands: sign on and off, take and give back the
// setup lock, and test it.
std::string OtherStation(const std::string& line) {
  bool flag = false;
  if (line == "claim") ClaimStation();
  if (line == "release") ReleaseStation();
  if (line == "lock") {
    TryLockResource(ResourceSetupArea, flag);
    return flag ? "refused" : "locked";
  }
  if (line == "unlock") UnlockResource(ResourceSetupArea);
  if (line == "test") {
    TestResource(ResourceSetupArea, flag);
    return flag ? "busy" : "free";
  }
  return "ok";
}

StationProcess* Other = nullptr;
std::vector<std::string> OtherAnswers;

struct WaitCase {
  const char* Other;    // what the other station does first
  const char* Leave;    // and what ends it
  const char* TestWhileWaiting;  // its test of the setup lock meanwhile
};
const WaitCase WaitCases[] = {
    {"claim", "release", "free"},  // signed on: the lock is free while this one waits
    {"lock", "unlock", "busy"},    // holding the setup lock itself
};

struct SetupsWaitTest : SetupsMenuTest {
  void SetUp() override {
    SetupsMenuTest::SetUp();
    WriteWholeFile(Dir / "KELVOR.MU", "");
    OtherAnswers.clear();
  }
  void TearDown() override {
    Other = nullptr;
    CloseMultiUserFile();
    SetupsMenuTest::TearDown();
  }
  // This station signed on after the other one has started.
  void SignOn() {
    OpenMultiUserFile();
    ClaimStation();
  }
  static bool HoldsSetupLock() { return MultiUserLocks.OwnLocks.count(110 + ResourceSetupArea) > 0; }
  // The other station does what the case begins with; then this one signs on.
  void BeginWait(StationProcess& other, const WaitCase& c);
  // After SETUPS: the lock is free, and both stations leave.
  void EndWait(StationProcess& other) {
    EXPECT_FALSE(HoldsSetupLock());
    EXPECT_EQ(other.Ask("test"), "free");
    Other = nullptr;
    other.End();
    CloseMultiUserFile();
  }
};


void SetupsWaitTest::BeginWait(StationProcess& other, const WaitCase& c) {
  ASSERT_EQ(other.Ready(), "ready multi");
  other.Ask(c.Other);
  Other = &other;
  SignOn();
  Setups.Notes.clear();
  OtherAnswers.clear();
}

TEST_F(SetupsWaitTest, EscapeBehindBox238GivesUpWithoutTheMenuOrTheLock) {
  for (const WaitCase& c : WaitCases) {
    SCOPED_TRACE(c.Other);
    StationProcess other(Dir.Path.string(), OtherStation);
    BeginWait(other, c);
    Setups.OnNote = [] {
      OtherAnswers.push_back(Other->Ask("test"));
      return true;
    };
    PushNote();
    PushEsc();
    EnterSetups();
    ASSERT_EQ(Setups.Notes.size(), 1u);
    std::string box = Joined(Setups.Notes[0].Over);
    EXPECT_NE(box.find("SETUPS opens when this is the only station signed on"), std::string::npos) << box;
    EXPECT_EQ(Setups.Notes[0].Depth, 1);  // no menu of SETUPS ran
    EXPECT_EQ(OtherAnswers, std::vector<std::string>{c.TestWhileWaiting});
    EXPECT_FALSE(HoldsSetupLock());
    other.Ask(c.Leave);
    EndWait(other);
  }
}

// The other station goes while this one waits: the next test, a second
// later, finds this one alone and opens menu 209. Nothing more is typed, so
// the run ends there, showing the menu; the lock is given back on the way
// out. (Headless, nothing left to read ends a run wherever it waits; here
// the wait goes on, as an operator would let it, and only the menu ends.)
void EndOnlyInAMenu() {
  if (Menus.Depth > 1) throw ProgramEnd{3};
}

TEST_F(SetupsWaitTest, WhenTheOtherStationGoesTheMenuOpens) {
  auto exhausted = platform::InputExhaustedHook;
  platform::InputExhaustedHook = EndOnlyInAMenu;
  for (const WaitCase& c : WaitCases) {
    SCOPED_TRACE(c.Other);
    StationProcess other(Dir.Path.string(), OtherStation);
    BeginWait(other, c);
    static const WaitCase* current = nullptr;
    current = &c;
    Setups.OnNote = [] {
      OtherAnswers.push_back(Other->Ask("test"));
      OtherAnswers.push_back(Other->Ask(current->Leave));
      return true;
    };
    PushNote();
    bool endedInMenu = false;
    try {
      EnterSetups();
    } catch (const ProgramEnd& end) {
      endedInMenu = end.Status == 3;
    }
    EXPECT_TRUE(endedInMenu);
    std::string shown = Joined(WindowRows(TopWindow(0)));
    EXPECT_NE(shown.find("Devices and Users"), std::string::npos) << shown;
    CloseMenuList();  // the run ended with the menu up
    EXPECT_EQ(OtherAnswers, (std::vector<std::string>{c.TestWhileWaiting, "ok"}));
    EndWait(other);
  }
  platform::InputExhaustedHook = exhausted;
}

}  // namespace
}  // namespace kelvor

#pragma once
// What the setup-screen tests share: the demo setup loaded on the headless
// screen with the check forms of this folder, components of the common
// pattern over demo tables (the gaskets, the stock prices), a
// hot key that runs a test's screen from inside a menu as a menu item would,
// and a hot key that notes the menu depth with what the screen shows.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "platform/graphics.h"
#include "setupdata/setup_references.h"
#include "setupdata/stock_sections.h"
#include "setupdata/window_components.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "setupscreens/setups_menu.h"
#include "setupscreens/stock_menu.h"
#include "shell/users.h"
#include "tests/ui/setup_screen_fixture.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/resource_file.h"
#include "ui/screen.h"

namespace kelvor::test {

// Shift-F6: runs the test's screen routine (hot keys stay on inside it, as
// inside a menu item).
inline void PushRunScreen() { platform::PushKey(89, 0); }
// Shift-F7: notes the menu depth and what the screen shows.
inline void PushNote() { platform::PushKey(90, 0); }
inline void PushUp(int n = 1) {
  for (int i = 0; i < n; ++i) platform::PushKey(72, 0);
}

inline void PushHome() { platform::PushKey(71, 0); }
inline void PushEnd() { platform::PushKey(79, 0); }
// On a pick field: its list opened, and the item Downs below its first taken.
inline void PushPicked(int downs) {
  PushEnter();
  PushHome();
  PushDown(downs);
  PushEnter();
}

struct SetupsNote {
  int Depth = 0;
  std::vector<std::string> Over;  // the rows of the window opened last
};

struct SetupsShared {
  void (*Screen)() = nullptr;
  std::vector<SetupsNote> Notes;
  bool (*OnNote)() = nullptr;  // also run by the note key, when set
};
inline SetupsShared Setups;

inline bool RunTestScreen() {
  Keyboard.HotKeys.Guard = false;
  if (Setups.Screen) Setups.Screen();
  Keyboard.HotKeys.Guard = true;
  return true;
}

inline bool NoteScreen() {
  SetupsNote note;
  note.Depth = Menus.Depth;
  note.Over = WindowRows(TopWindow(0));
  Setups.Notes.push_back(note);
  if (Setups.OnNote) Setups.OnNote();
  return true;
}

// The ink of each key-bar button F1 to F12 (entry k - 1), as the note key
// counts it when it runs CountKeyBarInk: a key whose label the bar has
// shows ink, one without shows none.
inline std::array<int, 12> KeyBarInk{};
inline bool CountKeyBarInk() {
  std::span<const uint8_t> page = platform::PagePixels(platform::GetActivePage());
  const int width = platform::GetMaxX() + 1;
  const int w = Screen.ButtonWidth;
  const int top = platform::GetMaxY() - 23;
  for (int k = 0; k < 12; ++k) {
    const int left = k * (w + 15) + 15;
    KeyBarInk[static_cast<std::size_t>(k)] = 0;
    for (int y = top + 2; y <= top + 20; ++y)
      for (int x = left + 1; x < left + w; ++x)
        KeyBarInk[static_cast<std::size_t>(k)] += page[static_cast<std::size_t>(y) * width + x] == Screen.Pairs[4].Ink;
  }
  return true;
}

// The gaskets: a key-named list of records grouped by name.
inline const std::array<ScreenLine, 3> GasketLines = {{
    {LineKind::Name},
    {LineKind::Int16, GasketRec::SizeMm, 0, true},
    {LineKind::Links, GasketRec::GasketLinks},
}};
inline SetupComponent GasketComponent() {
  return {.Title = "GASKET SETUPS",
          .GotoTitle = "GASKET GOTO",
          .List = SetupList::Gaskets,
          .Form = 1092,
          .Slot = 34,
          .Lines = GasketLines,
          .Groups = true};
}

// The stock items' first prices.
inline const std::array<ScreenLine, 2> StockPriceLines = {{
    {LineKind::Text, StockItemRec::StockCode, 20},
    {LineKind::Real, StockItemRec::Price1, 0, true},
}};
inline SetupComponent StockPriceComponent() {
  return {.Title = "STOCK PRICES", .List = SetupList::StockItems, .Form = 1093, .Slot = 60, .Lines = StockPriceLines};
}

// The demo setup on the headless screen, the user of level 0, single-user,
// install mode off.
struct SetupsFixture : DemoSetupScreenFixture {
  std::string Original;  // the setup file as loaded
  std::string OriginalUsers;

  std::vector<std::string> ExtraResources() const override {
    return {std::string(KELVOR_SOURCE_DIR) + "/tests/setupscreens/fixtures/setups_checks.txt"};
  }
  void SetUp() override {
    DemoSetupScreenFixture::SetUp();
    InitSetupComponents();
    Setups = SetupsShared{};
    Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 2)] = RunTestScreen;
    Keyboard.HotKeys.Procs[HotKeySlot(CmdShiftF4 + 3)] = NoteScreen;
    Env.InstallerMode = false;
    Env.LowMemoryMode = false;
    Env.DebugBits = 0;
    Original = ReadWholeFile(SetupPath());
    Env.SetupDirectoryConfigured = Env.SetupDirectory;
    UsersInit();
    Users.HashOpsLimit = 1;
    Users.HashMemLimit = 8192;
    AddUser("DEMO", "DEMO", 0);
    AddUser("OFFICE", "OFFICE", 20);
    SaveUsers();
    OriginalUsers = ReadWholeFile(UsersPath());
    Users.Level = 0;
  }
  void TearDown() override {
    Setups = SetupsShared{};
    Env.InstallerMode = false;
    Env.LowMemoryMode = false;
    Env.DebugBits = 0;
    UsersInit();
    Env.SetupDirectoryConfigured.clear();
    DemoSetupScreenFixture::TearDown();
  }

  std::string UsersPath() const { return Env.SetupDirectory + UsersFileName; }
  std::string BackupPath() const { return Env.SetupDirectory + "KVRUTILS.BAK"; }
  // Record 1 of Screen with its name cleared and F10: refused with one
  // beep, its name in Names kept, the screen left without storing.
  static void ExpectEmptyNameRefused(const SetupComponent& screen, const PickList& names);
  // The setup in memory as the save would write it.
  static std::string SetupInMemory() {
    SetupWriter out;
    WriteSetupLines(out);
    return out.Text;
  }
  // Runs Screen on the keys queued, then F10, which must be refused with one
  // beep, and F9 to leave: the setup in memory must be as it was.
  static ::testing::AssertionResult RefusedWithNothingStored(bool (*screen)()) {
    const std::string before = SetupInMemory();
    const int beeps = Beeps();
    PushF(10);
    PushF(9);
    PushEnter();
    screen();
    if (Beeps() - beeps != 1) return ::testing::AssertionFailure() << Beeps() - beeps << " beeps";
    if (SetupInMemory() != before) return ::testing::AssertionFailure() << "the setup changed";
    return ::testing::AssertionSuccess();
  }
};

// Setup-screen slot N (from 1) of the working settings.
inline int16_t& Slot(int n) { return SessionVars.Settings.SetupScreenSlots[static_cast<std::size_t>(n - 1)]; }

// Store run on form Form with its lines holding Lines, for record N of
// Count (a new record's check-only store when CheckOnly), with the screen's
// Context (a setup component's description); the form is freed afterwards.
inline int StoreFilledForm(SetupStoreProc store, int16_t form, const std::vector<std::string>& lines, int16_t count,
                           int16_t n, bool checkOnly, const void* context = nullptr) {
  SetupScreenRec rec;
  rec.Context = const_cast<void*>(context);
  rec.FormLines = std::move(LoadResource(form).FormLines);
  int i = 0;
  for (const std::string& text : lines) GetListNode(rec.FormLines, ++i)->Text = text;
  rec.RecordCount = count;
  rec.CurrentRecord = n;
  rec.CheckOnly = checkOnly;
  int bad = store(rec);
  FreeFormLines(rec.FormLines);
  return bad;
}

// Rows of a screen as one text, a row a line.
inline std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}


// A record's bytes without its lists, to compare with.
inline SetupRecord ImageOf(const SetupRecord& rec) { return {rec.Image, {}}; }

// Clears the current field, types Text and goes on to the next line.
inline void TypeLine(const std::string& text) {
  PushCtrlY();
  PushText(text);
  PushDown();
}

// Leaves a screen without storing: F9 and box 20.
inline void PushAbandon() {
  PushF(9);
  PushText("y");
}

inline void SetupsFixture::ExpectEmptyNameRefused(const SetupComponent& screen, const PickList& names) {
  SCOPED_TRACE(screen.Title);
  const std::string before = PickItemName(names, 1, "");
  ASSERT_FALSE(before.empty());
  int beeps = Beeps();
  TypeLine("");
  PushF(10);
  PushAbandon();
  RunSetupComponent(screen);
  EXPECT_EQ(Beeps() - beeps, 1);
  EXPECT_EQ(PickItemName(names, 1, ""), before);
}

// Picks the first item of the current line's picker (its first line is
// the blank one) and goes on to the next line.
inline void PickFirst() {
  PushEnter();
  PushDown();
  PushEnter();
}

// The rows of the screen that item Item of the roof components menu (under
// SETUPS, system setups) opens, left again with F10; empty when no screen
// was noted.
inline std::string RoofComponentScreen(int item) {
  Setups.Notes.clear();
  Slot(SetupsMenuSlot) = Slot(SystemSetupsSlot) = Slot(RoofComponentsSlot) = 1;
  for (int k : {6, 3, item}) {
    PushDown(k - 1);
    PushEnter();
  }
  PushNote();
  PushF(10);
  for (int i = 0; i < 3; ++i) PushEsc();
  EnterSetups();
  return Setups.Notes.size() == 1 ? Joined(Setups.Notes[0].Over) : std::string();
}

// What the screen shows after F11 and "y" on its current record (the box
// of a refused delete, when the record is in use); the screen is left with
// F10.
inline std::string ShownAfterDelete(const SetupComponent& screen) {
  Setups.Notes.clear();
  PushF(11);
  PushText("y");
  PushNote();
  PushEsc();
  PushF(10);
  RunSetupComponent(screen);
  return Setups.Notes.size() == 1 ? Joined(Setups.Notes[0].Over) : std::string();
}

// Whether Rec differs from Before only in the 16-bit fields at Offsets,
// each of which now names a record.
inline ::testing::AssertionResult OnlyPicked(const SetupRecord& rec, const SetupRecord& was,
                                             const std::vector<int>& offsets) {
  SetupRecord before = ImageOf(was);
  for (int offset : offsets) {
    if (GetInt16Field(rec, offset) == 0) return ::testing::AssertionFailure() << "nothing picked at " << offset;
    SetInt16Field(before, offset, GetInt16Field(rec, offset));
  }
  for (std::size_t k = 0; k < rec.Image.size(); ++k)
    if (rec.Image[k] != before.Image[k]) return ::testing::AssertionFailure() << "byte " << k << " changed";
  return ::testing::AssertionSuccess();
}

}  // namespace kelvor::test

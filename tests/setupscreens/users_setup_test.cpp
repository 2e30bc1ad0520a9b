// USER\PASSWORD SETUPS and CHANGE PASSWORD on the demo setup's users (DEMO
// of level 0, OFFICE of level 20): each bad line refused at its number with
// nothing changed, a new user appended only once its form passes, deletes
// that keep the list and the signed-on position whole, untouched records
// kept byte for byte, and no password kept or recorded in the clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupscreens/setups_menu.h"
#include "setupscreens/users_setup.h"
#include "tests/setupscreens/setups_fixture.h"
#include "ui/resource_file.h"

namespace kelvor {
namespace {

using namespace test;

struct UsersSetupTest : SetupsFixture {
  void SetUp() override {
    SetupsFixture::SetUp();
    Users.Current = 1;
    Slot(UserSlot) = 1;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const UserEntry& u : Users.List) names.push_back(u.Name);
    return names;
  }
  // Item 6 run with the keys queued in a recorded session: the characters
  // that the event file holds for the keys typed.
  std::string RecordedItemSix() {
    std::string rp = Dir / "SESSION.RP";
    EXPECT_EQ(platform::CreateFile(Env.EventFile, rp, 0600), platform::IoOk);
    Env.Recording = true;
    UsersAndPasswords();
    Env.Recording = false;
    platform::CloseFile(Env.EventFile);
    std::string bytes = ReadWholeFile(rp);
    EXPECT_EQ(bytes.size() % RecordedEventSize, 0u);
    std::string chars;
    for (std::size_t i = 0; i + RecordedEventSize <= bytes.size(); i += RecordedEventSize)
      if (bytes[i] == EventKindKey && bytes[i + 7] == CmdChar) chars.push_back(bytes[i + 8]);
    return chars;
  }
  static std::vector<std::string> Records() {
    std::vector<std::string> records;
    for (const UserEntry& u : Users.List) records.push_back(u.Record);
    return records;
  }
};

// The store of a form filled with Lines, on user N; a new user's first
// store is only a check.
int StoreForm(SetupStoreProc store, int16_t form, int n, const std::vector<std::string>& lines, bool checkOnly) {
  return StoreFilledForm(store, form, lines, static_cast<int16_t>(Users.List.size()), static_cast<int16_t>(n),
                         checkOnly);
}

TEST_F(UsersSetupTest, StoreUserRefusesTheFirstBadLineAndChangesNothing) {
  struct Case {
    const char* What;
    int User;  // 3: the new user's place
    std::vector<std::string> Lines;
    int Bad;
  };
  const Case cases[] = {
      {"a name taken by another user", 2, {"DEMO", "20", "", ""}, 1},
      {"taken, in other letters", 2, {"Demo", "20", "", ""}, 1},
      {"a name with _, read back as a blank", 2, {"OFF_ICE", "20", "", ""}, 1},
      {"an empty name", 2, {"  ", "20", "", ""}, 1},
      {"user 1's level changed, even with a password", 1, {"DEMO", "5", "NEWPASS", "NEWPASS"}, 2},
      {"user 1's level emptied", 1, {"DEMO", "", "", ""}, 2},
      {"a level of 0 for another user", 2, {"OFFICE", "0", "ABCD", "ABCD"}, 2},
      {"a level no record can hold", 2, {"OFFICE", "100", "ABCD", "ABCD"}, 2},
      {"a new level without a new password", 2, {"OFFICE", "30", "", ""}, 3},
      {"a password of 3 characters", 2, {"OFFICE", "20", "ABC", "ABC"}, 3},
      {"a repetition that differs", 2, {"OFFICE", "20", "WINDOW1", "WINDOW2"}, 3},
      {"a repetition missing", 2, {"OFFICE", "20", "WINDOW1", ""}, 3},
      {"a new user: a taken name", 3, {"office", "9", "SAW4", "SAW4"}, 1},
      {"a new user: the level line empty", 3, {"FITTER", "", "SAW4", "SAW4"}, 2},
      {"a new user of level 0", 3, {"FITTER", "0", "SAW4", "SAW4"}, 2},
      {"a new user without a password", 3, {"FITTER", "9", "", ""}, 3},
      {"a new user with 3 characters", 3, {"FITTER", "9", "SAW", "SAW"}, 3},
      {"a new user whose repetition differs", 3, {"FITTER", "9", "SAW4", "SAW5"}, 3},
  };
  const std::vector<std::string> names = Names(), records = Records();
  for (const Case& c : cases) {
    EXPECT_EQ(StoreForm(StoreUser, UserForm, c.User, c.Lines, c.User == 3), c.Bad) << c.What;
    EXPECT_EQ(Names(), names) << c.What;
    EXPECT_EQ(Records(), records) << c.What;
  }
}

// Raising OFFICE from 20 to 30 with a new password: the record holds 30 and
// the new password; the old one no longer matches.
TEST_F(UsersSetupTest, ANewLevelComesWithANewPassword) {
  EXPECT_EQ(StoreForm(StoreUser, UserForm, 2, {"OFFICE", "30", "window1", "window1"}, false), 0);
  const std::string& record = Users.List[1].Record;
  EXPECT_EQ(record.rfind("30$argon2id$", 0), 0u) << record;
  EXPECT_EQ(FindUserLevel(record), 30);
  EXPECT_TRUE(PasswordMatches(record, "WINDOW1"));
  EXPECT_FALSE(PasswordMatches(record, "OFFICE"));
  EXPECT_EQ(Users.Level, 0);  // the level in use holds until the next login
}

// F8, then a form without a password: refused at line 3, and no user is
// added. The password typed then, the user is appended at level 9, and
// the screen's slot follows him.
TEST_F(UsersSetupTest, ANewUserIsAppendedOnlyWithAPassword) {
  int beeps = Beeps();
  PushF(8);
  PushNote();  // the new form: every line empty, not DEMO's name and level
  PushText("FITTER");
  PushDown();
  PushText("9");
  PushF(10);  // refused at line 3, where the cursor now is
  PushText("SAW4");
  PushDown();
  PushText("saw4");
  PushF(10);
  UserPasswordSetup();
  EXPECT_EQ(Beeps() - beeps, 1);
  ASSERT_EQ(Setups.Notes.size(), 1u);
  const std::vector<std::string>& form = Setups.Notes[0].Over;
  ASSERT_GE(form.size(), 2u);
  EXPECT_EQ(form[0].find("DEMO"), std::string::npos) << form[0];
  EXPECT_EQ(TrimTrailing(form[1]), TrimTrailing(" LEVEL (0 TO 99)")) << form[1];
  ASSERT_EQ(Names(), (std::vector<std::string>{"DEMO", "OFFICE", "FITTER"}));
  const std::string& record = Users.List[2].Record;
  EXPECT_EQ(FindUserLevel(record), 9);
  EXPECT_TRUE(PasswordMatches(record, "SAW4"));
  EXPECT_EQ(Slot(UserSlot), 3);
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// A new user left with F9 before his first store leaves no trace.
TEST_F(UsersSetupTest, ANewUserLeftWithF9IsNotAdded) {
  PushF(8);
  PushText("FITTER");
  PushF(9);
  PushText("y");
  UserPasswordSetup();
  EXPECT_EQ(Names(), (std::vector<std::string>{"DEMO", "OFFICE"}));
  EXPECT_EQ(Slot(UserSlot), 1);  // not copied back after F9
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

// Visiting and leaving rewrites no record: the hashes are salted, so a
// record made again would differ.
TEST_F(UsersSetupTest, UntouchedRecordsStayByteForByte) {
  const std::vector<std::string> records = Records();
  PushF(6);
  PushF(4);
  PushF(6);
  PushF(10);
  UserPasswordSetup();
  EXPECT_EQ(Records(), records);
  EXPECT_EQ(Slot(UserSlot), 2);
  EXPECT_FALSE(SetupScreens.SetupsChanged);
}

// FITTER is signed on, third in the list. Deleting OFFICE moves his
// position with him; user 1 and the signed-on user are not deleted.
TEST_F(UsersSetupTest, DeletesKeepUserOneTheSignedOnUserAndHisPosition) {
  AddUser("FITTER", "SAW4", 30);
  Users.Current = 3;
  struct Case {
    const char* What;
    int16_t At;
    std::vector<std::string> Left;
    int32_t Current;
    int Beeps;
  };
  const Case cases[] = {
      {"user 1", 1, {"DEMO", "OFFICE", "FITTER"}, 3, 1},
      {"a user before the signed-on one", 2, {"DEMO", "FITTER"}, 2, 0},
      {"the signed-on user", 2, {"DEMO", "FITTER"}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::vector<std::string> records = Records();
    Slot(UserSlot) = c.At;
    int beeps = Beeps();
    PushF(11);
    PushText("y");  // box 86: delete this record?
    PushF(10);
    UserPasswordSetup();
    EXPECT_EQ(Names(), c.Left);
    EXPECT_EQ(Users.Current, c.Current);
    EXPECT_EQ(Users.List[static_cast<std::size_t>(Users.Current - 1)].Name, "FITTER");
    EXPECT_EQ(Beeps() - beeps, c.Beeps);
    if (c.Beeps) {
      EXPECT_EQ(Records(), records);
    }
  }
}

// The deletes dropped on leaving SETUPS: the users are read back from their
// file, and the signed-on position is his place in it again.
TEST_F(UsersSetupTest, DroppedChangesReadTheUsersBackWithTheSignedOnPosition) {
  AddUser("FITTER", "SAW4", 30);
  SaveUsers();
  Users.Current = 3;
  const std::string file = ReadWholeFile(UsersPath());
  Slot(SetupsMenuSlot) = 10;
  Slot(DeviceAndUserSlot) = 6;
  Slot(UserSlot) = 2;
  PushEnter();  // menu 209, item 10: menu 677
  PushEnter();  // item 6: USER\PASSWORD SETUPS
  PushF(11);
  PushText("y");  // box 86: delete OFFICE
  PushF(10);
  PushEsc();
  PushEsc();
  PushText("n");  // box 131: drop the changes
  EnterSetups();
  EXPECT_EQ(ReadWholeFile(UsersPath()), file);
  EXPECT_EQ(Names(), (std::vector<std::string>{"DEMO", "OFFICE", "FITTER"}));
  EXPECT_EQ(Users.Current, 3);
}

TEST_F(UsersSetupTest, StoreOwnPasswordRefusesTheFirstBadLine) {
  Users.Current = 2;
  Users.Level = 20;
  struct Case {
    const char* What;
    std::vector<std::string> Lines;
    int Bad;
  };
  const Case cases[] = {
      {"every line empty changes nothing", {"", "", ""}, 0},
      {"a wrong old password", {"WRONG", "GLASS22", "GLASS22"}, 1},
      {"no old password", {"", "GLASS22", "GLASS22"}, 1},
      {"a new password of 3 characters", {"OFFICE", "GLA", "GLA"}, 2},
      {"no new password", {"OFFICE", "", ""}, 2},
      {"a repetition that differs", {"office", "GLASS22", "GLASS23"}, 3},
  };
  const std::vector<std::string> records = Records();
  for (const Case& c : cases) {
    EXPECT_EQ(StoreForm(StoreOwnPassword, ChangePasswordForm, 1, c.Lines, false), c.Bad) << c.What;
    EXPECT_EQ(Records(), records) << c.What;
  }
}

// CHANGE PASSWORD, reached as item 6 by a user of level 20, recorded: the
// new password holds at OFFICE's level, and the event file holds a
// placeholder for every character typed.
TEST_F(UsersSetupTest, ChangePasswordIsStoredAndNeverRecorded) {
  Users.Current = 2;
  Users.Level = 20;
  PushText("office");
  PushDown();
  PushText("GLASS22");
  PushDown();
  PushText("GLASS22");
  PushF(10);
  EXPECT_EQ(RecordedItemSix(), std::string(6 + 7 + 7, PasswordPlaceholder));
  const std::string& record = Users.List[1].Record;
  EXPECT_EQ(FindUserLevel(record), 20);
  EXPECT_TRUE(PasswordMatches(record, "GLASS22"));
  EXPECT_TRUE(SetupScreens.SetupsChanged);
}

// A new user's password set in a recorded session: his name is in the
// file as typed, his password nowhere.
TEST_F(UsersSetupTest, ANewUsersPasswordIsNotRecorded) {
  PushF(8);
  PushText("FITTER");
  PushDown();
  PushText("9");
  PushDown();
  PushText("QXJZ");
  PushDown();
  PushText("QXJZ");
  PushF(10);
  EXPECT_EQ(RecordedItemSix(), "FITTER9********");
  ASSERT_EQ(Users.List.size(), 3u);
  EXPECT_TRUE(PasswordMatches(Users.List[2].Record, "QXJZ"));
}

}  // namespace
}  // namespace kelvor

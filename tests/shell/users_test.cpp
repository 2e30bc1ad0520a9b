#include "shell/users.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/form_lines.h"
#include "platform/dos_files.h"
#include "platform/input.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs.h"
#include "ui/input_forms.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/resource_file.h"
#include "ui/screen.h"
#include "ui/text_windows.h"

namespace kelvor {
namespace {

void PushText(const std::string& s) {
  for (char c : s) platform::PushKey(0, static_cast<uint8_t>(c));
}
void PushEnter() { platform::PushKey(28, 13); }
void PushEsc() { platform::PushKey(1, 27); }

// One go at the login form: the name (typed over the fresh field) and the
// password, each ended by Enter.
void PushAttempt(const std::string& name, const std::string& password) {
  PushText(name);
  PushEnter();
  PushText(password);
  PushEnter();
}

// A 12-character record of the older scramble, as the user setup screens
// used to store it.
std::string ScrambledRecord(const std::string& password, int16_t level) {
  std::string p = password;
  p.insert(0, PasswordWidth - p.size(), ' ');
  return ScramblePassword(p + LevelDigits(level));
}

struct UsersTest : ::testing::Test {
  test::HeadlessEgaEnv Ega;
  test::TempDir Dir;

  void SetUp() override {
    test::StartUnitsOnHeadlessScreen(Dir.Dir());
    Env.SetupDirectoryConfigured = Env.SetupDirectory = Dir.Dir();
    InitInputForms();
    InitDialogUnit();
    InitMenuUnit();
    UsersInit();
    // The least cost libsodium allows keeps the tests fast under the
    // sanitizer; the program uses the interactive limits.
    Users.HashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    Users.HashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    ASSERT_TRUE(test::CompileAndOpenResources(Dir, {"shell.txt"}));
  }
  void TearDown() override {
    InitDialogUnit();
    CloseResourceFile();
    ClearSavedStrips();
    FreeIconCache();
  }

  std::string UsersFile() { return test::ReadWholeFile(Dir / UsersFileName); }

  // The users file with DEMO (level 0) and OFFICE (level 20), as the
  // installer writes it.
  void WriteDemoUsers() {
    Users.List.clear();
    AddUser("DEMO", "DEMO", 0);
    AddUser("OFFICE", "OFFICE", 20);
    SaveUsers();
    Users.List.clear();
  }
};

TEST_F(UsersTest, LoginCountsWrongPasswordsAndAcceptsTheRightOne) {
  struct Case {
    const char* What;
    std::vector<std::pair<std::string, std::string>> Attempts;
    bool LoggedIn;
    int32_t User;
    int16_t Level;
  };
  const Case cases[] = {
      {"right at once", {{"OFFICE", "OFFICE"}}, true, 2, 20},
      {"two wrong, then right", {{"OFFICE", "X"}, {"OFFICE", "OFFICES"}, {"OFFICE", "OFFICE"}}, true, 2, 20},
      {"lower-case name and password", {{"demo", "demo"}}, true, 1, 0},
      {"three wrong with the right name", {{"DEMO", "X"}, {"DEMO", "Y"}, {"DEMO", "OFFICE"}}, false, 0, 0},
      // An unknown name counts no attempt: two wrong and the right one still
      // log in after it.
      {"unknown name first",
       {{"NOBODY", "DEMO"}, {"DEMO", "A"}, {"DEMO", "B"}, {"DEMO", "DEMO"}},
       true,
       1,
       0},
      // Another user's password is wrong for this one.
      {"password of another user", {{"DEMO", "OFFICE"}, {"OFFICE", "DEMO"}, {"DEMO", "OFFICE"}}, false, 0, 0},
  };
  WriteDemoUsers();
  for (const Case& c : cases) {
    Users.Level = 55;  // what a previous login left
    for (const auto& [name, password] : c.Attempts) PushAttempt(name, password);
    EXPECT_EQ(Login(true), c.LoggedIn) << c.What;
    EXPECT_EQ(Users.Current, c.User) << c.What;
    EXPECT_EQ(Users.Level, c.LoggedIn ? c.Level : 55) << c.What;
    EXPECT_EQ(Users.Failed, !c.LoggedIn) << c.What;
    EXPECT_FALSE(InputWaiting()) << c.What;  // the login took every key
  }
}

TEST_F(UsersTest, EscapeEndsTheLoginWithoutUserAndALaterLoginUsesTheListInMemory) {
  WriteDemoUsers();
  PushText("DEMO");
  PushEsc();
  EXPECT_FALSE(Login(true));
  EXPECT_FALSE(Users.Failed);
  EXPECT_EQ(Users.Current, 0);

  // A change of user logs in against the list in memory, not the file.
  platform::EraseFile(Dir / UsersFileName);
  PushAttempt("OFFICE", "office");
  EXPECT_TRUE(Login(false));
  EXPECT_EQ(Users.Level, 20);
}

TEST_F(UsersTest, TheDialogStartsWithTodaysDateAndAnEmptyName) {
  Dialogs.TextLines = std::move(LoadResource(48).DisplayLines);
  Dialogs.FormLines = std::move(LoadResource(120).FormLines);
  Dialogs.FormLines.Nodes.front().Text = "LEFT OVER";
  LoginInit();
  EXPECT_EQ(Dialogs.TextLines.Nodes.front().Text.str(), "\x03" + TodayText());
  EXPECT_EQ(FormLineText(Dialogs.FormLines, 1, "?"), "");
  EXPECT_EQ(Dialogs.FormLines.Nodes.back().Kind, 'H');  // the password is never shown or recorded
  InitDialogUnit();
}

TEST_F(UsersTest, RecordingTheLoginKeepsPlaceholdersForThePassword) {
  WriteDemoUsers();
  std::string rp = Dir / "LOGIN.RP";
  ASSERT_EQ(platform::CreateFile(Env.EventFile, rp, 0600), platform::IoOk);
  Env.Recording = true;
  PushAttempt("DEMO", "QZQZ");
  PushAttempt("DEMO", "demo");
  bool loggedIn = Login(true);
  Env.Recording = false;
  platform::CloseFile(Env.EventFile);
  EXPECT_TRUE(loggedIn);
  std::string bytes = test::ReadWholeFile(rp);
  ASSERT_EQ(bytes.size() % RecordedEventSize, 0u);
  std::string chars;
  for (std::size_t i = 0; i < bytes.size(); i += RecordedEventSize)
    if (bytes[i] == EventKindKey && bytes[i + 7] == CmdChar) chars.push_back(bytes[i + 8]);
  EXPECT_EQ(chars, "DEMO****DEMO****");
}

TEST_F(UsersTest, TheFileHoldsLevelsInClearAndNoPassword) {
  WriteDemoUsers();
  std::string file = UsersFile();
  // Each name once, on its own line; the passwords nowhere else.
  for (const char* name : {"DEMO", "OFFICE"}) {
    std::size_t at = file.find(name);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(file.find(name, at + 1), std::string::npos) << name;
  }
  LoadUsers();
  ASSERT_EQ(Users.List.size(), 2u);
  EXPECT_EQ(Users.List[0].Name, "DEMO");
  EXPECT_EQ(Users.List[1].Name, "OFFICE");
  EXPECT_EQ(Users.List[1].Record.rfind("20$argon2id$", 0), 0u) << Users.List[1].Record;
  EXPECT_EQ(file, "DEMO\r\n" + Users.List[0].Record + "\r\nOFFICE\r\n" + Users.List[1].Record + "\r\n\r\n");
  EXPECT_EQ(FindUserLevel(Users.List[1].Record), 20);
  EXPECT_FALSE(platform::FileExists(Dir / "KVRPASS.$$$"));  // written aside and renamed over

  // Two hashes of one password differ (salted), and both match it.
  std::string a = MakeUserRecord("SAME", 5), b = MakeUserRecord("same", 5);
  EXPECT_NE(a, b);
  EXPECT_TRUE(PasswordMatches(a, "same"));
  EXPECT_TRUE(PasswordMatches(b, "SAME"));
  EXPECT_FALSE(PasswordMatches(a, "SAME "));

  // A level raised by editing the file no longer logs in: the level is part
  // of what was hashed.
  Users.List[1].Record.replace(0, 2, "0");
  SaveUsers();
  PushAttempt("OFFICE", "OFFICE");
  PushAttempt("OFFICE", "OFFICE");
  PushAttempt("OFFICE", "OFFICE");
  EXPECT_FALSE(Login(true));
}

TEST_F(UsersTest, AScrambledRecordHoldingAnUnderscoreSurvivesASaveAndLogsInOnceAsAHash) {
  // A password and level whose older record holds "_".
  std::string password, record;
  int16_t level = 0;
  for (int i = 0; i < 1000 && record.find('_') == std::string::npos; ++i) {
    password = "PW" + std::to_string(i);
    level = static_cast<int16_t>(i % 100);
    record = ScrambledRecord(password, level);
  }
  ASSERT_NE(record.find('_'), std::string::npos);
  test::WriteWholeFile(Dir / UsersFileName, "J_SMITH\r\n" + record + "\r\n\r\n");
  LoadUsers();
  SaveUsers();
  LoadUsers();
  ASSERT_EQ(Users.List.size(), 1u);
  EXPECT_EQ(Users.List[0].Name, "J SMITH");
  EXPECT_EQ(Users.List[0].Record, record);
  EXPECT_EQ(FindUserLevel(record), level);
  EXPECT_EQ(UsersFile(), "J_SMITH\r\n" + record + "\r\n\r\n");

  PushAttempt("j smith", "wrong");
  PushAttempt("j smith", password);
  EXPECT_TRUE(Login(false));
  EXPECT_EQ(Users.Level, level);
  std::string file = UsersFile();
  EXPECT_EQ(file.find(record), std::string::npos);
  EXPECT_EQ(file.find(password), std::string::npos);
  EXPECT_EQ(file.rfind("J_SMITH\r\n" + std::to_string(level) + "$argon2id$", 0), 0u) << file;

  // The rewritten record logs in from the file.
  PushAttempt("J SMITH", password);
  EXPECT_TRUE(Login(true));
  EXPECT_EQ(Users.Level, level);
  EXPECT_EQ(UsersFile(), file);  // a hashed record is not rewritten again
}

TEST_F(UsersTest, TheOlderScrambleAndItsLevelDigits) {
  EXPECT_EQ(LevelDigits(0), "0");
  EXPECT_EQ(LevelDigits(5), "5");
  EXPECT_EQ(LevelDigits(23), "32");
  // The scramble of a text's tail is the tail of its scramble, so the level
  // can be read back without the password.
  std::string s = "  SECRET32";
  std::string scrambled = ScramblePassword(s);
  ASSERT_EQ(scrambled.size(), s.size());
  EXPECT_EQ(scrambled.substr(6), ScramblePassword("ET32"));
  for (char c : scrambled) EXPECT_GT(static_cast<unsigned char>(c), ' ');
  struct Case {
    const char* Password;
    int16_t Level;
    std::size_t Length;
  };
  for (const Case& c : {Case{"A", 0, 11}, Case{"FRED", 5, 11}, Case{"TENLETTERS", 23, 12}, Case{"X", 99, 12}}) {
    std::string r = ScrambledRecord(c.Password, c.Level);
    EXPECT_EQ(r.size(), c.Length);
    EXPECT_EQ(r.substr(PasswordWidth), ScramblePassword(LevelDigits(c.Level)));
    EXPECT_EQ(FindUserLevel(r), c.Level) << c.Password;
    EXPECT_TRUE(PasswordMatches(r, c.Password));
    EXPECT_FALSE(PasswordMatches(r, std::string(c.Password) + "X"));
  }
  // A password longer than the width is used as typed and never matches a
  // 12-character record.
  EXPECT_FALSE(PasswordMatches(ScrambledRecord("TENLETTERS", 23), "TENLETTERS1"));
}

TEST_F(UsersTest, BrokenRecordsAndAMissingFileAreFatal) {
  for (const std::string& stored : {std::string("?"), std::string("ABCDEFGHIJKL"), std::string("123$argon2id$x")}) {
    EXPECT_THROW(FindUserLevel(stored), FatalExit) << stored;
    EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Password Encoding fault");
  }
  // Passwords never match a record that is no hash.
  EXPECT_FALSE(PasswordMatches("5$notahash", "X"));
  EXPECT_THROW(LoadUsers(), FatalExit);
  EXPECT_EQ(ErrorLog.LastErrorList.Nodes.front().Text.value_or(""), "Error opening " + Dir / UsersFileName);
}

TEST(UsersInstaller, WritesTheDemoOfficeAndEstimatorUsers) {
  test::TempDir top;
  std::string command = std::string(KELVOR_BINARY_DIR) + "/tools/kelvor-install '" + top.Path.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  UsersInit();
  Env.SetupDirectoryConfigured = Env.SetupDirectory = top.Dir() + "setup/";
  LoadUsers();
  ASSERT_EQ(Users.List.size(), 3u);
  EXPECT_EQ(Users.List[0].Name, "DEMO");
  EXPECT_EQ(Users.List[1].Name, "OFFICE");
  EXPECT_EQ(Users.List[2].Name, "ESTIMATOR");
  EXPECT_EQ(FindUserLevel(Users.List[0].Record), 0);
  EXPECT_EQ(FindUserLevel(Users.List[1].Record), 20);
  EXPECT_EQ(FindUserLevel(Users.List[2].Record), 30);
  EXPECT_TRUE(PasswordMatches(Users.List[2].Record, "ESTIMATE"));
  EXPECT_TRUE(PasswordMatches(Users.List[0].Record, "demo"));
  EXPECT_TRUE(PasswordMatches(Users.List[1].Record, "OFFICE"));
  EXPECT_FALSE(PasswordMatches(Users.List[1].Record, "DEMO"));
  // The installer's hashes carry the program's cost.
  EXPECT_EQ(crypto_pwhash_str_needs_rehash(Users.List[0].Record.substr(1).c_str(), DefaultHashOpsLimit,
                                           DefaultHashMemLimit),
            0);
}

}  // namespace
}  // namespace kelvor

// The devices and users of SETUPS in the real program on a fresh demo
// installation: DEMO gives OFFICE a new level and password, OFFICE logs in
// with it and changes his password, DEMO moves the printer to COM2; the
// users file and the setup file are read back after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/setups_keys.h"
#include "tests/setupdata/setup_test_support.h"
#include "tests/support/installed_program.h"

namespace kelvor {
namespace {

using namespace test;

std::string Login(const std::string& name, const std::string& password) {
  return "wait 0.3\n" + LoginAs(name, password);
}
// Item 10 of menu 209 and its menu 677 from the item the working settings
// remember.
const std::string DevicesAndUsersKeys = "key End\nkey Enter\n";
// Out of menu 677 and 209, keeping the changes, and out of the program.
const std::string KeepAndLeaveKeys = "key Esc\nkey Esc\ntype \"y\"\n" + LeaveKeys;

struct DevicesUsersRunTest : InstalledProgramTest {
  std::vector<std::string> UsersLines() { return SplitLines(ReadWholeFile(Top / "setup/KVRPASS.DFT")); }
  std::string DataLog() { return ReadWholeFile(Top / "data/ERROR.LOG"); }
  // Whether the hash of a record (after its level's digits) is argon2id's
  // for Text, by a reader that is not ours.
  static bool Verifies(const std::string& record, std::size_t digits, const std::string& text) {
    std::string script =
        "import argon2, sys\ntry:\n  argon2.PasswordHasher().verify(sys.argv[1], sys.argv[2])\n"
        "except argon2.exceptions.VerifyMismatchError:\n  sys.exit(1)\n";
    return RunProgram("/usr/bin/python3", {"-c", script, record.substr(digits), text}, "/", {}).Status == 0;
  }
  void RunScript(const std::string& name, const std::string& script) {
    MakeEventFile(name, script);
    ProgramRun run = Run({"/P", name});
    EXPECT_EQ(run.Status, 0) << name << ": " << run.Output;
    EXPECT_EQ(DataLog(), "") << name;
  }
};

TEST_F(DevicesUsersRunTest, ANewLevelAndPasswordsAreSavedHashedAndTheDeviceBlockChangesItsLinesOnly) {
  const std::vector<std::string> users = UsersLines();
  ASSERT_GE(users.size(), 4u);
  ASSERT_EQ(users[2], "OFFICE");
  const std::vector<std::string> setup = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));

  // DEMO: OFFICE (the second user) to level 25 with the password WINDOW1.
  RunScript("RAISE", Login("DEMO", "DEMO") + SetupsKeys + DevicesAndUsersKeys + "key End\nkey Enter\n" +
                         "key F6\nkey Down\nkey Ctrl-Y\ntype \"25\"\nkey Down\ntype \"WINDOW1\"\nkey Down\n" +
                         "type \"WINDOW1\"\nkey F10\n" + KeepAndLeaveKeys);
  std::vector<std::string> after = UsersLines();
  ASSERT_EQ(after.size(), users.size());
  EXPECT_EQ(after[0], users[0]);
  EXPECT_EQ(after[1], users[1]);
  EXPECT_EQ(after[2], "OFFICE");
  EXPECT_EQ(after[3].rfind("25$argon2id$", 0), 0u) << after[3];
  // Padded on the left to 10, then the level's digits least significant
  // first: 25 gives "52".
  EXPECT_TRUE(Verifies(after[3], 2, "   WINDOW152"));
  EXPECT_FALSE(Verifies(after[3], 2, "    OFFICE02"));

  // OFFICE, of level 25 now: item 1 of menu 209 does nothing; item 6 of
  // menu 677 is his CHANGE PASSWORD.
  RunScript("CHANGE", Login("OFFICE", "WINDOW1") + SetupsKeys + "key Home\nkey Enter\n" + DevicesAndUsersKeys +
                          "key Enter\ntype \"WINDOW1\"\nkey Down\ntype \"GLASS22\"\nkey Down\ntype \"GLASS22\"\n" +
                          "key F10\n" + KeepAndLeaveKeys);
  after = UsersLines();
  EXPECT_EQ(after[0], users[0]);
  EXPECT_EQ(after[3].rfind("25$argon2id$", 0), 0u) << after[3];
  EXPECT_TRUE(Verifies(after[3], 2, "   GLASS2252"));
  EXPECT_FALSE(Verifies(after[3], 2, "   WINDOW152"));

  // DEMO: the printer to COM2 at 9600 baud, no parity, one stop bit, eight
  // data bits, each from its list.
  RunScript("PRINTER", Login("DEMO", "DEMO") + SetupsKeys + "key Enter\nkey Home\nkey Enter\n" +
                           "key Down\nkey Enter\n" + Downs(3) + "key Enter\n" +  // LPT1 to COM2
                           "key Enter\nkey Down\nkey Enter\n" +                  // 9600
                           "key Enter\nkey Down\nkey Enter\n" +                  // NONE
                           "key Enter\nkey Enter\n" +                            // 1, as it was
                           "key Enter\nkey Enter\n" +                            // 8, as it was
                           "key F10\n" + KeepAndLeaveKeys);
  const std::vector<std::string> saved = SplitLines(ReadWholeFile(Top / "setup/KVRUTILS.DFT"));
  ASSERT_EQ(saved.size(), setup.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < saved.size(); ++i)
    if (saved[i] != setup[i]) changed.push_back(setup[i] + " -> " + saved[i]);
  EXPECT_EQ(changed, (std::vector<std::string>{"LPT1 _ _ _ _ -> COM2 _ _ _ _",
                                               "         1     0     0     1     2 -> "
                                               "         1     1     1     1     2"}));
}

}  // namespace
}  // namespace kelvor

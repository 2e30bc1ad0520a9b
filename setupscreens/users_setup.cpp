/*
 * Edits the program's users: level 0 gets a record screen over the whole list, and any other level
 * a form that changes only its own password. Both screens work straight on Users.List, where user
 * n is entry n - 1, and Users.Current is the number of the user logged in. A user's record is made
 * from password and level together, so neither can be replaced without the password being typed. A
 * store returns 0, or the number of the form line it refuses.
 */
#include "setupscreens/users_setup.h"

#include <string>

#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "shell/session_vars.h"
#include "shell/users.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace kelvor {

namespace {

// Function key commands are consecutive, so F9 is eight after F1.
constexpr uint8_t KeyF9 = CmdF1 + 8;

int32_t UserCount() { return static_cast<int32_t>(Users.List.size()); }

// The form's password lines are taken as typed, as the login takes them.
std::string PasswordLine(const SetupScreenRec& rec, int n) { return FormLineText(rec.FormLines, n, ""); }

// A password that a record may be made from: 4 to 10 characters.
bool PasswordLengthFits(const std::string& password) {
  return password.size() >= LeastPasswordLength && password.size() <= PasswordWidth;
}

// Passwords are compared in upper case, as the login compares them.
bool SamePassword(const std::string& a, const std::string& b) { return UpperStr(a) == UpperStr(b); }

// Returned by reference, so the same call reads the remembered record and sets it.
int16_t& UserScreenSlot() { return SessionVars.Settings.SetupScreenSlots[UserSlot - 1]; }

std::string UserGotoLine(int32_t n) { return Users.List[static_cast<std::size_t>(n - 1)].Name; }

}  // namespace

bool UsersAndPasswords() {
  if (Users.Level == 0) {
    UserPasswordSetup();
  } else {
    ChangePasswordSetup();
  }
  return false;
}

void UserPasswordSetup() {
  KeyHandlerTable keys;
  FieldPickerTable pickers;
  InitScreenOps(keys, pickers);
  // These replace entries of the table that InitScreenOps has just set up, so they must come after
  // it.
  keys[1] = UserGoto;
  keys[7] = NewUser;
  keys[10] = DeleteUser;

  SetupScreenRec rec;
  rec.FormResource = UserForm;
  rec.KeyBarResource = RecordKeyBarInstall;
  rec.CheckComplete = true;
  rec.NewRecordBlank = true;
  rec.RecordCount = static_cast<int16_t>(UserCount());
  rec.CurrentRecord = UserScreenSlot();
  OpenSetupScreen("USER\\PASSWORD SETUPS", rec);
  RunSetupScreen(rec, keys, pickers, false, LoadUser, StoreUser);
  // Leaving with F9 keeps the record remembered from before the screen was opened.
  if (rec.LeavingCommand != KeyF9) UserScreenSlot() = rec.CurrentRecord;
  SetMouseShape(MouseArrow);
  CloseSetupScreen(rec);
}

int16_t UserGoto(SetupScreenRec& rec) { return GotoOverLines(rec, "USER GOTO", UserCount(), UserGotoLine); }

int16_t NewUser(SetupScreenRec&) {
  // The empty Record marks the entry as not stored yet: LoadUser shows no level for it and
  // StoreUser demands a password.
  Users.List.push_back(UserEntry{});
  return 0;
}

int16_t DeleteUser(SetupScreenRec& rec) {
  int32_t n = rec.CurrentRecord;
  // The first user and the one logged in cannot be deleted; the result 1 says nothing was removed.
  if (n <= 1 || n > UserCount() || n == Users.Current) {
    ErrorBeep();
    return 1;
  }
  Users.List.erase(Users.List.begin() + (n - 1));
  // Later users move down one: with user 5 logged in, deleting user 3 makes that user number 4.
  if (Users.Current > n) --Users.Current;
  return 0;
}

void LoadUser(SetupScreenRec& rec) {
  int32_t n = rec.CurrentRecord;
  bool shown = n >= 1 && n <= UserCount();
  const UserEntry* user = shown ? &Users.List[static_cast<std::size_t>(n - 1)] : nullptr;
  SetLine(rec, 1, user ? user->Name : "");
  SetLine(rec, 2, user && !user->Record.empty() ? std::to_string(FindUserLevel(user->Record)) : "");
  // Passwords are never shown, so a blank line at the store means the password was not retyped.
  SetLine(rec, 3, "");
  SetLine(rec, 4, "");
}

int StoreUser(SetupScreenRec& rec) {
  int32_t n = rec.CurrentRecord;
  UserEntry* user = n >= 1 && n <= UserCount() ? &Users.List[static_cast<std::size_t>(n - 1)] : nullptr;
  // A user not stored yet: the new record's check, or the new entry.
  bool fresh = rec.CheckOnly || !user || user->Record.empty();

  std::string name = TrimBoth(LineText(rec, 1));
  if (name.empty() || name.find('_') != std::string::npos) return 1;
  int32_t holder = FindUser(name);
  // A user may keep the name they hold: a name held by user 3 passes when storing 3 and is refused
  // when storing 4.
  if (holder != 0 && holder != n) return 1;

  std::string password = PasswordLine(rec, 3);
  int32_t typed = LineText(rec, 2).empty() ? -1 : LineLong(rec, 2);
  // The fresh test covers a null user, so the record is read only when there is one.
  int16_t level = fresh ? -1 : FindUserLevel(user->Record);
  if (fresh || typed != level) {
    // The first user's level is fixed once stored. If it is 0, leaving 0 on the line passes
    // because nothing changed, while typing 3 is refused.
    if ((!fresh && n == 1) || typed < 1 || typed > HighestUserLevel) return 2;
    if (password.empty()) return 3;
    level = static_cast<int16_t>(typed);
  }

  // Two blank lines match, which lets a stored user be renamed without retyping the password.
  if (!SamePassword(password, PasswordLine(rec, 4))) return 3;
  if (!password.empty() && !PasswordLengthFits(password)) return 3;
  if (password.empty() && fresh) return 3;
  // A check ends here, before anything is changed.
  if (rec.CheckOnly) return 0;
  if (!user) return 1;

  user->Name = name;
  if (!password.empty()) user->Record = MakeUserRecord(password, level);
  SetLine(rec, 3, "");
  SetLine(rec, 4, "");
  return 0;
}

void ChangePasswordSetup() {
  RunSettingsScreen("CHANGE PASSWORD", ChangePasswordForm, false, ClearPasswordFields, StoreOwnPassword);
}

void ClearPasswordFields(SetupScreenRec& rec) {
  // Serves as the screen's load, and runs again after a successful change so no password stays on
  // the form.
  for (FormLine& line : rec.FormLines.Nodes) line.Text = std::string();
}

int StoreOwnPassword(SetupScreenRec& rec) {
  std::string old = PasswordLine(rec, 1), password = PasswordLine(rec, 2), again = PasswordLine(rec, 3);
  // A form left blank is accepted and changes nothing, so the screen can be left without a new
  // password.
  if (old.empty() && password.empty() && again.empty()) return 0;
  if (Users.Current < 1 || Users.Current > UserCount()) return 1;
  UserEntry& user = Users.List[static_cast<std::size_t>(Users.Current - 1)];
  // The old password is checked first, so a wrong one is reported whatever the new lines hold.
  if (!PasswordMatches(user.Record, old)) return 1;
  if (!PasswordLengthFits(password)) return 2;
  if (!SamePassword(password, again)) return 3;
  // The level stays the one the record holds.
  user.Record = MakeUserRecord(password, FindUserLevel(user.Record));
  ClearPasswordFields(rec);
  return 0;
}

}  // namespace kelvor

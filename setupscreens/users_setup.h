#pragma once
// Item 6 of the devices-and-users menu: USER\PASSWORD SETUPS for a user of
// level 0, where users are added, renamed, given levels and passwords and
// deleted, and CHANGE PASSWORD for everyone else, where the signed-on user
// changes his own password. Both edit the shell's user list in memory;
// SETUPS saves it, or reads it back, on its way out. A password is never
// kept, shown or recorded in the clear: the password lines are hidden
// fields, and a user's record is made from the password and checked against
// it. A new level holds from the user's next login.
#include <cstdint>

#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int16_t UserForm = 539;
constexpr int16_t ChangePasswordForm = 540;
constexpr int UserSlot = 54;  // the SetupScreenSlots slot of the current user
constexpr std::size_t LeastPasswordLength = 4;

// The menu item: by the signed-on user's level.
bool UsersAndPasswords();

// USER\PASSWORD SETUPS over the user list: F2 USER GOTO, F8 a new user, F11
// delete (outside install mode too).
void UserPasswordSetup();
// The user chosen from the names, or 0.
int16_t UserGoto(SetupScreenRec& rec);
// Appends the new user, once the form has passed its check: an empty name
// and no record, both filled by the store that follows.
int16_t NewUser(SetupScreenRec& rec);
// Refused (1, with a beep) for user 1 and for the signed-on user; otherwise
// the user goes and the signed-on position follows its user (0).
int16_t DeleteUser(SetupScreenRec& rec);
// Line 1 the name, line 2 the level, lines 3 and 4 (the new password and
// its repetition) empty.
void LoadUser(SetupScreenRec& rec);
// 0, or the first bad line: 1 a name that is empty, taken by another user
// or holds "_" (which the users file reads back as a blank); 2 a change of
// user 1's level, or a level outside 1-99 (for a new user, any level
// outside it); 3 a new level without a new password, a password that
// differs from its repetition, one of fewer than 4 characters, or a new
// user without one.
int StoreUser(SetupScreenRec& rec);

// CHANGE PASSWORD: the old password, the new one twice.
void ChangePasswordSetup();
void ClearPasswordFields(SetupScreenRec& rec);
// All lines empty changes nothing; otherwise 1 the old password does not
// match, 2 the new one has fewer than 4 characters, 3 its repetition
// differs.
int StoreOwnPassword(SetupScreenRec& rec);

}  // namespace kelvor

#pragma once
// Users, passwords and login. The users file KVRPASS.DFT in the setup
// directory holds, for each user, a line with the name and a line with the
// user's record: the level in decimal, then a salted argon2id hash of the
// padded upper-case password joined with the level's digits, so that a level
// edited in the file no longer matches the password. Records still in the
// older 12-character scrambled form are accepted at their next login and
// rewritten as a hash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvor {

// One user of the users file: the name (upper case) and the stored record.
struct UserEntry {
  std::string Name;
  std::string Record;
};

// libsodium's interactive limits for argon2id: a fraction of a second and
// 64 MiB for one hash.
constexpr unsigned long long DefaultHashOpsLimit = 2;
constexpr std::size_t DefaultHashMemLimit = 64u << 20;

struct UsersState {
  std::vector<UserEntry> List;  // in file order
  int32_t Current = 0;          // the user logged in, from 1; 0 none
  int16_t Level = 0;            // the level of the last successful login
  int32_t Attempts = 0;         // wrong passwords in the running login
  bool Failed = false;          // the running login has had its third wrong password
  // The cost of a new hash; tests lower it.
  unsigned long long HashOpsLimit = DefaultHashOpsLimit;
  std::size_t HashMemLimit = DefaultHashMemLimit;
};
extern UsersState Users;

constexpr int32_t LoginTries = 3;
constexpr std::size_t PasswordWidth = 10;  // the password is padded on the left to this width
inline constexpr const char* UsersFileName = "KVRPASS.DFT";

// Runs the login dialog; true when a user logged in. First loads the users
// file before the dialog.
bool Login(bool first);
// Reads KVRPASS.DFT of the configured setup directory (TQSPEC, whichever
// setup file is in use) into the user list; a file that cannot be opened is
// fatal "Error opening " with the full name.
void LoadUsers();
// Writes the user list as a new file and renames it over KVRPASS.DFT.
void SaveUsers();
// The same, giving the I/O result instead of ending the run; on a failure
// KVRPASS.DFT is as it was.
int TrySaveUsers();
// The users file's text for the user list, each line ended by CR LF.
std::string UsersFileText();
// Appends a user with a new record for Password and Level (0-99).
void AddUser(const std::string& name, const std::string& password, int16_t level);

// The position (from 1) of the user of that name, compared in upper case;
// 0 when there is none.
int32_t FindUser(const std::string& name);
// The highest level a record can hold.
constexpr int16_t HighestUserLevel = 99;

// The record of a user: the level in decimal, then the hash.
std::string MakeUserRecord(const std::string& password, int16_t level);
// The older one-way scramble (same length as S); each character depends
// only on S from its own position to the end.
std::string ScramblePassword(const std::string& s);
// The decimal digits of N, least significant first (23 gives "32").
std::string LevelDigits(int16_t n);
// The level of a stored record of either form; fatal "Password Encoding
// fault" when it has none in 0-99 (-1 when that returns, during the exit).
int16_t FindUserLevel(const std::string& stored);
// True when Password is the password of the stored record (compared in
// upper case).
bool PasswordMatches(const std::string& stored, const std::string& password);

// The dialog's procedures.
int LoginInit();
int LoginCheck();

void UsersInit();  // an empty list, nobody logged in, the default hash cost

}  // namespace kelvor

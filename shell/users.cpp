#include "shell/users.h"

#include <sodium.h>

#include <algorithm>

#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/form_lines.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace kelvor {

UsersState Users;

static_assert(DefaultHashOpsLimit == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(DefaultHashMemLimit == crypto_pwhash_MEMLIMIT_INTERACTIVE);

namespace {

// The constants of the older scramble. Records written with other constants
// do not log in.
constexpr int ScrambleModulus = 251;
constexpr int ScrambleMultiplier = 7;
constexpr int ScrambleThreshold = 32;  // results at or below it would be blanks or controls
constexpr int ScrambleOffset = 48;

inline constexpr const char* UsersNewFileName = "KVRPASS.$$$";

// The users file of the installation lies in the configured setup
// directory, where the first login reads it: another setup file picked
// later brings no users of its own.
std::string UsersPath(const char* name) { return platform::ResolvePath(Env.SetupDirectoryConfigured, name); }

void StartSodium() {
  if (sodium_init() < 0) FatalError("Password hashing unavailable", "", 0);
}

// The first word of a line taken as it stands: a "_" stays a "_".
std::string RawFirstWord(const std::string& line) {
  auto isWordChar = [](char c) { return static_cast<unsigned char>(c) > ' '; };
  auto start = std::find_if(line.begin(), line.end(), isWordChar);
  return std::string(start, std::find_if_not(start, line.end(), isWordChar));
}

// A hashed record: the level's decimal digits, then the hash, which begins
// with "$". The count of leading digits is given in Digits.
bool IsHashedRecord(const std::string& stored, std::size_t& digits) {
  digits = 0;
  while (digits < stored.size() && stored[digits] >= '0' && stored[digits] <= '9') ++digits;
  return digits > 0 && digits < stored.size() && stored[digits] == '$';
}

// The text that is scrambled or hashed: the password in upper case, padded
// on the left with blanks to the password width, joined with the level's
// digits.
std::string PaddedPassword(const std::string& password, int16_t level) {
  std::string p = UpperStr(password);
  if (p.size() < PasswordWidth) p.insert(0, PasswordWidth - p.size(), ' ');
  return p + LevelDigits(level);
}

std::string HashPassword(const std::string& padded) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, padded.data(), padded.size(), Users.HashOpsLimit, Users.HashMemLimit) != 0)
    FatalError("Out of memory in password hashing", "", 0);
  return hash;
}

}  // namespace

int32_t FindUser(const std::string& name) {
  std::string key = UpperStr(name);
  auto found = std::find_if(Users.List.begin(), Users.List.end(),
                            [&](const UserEntry& u) { return UpperStr(u.Name) == key; });
  return found == Users.List.end() ? 0 : static_cast<int32_t>(found - Users.List.begin()) + 1;
}

std::string ScramblePassword(const std::string& s) {
  std::string out = s;
  for (std::size_t i = 0; i < s.size(); ++i) {
    int sum = 0;
    for (std::size_t j = i; j < s.size(); ++j) sum = (sum + static_cast<unsigned char>(s[j])) % ScrambleModulus;
    int c = sum * ScrambleMultiplier % ScrambleModulus;
    if (c <= ScrambleThreshold) c += ScrambleOffset;
    out[i] = static_cast<char>(c);
  }
  return out;
}

std::string LevelDigits(int16_t n) {
  std::string digits = std::to_string(n);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

int16_t FindUserLevel(const std::string& stored) {
  std::size_t digits = 0;
  if (IsHashedRecord(stored, digits)) {
    if (digits <= 2) return static_cast<int16_t>(std::stoi(stored.substr(0, digits)));
  } else if (stored.size() > PasswordWidth) {
    std::string tail = stored.substr(PasswordWidth);
    for (int16_t level = 0; level <= HighestUserLevel; ++level)
      if (ScramblePassword(LevelDigits(level)) == tail) return level;
  }
  FatalError("Password Encoding fault", "", 0);
  return -1;
}

bool PasswordMatches(const std::string& stored, const std::string& password) {
  int16_t level = FindUserLevel(stored);
  if (level < 0) return false;
  std::string padded = PaddedPassword(password, level);
  std::size_t digits = 0;
  if (!IsHashedRecord(stored, digits)) return ScramblePassword(padded) == stored;
  StartSodium();
  std::string hash = stored.substr(digits);
  return crypto_pwhash_str_verify(hash.c_str(), padded.data(), padded.size()) == 0;
}

std::string MakeUserRecord(const std::string& password, int16_t level) {
  if (level < 0 || level > HighestUserLevel) FatalError("Password Encoding fault", "", level);
  return std::to_string(level) + HashPassword(PaddedPassword(password, level));
}

void AddUser(const std::string& name, const std::string& password, int16_t level) {
  Users.List.push_back({UpperStr(name), MakeUserRecord(password, level)});
}

void LoadUsers() {
  std::string path = UsersPath(UsersFileName);
  std::vector<std::string> lines;
  int rc = platform::ReadTextLines(path, lines);
  if (rc != platform::IoOk) FatalError("Error opening " + path, "", rc);
  Users.List.clear();
  // Items of two lines (name, record); an empty line or the end of the file
  // ends the list, and a line of blanks in place of a name is skipped.
  for (std::size_t i = 0; i < lines.size() && !lines[i].empty(); ++i) {
    if (RawFirstWord(lines[i]).empty()) continue;
    UserEntry user;
    user.Name = GetWord(lines[i], 1);
    if (i + 1 < lines.size()) user.Record = RawFirstWord(lines[++i]);
    Users.List.push_back(std::move(user));
  }
}

std::string UsersFileText() {
  std::string text;
  for (const UserEntry& user : Users.List) text += PackWord(user.Name, 0, ' ') + "\r\n" + user.Record + "\r\n";
  return text + "\r\n";
}

int TrySaveUsers() {
  std::string text = UsersFileText();
  std::string newPath = UsersPath(UsersNewFileName);
  platform::DosFile f;
  int rc = platform::CreateFile(f, newPath);
  if (rc == platform::IoOk) rc = platform::WriteAt(f, 0, text.data(), text.size());
  if (rc == platform::IoOk) rc = platform::FlushFile(f);
  int closeRc = platform::CloseFile(f);
  if (rc == platform::IoOk) rc = closeRc;
  if (rc == platform::IoOk) rc = platform::RenameFile(newPath, UsersPath(UsersFileName));
  if (rc != platform::IoOk) platform::EraseFile(newPath);
  return rc;
}

void SaveUsers() {
  if (int rc = TrySaveUsers()) RunTimeError(rc);
}

int LoginInit() {
  if (!Dialogs.TextLines.Nodes.empty()) {
    DisplayLine& first = Dialogs.TextLines.Nodes.front();
    // Keep the centring and underline marks the line begins with.
    std::string text = first.Text.str();
    std::size_t marks = text.find_first_not_of("\x03\x15");
    first.Text = text.substr(0, marks == std::string::npos ? text.size() : marks) + TodayText();
  }
  if (!Dialogs.FormLines.Nodes.empty()) {
    bool known = Users.Current > 0 && Users.Current <= static_cast<int32_t>(Users.List.size());
    const std::string name = known ? Users.List[static_cast<std::size_t>(Users.Current - 1)].Name : std::string();
    Dialogs.FormLines.Nodes.front().Text = name;
  }
  return 0;
}

int LoginCheck() {
  if (Keyboard.CommandCode == CmdEscape) return 0;
  int32_t n = FindUser(FormLineText(Dialogs.FormLines, 1, ""));
  if (n == 0) return 1;
  UserEntry& user = Users.List[n - 1];
  std::string password = FormLineText(Dialogs.FormLines, 2, "");
  if (PasswordMatches(user.Record, password)) {
    Users.Current = n;
    Users.Level = FindUserLevel(user.Record);
    std::size_t digits = 0;
    if (!IsHashedRecord(user.Record, digits)) {
      // A record of the older scramble is replaced by a hash at its first
      // good login.
      user.Record = MakeUserRecord(password, Users.Level);
      SaveUsers();
    }
    return 0;
  }
  if (++Users.Attempts >= LoginTries) {
    Users.Failed = true;
    return 0;
  }
  return 1;
}

bool Login(bool first) {
  Screen.SideButtons.fill(0);
  DrawScreenFrame("PASSWORD ENTRY");
  ShowBottomLine(Menus.MainBottomLine);
  if (first) LoadUsers();
  Users.Failed = false;
  Users.Attempts = 0;
  Users.Current = 0;
  DialogCall call;
  call.Check = LoginCheck;
  call.Init = LoginInit;
  call.SaveBackground = 0;
  call.ClearWindow = 1;
  call.CurrentField = 1;
  call.Number = LoginDialog;
  RunDialog(call);
  return !Users.Failed && Keyboard.CommandCode != CmdEscape;
}

void UsersInit() {
  Users = UsersState{};
  StartSodium();
}

}  // namespace kelvor

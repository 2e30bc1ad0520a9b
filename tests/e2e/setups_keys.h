#pragma once
// The keys of the end-to-end runs through SETUPS, as event-script lines.
#include <string>

namespace kelvor::test {

// The login as Name with Password.
inline std::string LoginAs(const std::string& name, const std::string& password) {
  return "type \"" + name + "\"\nkey Enter\ntype \"" + password + "\"\nkey Enter\n";
}
// Leaves through the last entry of the main menu.
inline const std::string LeaveKeys = "key End\nkey Enter\n";
// Main menu entry 6.
inline const std::string SetupsKeys = "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n";
inline std::string Downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "key Down\n";
  return keys;
}

}  // namespace kelvor::test

#pragma once
// Sets or clears an environment variable for one test and puts the old value
// back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace kelvor::test {

struct ScopedEnv {
  std::string Name;
  std::optional<std::string> Old;
  ScopedEnv(const std::string& name, const char* value) : Name(name) {
    if (const char* old = std::getenv(name.c_str())) Old = old;
    if (value != nullptr) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  ~ScopedEnv() {
    if (Old) {
      setenv(Name.c_str(), Old->c_str(), 1);
    } else {
      unsetenv(Name.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
};

}  // namespace kelvor::test

#pragma once
// The state that the document template expander keeps between the lines of
// a template: six texts and ten counts, positions and flags.
#include <array>
#include <cstdint>
#include <string>

namespace kelvor {

struct TemplateState {
  std::array<std::string, 6> Texts;
  std::array<int32_t, 10> Values{};
};

// Every text empty and every count, position and flag 0.
void ClearTemplateState(TemplateState& state);

}  // namespace kelvor

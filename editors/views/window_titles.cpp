/*
 * Builds window captions from a WindowSpec; both style titles share StyleTitle and differ only in
 * which pick list text names the system.
 */
#include "editors/views/window_titles.h"

#include "foundation/pick_lists.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// Whole millimetres without blanks; 0 is an empty number.
std::string Millimetres(int32_t n) { return (n == 0 ? std::string() : std::to_string(n)) + "mm"; }

std::string StyleTitle(const std::string& styleName, const std::string& system, const WindowSpec& descriptor) {
  // Taking the part from position 0 also works for an empty or shorter style name.
  return styleName.substr(0, 12) + " " + system + " " + (descriptor.Glazed ? "GLAZED" : "UN-GLAZED");
}

}  // namespace

std::string GetSizeText(const WindowSpec& descriptor) {
  std::string text = Millimetres(descriptor.Width) + " by ";
  if (!descriptor.Raked) return text + Millimetres(descriptor.Height);
  // Each side's height is the full height less its head drop: 1000 with drops of 100 and 300 gives
  // 900mm and 700mm.
  return text + Millimetres(descriptor.Height - descriptor.HeadDropLeft) + " by " +
         Millimetres(descriptor.Height - descriptor.HeadDropRight);
}

std::string GetStyleTitle(const std::string& styleName, const WindowSpec& descriptor) {
  const PickList& systems = SetupTables.Names.PLSystems;
  std::string system = PickItemText(systems, descriptor.WindowSystem, "");
  // A system without a description falls back to its name, which is what the short title uses.
  if (system.empty()) system = PickItemName(systems, descriptor.WindowSystem, "");
  return StyleTitle(styleName, system, descriptor);
}

std::string GetStyleShortTitle(const std::string& styleName, const WindowSpec& descriptor) {
  return StyleTitle(styleName, PickItemName(SetupTables.Names.PLSystems, descriptor.WindowSystem, ""), descriptor);
}

}  // namespace kelvor

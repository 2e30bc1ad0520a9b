/*
 * Builds the display texts for a window's size, style and finish from its descriptor and the setup
 * pick lists, and supplies the starting values of a default window.
 */
#include "editors/window_titles.h"

#include "foundation/text_convert.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

std::string Millimetres(int32_t mm) { return RealToTextOrEmpty(mm, 0, 0); }

// The long title prefers the system's description and falls back to its name when that is empty or
// "ERROR"; the short title uses the name.
std::string SystemTitle(const std::string& styleName, const WindowSpec& window, bool shortName) {
  const PickList& systems = SetupTables.Names.PLSystems;
  std::string system = PickItemName(systems, window.WindowSystem, "");
  if (!shortName) {
    std::string description = PickItemText(systems, window.WindowSystem, "");
    if (!description.empty() && description != "ERROR") system = description;
  }
  return styleName.substr(0, 12) + " " + system + " " + (window.Glazed ? "GLAZED" : "UN-GLAZED");
}

}  // namespace

std::string GetSizeText(const WindowSpec& window) {
  std::string text = Millimetres(window.Width) + "mm by ";
  if (!window.Raked) return text + Millimetres(window.Height) + "mm";
  // A raked head gives two heights, left then right. Width 1000, height 1200 and drops of 0 and
  // 300 read as 1000mm by 1200mm by 900mm.
  return text + Millimetres(window.Height - window.HeadDropLeft) + "mm by " +
         Millimetres(window.Height - window.HeadDropRight) + "mm";
}

std::string GetStyleTitle(const std::string& styleName, const WindowSpec& window) {
  return SystemTitle(styleName, window, false);
}

std::string GetStyleShortTitle(const std::string& styleName, const WindowSpec& window) {
  return SystemTitle(styleName, window, true);
}

std::string GetFinishName(int32_t n) { return PickItemName(SetupTables.Names.Finishes, n, ""); }

WindowSpec DefaultWindowSpec() {
  WindowSpec window;
  window.SillNumber = 1;
  window.EqualDivisionMode = 1;
  window.Options = {1, 0, 1, 0};
  return window;
}

}  // namespace kelvor

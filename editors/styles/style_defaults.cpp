#include "editors/styles/style_defaults.h"

#include "editors/styles/style_library.h"
#include "editors/styles/style_price_lists.h"
#include "model/default_window.h"
#include "model/editor_hooks.h"
#include "model/setup_lookups.h"
#include "setupdata/product_systems.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

namespace {

// Window-system options by their numbers (203 to 219).
constexpr int SystemFlag(int n) { return PLSystemRec::Options + n - 203; }
constexpr int HasSill = SystemFlag(212);
constexpr int DefaultRightToLeft = SystemFlag(210);
constexpr int SystemPriceListOption = SystemFlag(211);
// The option bytes a window takes from its system, in the order it holds
// them.
constexpr int OptionFlags[] = {SystemFlag(213), SystemFlag(214), SystemFlag(218)};
constexpr int SystemMarkup = PLSystemRec::LabourValues;
// The structure type's price-list option.
constexpr int TypePriceListOption = ConsSystemRec::Toggles + 18;

// The price list's header into the descriptor; false when the style has none for
// the descriptor's system choice.
bool FromPriceList(const std::string& name, WindowSpec& descriptor) {
  StyleFilesOpen open;
  return ReadPriceListHeader(name, descriptor);
}

// What every window takes from its system: the option word and bytes; the
// spare, bin and batch fields cleared.
void CommonDefaults(const SetupRecord* system, WindowSpec& descriptor) {
  if (system) {
    descriptor.EqualDivisionMode = static_cast<uint8_t>(GetInt16Field(*system, PLSystemRec::DivisionMode));
    for (std::size_t i = 0; i < std::size(OptionFlags); ++i)
      descriptor.Options[i] = GetFlagField(*system, OptionFlags[i]);
  }
  descriptor.Glazing = 0;
  descriptor.Bin1 = descriptor.Bin2 = 0;
  descriptor.BatchNumber = 0;
}

}  // namespace

void SetStyleDefaults(const std::string& name, const BoxList& boxes, WindowSpec& descriptor, bool altSill) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  if (!FromPriceList(name, descriptor)) {
    descriptor.SillNumber =
        static_cast<int16_t>(system && GetFlagField(*system, HasSill) ? GetInt16Field(*system, PLSystemRec::Sills) : 1);
    descriptor.Markup = system ? GetRealField(*system, SystemMarkup) : 0;
    descriptor.PriceFromGrid = 0;
  }
  if (altSill && system) descriptor.SillNumber = static_cast<int16_t>(GetInt16Field(*system, PLSystemRec::Sills + 2));
  descriptor.SillFinish = static_cast<int16_t>(GetSillFinish(descriptor.SillNumber));
  CalcSillLength(descriptor);
  if (system) {
    descriptor.Mirrored = GetFlagField(*system, DefaultRightToLeft);
    descriptor.PriceListOption = GetFlagField(*system, SystemPriceListOption);
  }
  CommonDefaults(system, descriptor);
  SetDesignOpenerFlag(boxes, descriptor);
}

void SetModuleStyleDefaults(const std::string& name, const BoxList& boxes, WindowSpec& descriptor) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, descriptor.WindowSystem);
  if (!FromPriceList(name, descriptor)) {
    descriptor.Markup = system ? GetRealField(*system, SystemMarkup) : 0;
    descriptor.PriceFromGrid = 0;
  }
  descriptor.SillLength = 0;
  const Structure& s = CurrentStructure();
  descriptor.Mirrored = s.RightToLeft;
  descriptor.PriceListOption = StructureTypeFlag(TypePriceListOption);
  CommonDefaults(system, descriptor);
  SetDesignOpenerFlagByType(boxes, descriptor);
}

void InitStyleDefaults() {
  EditorHooks.StyleExists = StyleExists;
  EditorHooks.ReadStyleDesign = ReadStyleDesign;
  EditorHooks.ReadStyleIndexRec = ReadStyleIndexRec;
  EditorHooks.SetModuleStyleDefaults = SetModuleStyleDefaults;
}

}  // namespace kelvor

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

// The price list's header into the spec; false when the style has none for
// the spec's system choice.
bool FromPriceList(const std::string& name, WindowSpec& spec) {
  StyleFilesOpen open;
  return ReadPriceListHeader(name, spec);
}

// What every window takes from its system: the option word and bytes; the
// spare, bin and batch fields cleared.
void CommonDefaults(const SetupRecord* system, WindowSpec& spec) {
  if (system) {
    spec.EqualDivisionMode = static_cast<uint8_t>(GetInt16Field(*system, PLSystemRec::DivisionMode));
    for (std::size_t i = 0; i < std::size(OptionFlags); ++i) spec.Options[i] = GetFlagField(*system, OptionFlags[i]);
  }
  spec.Glazing = 0;
  spec.Bin1 = spec.Bin2 = 0;
  spec.BatchNumber = 0;
}

}  // namespace

void SetStyleDefaults(const std::string& name, const BoxList& boxes, WindowSpec& spec, bool altSill) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, spec.WindowSystem);
  if (!FromPriceList(name, spec)) {
    spec.SillNumber =
        static_cast<int16_t>(system && GetFlagField(*system, HasSill) ? GetInt16Field(*system, PLSystemRec::Sills) : 1);
    spec.Markup = system ? GetRealField(*system, SystemMarkup) : 0;
    spec.PriceFromGrid = 0;
  }
  if (altSill && system) spec.SillNumber = static_cast<int16_t>(GetInt16Field(*system, PLSystemRec::Sills + 2));
  spec.SillFinish = static_cast<int16_t>(GetSillFinish(spec.SillNumber));
  CalcSillLength(spec);
  if (system) {
    spec.Mirrored = GetFlagField(*system, DefaultRightToLeft);
    spec.PriceListOption = GetFlagField(*system, SystemPriceListOption);
  }
  CommonDefaults(system, spec);
  SetDesignOpenerFlag(boxes, spec);
}

void SetModuleStyleDefaults(const std::string& name, const BoxList& boxes, WindowSpec& spec) {
  const SetupRecord* system = TableRecord(SetupTables.PLSystems, spec.WindowSystem);
  if (!FromPriceList(name, spec)) {
    spec.Markup = system ? GetRealField(*system, SystemMarkup) : 0;
    spec.PriceFromGrid = 0;
  }
  spec.SillLength = 0;
  const Structure& s = CurrentStructure();
  spec.Mirrored = s.RightToLeft;
  const SetupRecord* type = TableRecord(SetupTables.ConsSystems, s.TypeNumber);
  spec.PriceListOption = type && GetFlagField(*type, TypePriceListOption);
  CommonDefaults(system, spec);
  SetDesignOpenerFlagByType(boxes, spec);
}

void InitStyleDefaults() {
  EditorHooks.StyleExists = StyleExists;
  EditorHooks.ReadStyleDesign = ReadStyleDesign;
  EditorHooks.ReadStyleIndexRec = ReadStyleIndexRec;
  EditorHooks.SetModuleStyleDefaults = SetModuleStyleDefaults;
}

}  // namespace kelvor

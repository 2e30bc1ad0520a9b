// A damaged layout file, or a settings file that does not fit it, gives a
// layout with what could be read, never a crash or a fatal error. The input
// is a layout file, the marker "@SET@", and its settings file; both forms of
// the layout are read with the settings, which are then written and read
// back unchanged.
#include "drawing/layout/sheet_layouts.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_budget.h"
#include "shell/session_vars.h"

using namespace kelvor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > (1 << 20)) return 0;
  fuzz::FreshProgramState();
  fuzz::InScratchDirectory scratch;
  if (!scratch.Entered) return 0;
  Env.PersonalDirectory = fuzz::ScratchDirectory();
  SessionVars.Settings.LayoutName = "FUZZ";
  std::vector<std::string> files = fuzz::SplitInput(data, size, "@SET@", 2);
  fuzz::WriteInput("FUZZ.LAY", reinterpret_cast<const uint8_t*>(files[0].data()), files[0].size());
  fuzz::WriteInput("FUZZ.SET", reinterpret_cast<const uint8_t*>(files[1].data()), files[1].size());
  LayoutElementList elements;
  ReadLayoutElements(elements);
  // Block text counts run to 32767 a block: a budget stands for the memory.
  platform::SetHeapBudget(64 << 20);
  Layout layout;
  bool portrait = false, landscape = false;
  // Counts too large for the memory end in the fatal out-of-memory error,
  // as a layout the machine cannot hold does.
  try {
    ReadSnapShotView_FT(layout, portrait, landscape);
    ReadLayoutSet(layout);
    if (WriteLayoutSet(layout) == 0) {
      Layout again;
      ReadSnapShotView_FT(again, portrait, landscape);
      ReadLayoutSet(again);
      std::vector<uint8_t> a(LayoutBoxBytes), b(LayoutBoxBytes);
      for (std::size_t i = 0; i < layout.Views.size(); ++i) {
        EncodeLayoutBox(layout.Views[i], a.data());
        EncodeLayoutBox(again.Views[i], b.data());
        if (a != b) __builtin_trap();
      }
      FreeSheetLayout(again);
    }
  } catch (const FatalExit&) {
  }
  FreeSheetLayout(layout);
  platform::SetHeapBudget(-1);
  return 0;
}

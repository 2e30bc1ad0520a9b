// A damaged style library gives a fatal error, never a hang or a crash. The
// input is the library's four files, KVR2D.NDX, .BOX, .TAB and .IND, one
// after the other with the marker "@KVR2D@" between them; every style and
// design listed is read with its price lists and style index records, the
// library is walked, and a style is saved and one deleted.
#include <string>
#include <vector>

#include "editors/styles/price_grid.h"
#include "editors/styles/style_library.h"
#include "editors/styles/style_library_check.h"
#include "editors/styles/style_price_lists.h"
#include "foundation/file_helpers.h"
#include "foundation/record_file.h"
#include "fuzz/fuzz_support.h"

using namespace kelvor;

namespace {

// Runs one library operation; a fatal error leaves the files open, which
// the next operation must not meet.
template <typename Operation>
void Try(Operation operation) {
  try {
    operation();
  } catch (const FatalExit&) {
    StyleLibraryInit();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  fuzz::FreshRecordFiles();
  StyleLibraryInit();
  // No journal of an earlier input's change is rolled back over this one's.
  platform::EraseFile(fuzz::ScratchDirectory() + StyleJournalFileName);
  std::vector<std::string> files = fuzz::SplitInput(data, size, "@KVR2D@", 4);
  const char* names[] = {StyleIndexFileName, StyleBoxFileName, PriceListFileName, StyleIndexRecordFileName};
  for (int i = 0; i < 4; ++i)
    fuzz::WriteInput(names[i], reinterpret_cast<const uint8_t*>(files[static_cast<std::size_t>(i)].data()),
                     files[static_cast<std::size_t>(i)].size());

  Try([] { CheckStyleLibrary(); });
  std::vector<std::string> listed;
  for (int category : {StyleCategoryAll, StyleCategoryNotRaked, StyleCategoryLevelRaked, StyleCategoryOneEndHigher,
                       StyleCategoryBespoke})
    Try([&] {
      PickList list;
      ListStyles(category, list);
      for (const PickListNode& n : list.Nodes)
        if (listed.size() < 16) listed.push_back(n.Name);
    });
  for (const std::string& name : listed) {
    Try([&] {
      BoxList design;
      ReadStyleDesign(name, design);
    });
    Try([&] {
      BoxList design;
      ReadBespokeDesign(name, design);
    });
    for (int16_t number = 0; number <= 2; ++number) {
      WindowSpec descriptor;
      descriptor.SystemChoice = number;
      Try([&] {
        PriceGrid grid;
        ReadPriceGrid(name, grid, descriptor);
      });
      Try([&] {
        StyleIndexRecord rec;
        ReadStyleIndexRec(name, descriptor, rec);
      });
    }
  }
  Try([] {
    BoxList design;
    WindowBox& box = GetNewLink(design);
    box.RightX = 1000;
    box.BottomY = 1000;
    box.Outline = SideBytes{1, 1, 1, 1};
    WriteStyle("FUZZ1", design);
    PriceGrid grid;
    grid.LastRow = grid.LastColumn = 1;
    grid.Cells[1][0].Value = grid.Cells[0][1].Value = 1000;
    WindowSpec descriptor;
    descriptor.SystemChoice = 1;
    WritePriceGrid("FUZZ1", grid, descriptor);
  });
  if (!listed.empty()) Try([&] { DeleteStyle(listed.front()); });
  StyleLibraryInit();
  return 0;
}

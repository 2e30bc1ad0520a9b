#include "model/design_library_check.h"

#include <vector>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/record_marks.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/design_library.h"

namespace kelvor {

namespace {

constexpr DesignKind Kinds[] = {DesignKind::Conservatory, DesignKind::Bay, DesignKind::House};

std::string CheckDesigns(DesignKind kind, RecordMarks& designs, RecordMarks& boxes) {
  for (const PickListNode& n : LoadIndexList(DesignLibrary.Index, DesignTree(kind)).Nodes) {
    const std::string design = std::string(designs.Name) + " design \"" + n.Name.str() + "\": ";
    if (n.Flag != 0) return design + "a pointer node in a tree of plain keys";
    DesignChainRecords found;
    if (std::string fault = CheckDesignChain(*designs.File, DesignLibrary.Boxes, n.Id, found); !fault.empty())
      return design + fault;
    for (const DesignRecord& r : found.Bytes) {
      CountedText<12> key;
      key.Load(r.data() + 4);
      if (key.str() != n.Name.str()) return design + "a record keyed \"" + key.str() + "\"";
    }
    if (std::string fault = MarkRecords(designs, found.Records); !fault.empty()) return design + fault;
    if (std::string fault = MarkRecords(boxes, found.BoxRecords); !fault.empty()) return design + fault;
  }
  return "";
}

std::string Walk(int64_t& lost) {
  platform::DosFile& index = DesignLibrary.Index;
  if (RecordCount(index, IndexNodeSize) < HouseDesignTree)
    return std::string(DesignIndexFileName) + " lacks its root holders";
  RecordMarks nodes = MarksOf(index, DesignIndexFileName, IndexNodeSize, HouseDesignTree);
  for (DesignKind kind : Kinds)
    if (std::string fault = CheckIndexTree(index, DesignTree(kind), nodes.Reached); !fault.empty())
      return "tree " + std::to_string(DesignTree(kind)) + ": " + fault;
  RecordMarks boxes = MarksOf(DesignLibrary.Boxes, DesignBoxFileName, BoxRecordSize, SpaceRecord);
  std::vector<RecordMarks> files = {nodes, boxes};
  const char* names[] = {ConsDesignFileName, BayDesignFileName, HouseDesignFileName};
  for (int i = 0; i < 3; ++i) {
    RecordMarks designs = MarksOf(DesignFile(Kinds[i]), names[i], DesignRecordSize, SpaceRecord);
    if (std::string fault = CheckDesigns(Kinds[i], designs, files[1]); !fault.empty()) return fault;
    files.push_back(designs);
  }
  for (RecordMarks& m : files) {
    if (std::string fault = MarkFreeList(m); !fault.empty()) return fault;
    lost += CountUnreached(m);
  }
  return "";
}

}  // namespace

DesignLibraryCheck CheckDesignLibrary() {
  DesignLibraryCheck check;
  LibraryFilesOpen open;
  check.Fault = Walk(check.Lost);
  return check;
}

}  // namespace kelvor

#include "model/design_library_check.h"

#include <algorithm>
#include <vector>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/design_library.h"

namespace kelvor {

namespace {

constexpr DesignKind Kinds[] = {DesignKind::Conservatory, DesignKind::Bay, DesignKind::House};

// One flag per record of a file from 0, records 1 to Owned counted as
// reached.
struct FileMarks {
  platform::DosFile* File;
  const char* Name;
  int Size;
  std::vector<bool> Reached;
};

FileMarks MarksOf(platform::DosFile& f, const char* name, int size, int32_t owned) {
  FileMarks m{&f, name, size, std::vector<bool>(static_cast<std::size_t>(RecordCount(f, size)) + 1, false)};
  for (int32_t r = 1; r <= owned && r < static_cast<int32_t>(m.Reached.size()); ++r) m.Reached[r] = true;
  return m;
}

std::string Mark(FileMarks& m, const std::vector<int32_t>& records) {
  for (int32_t r : records) {
    if (m.Reached[static_cast<std::size_t>(r)])
      return std::string(m.Name) + " record " + std::to_string(r) + " reached twice";
    m.Reached[static_cast<std::size_t>(r)] = true;
  }
  return "";
}

std::string CheckDesigns(DesignKind kind, FileMarks& designs, FileMarks& boxes) {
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
    if (std::string fault = Mark(designs, found.Records); !fault.empty()) return design + fault;
    if (std::string fault = Mark(boxes, found.BoxRecords); !fault.empty()) return design + fault;
  }
  return "";
}

std::string CheckFree(FileMarks& m) {
  std::string fault = CheckFreeList(*m.File, m.Size, m.Reached);
  return fault.empty() ? "" : std::string(m.Name) + ": " + fault;
}

int64_t CountLost(const FileMarks& m) { return std::count(m.Reached.begin() + 1, m.Reached.end(), false); }

std::string Walk(int64_t& lost) {
  platform::DosFile& index = DesignLibrary.Index;
  if (RecordCount(index, IndexNodeSize) < HouseDesignTree)
    return std::string(DesignIndexFileName) + " lacks its root holders";
  FileMarks nodes = MarksOf(index, DesignIndexFileName, IndexNodeSize, HouseDesignTree);
  for (DesignKind kind : Kinds)
    if (std::string fault = CheckIndexTree(index, DesignTree(kind), nodes.Reached); !fault.empty())
      return "tree " + std::to_string(DesignTree(kind)) + ": " + fault;
  FileMarks boxes = MarksOf(DesignLibrary.Boxes, DesignBoxFileName, BoxRecordSize, SpaceRecord);
  std::vector<FileMarks> files = {nodes, boxes};
  const char* names[] = {ConsDesignFileName, BayDesignFileName, HouseDesignFileName};
  for (int i = 0; i < 3; ++i) {
    FileMarks designs = MarksOf(DesignFile(Kinds[i]), names[i], DesignRecordSize, SpaceRecord);
    if (std::string fault = CheckDesigns(Kinds[i], designs, files[1]); !fault.empty()) return fault;
    files.push_back(designs);
  }
  for (FileMarks& m : files) {
    if (std::string fault = CheckFree(m); !fault.empty()) return fault;
    lost += CountLost(m);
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

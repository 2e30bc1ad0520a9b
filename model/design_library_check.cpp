#include "model/design_library_check.h"

#include <algorithm>
#include <vector>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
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

bool AnyReached(const FileMarks& m, const std::vector<int32_t>& records) {
  return std::any_of(records.begin(), records.end(), [&](int32_t r) { return m.Reached[static_cast<std::size_t>(r)]; });
}

// A record reached by nothing that heads a sound design chain, all of whose
// records are reached by nothing too, is a design the index has lost: a
// fault, named by the design's key.
std::string LostDesign(const FileMarks& designs) {
  for (std::size_t r = FirstFreeableRecord; r < designs.Reached.size(); ++r) {
    if (designs.Reached[r]) continue;
    DesignRecord head{};
    ReadRec(*designs.File, static_cast<int32_t>(r), head.data(), DesignRecordSize);
    if (DesignSerial(head) != 1) continue;
    DesignChainRecords found;
    if (!CheckDesignChain(*designs.File, DesignLibrary.Boxes, static_cast<int32_t>(r), found).empty() ||
        AnyReached(designs, found.Records))
      continue;
    CountedText<12> key;
    key.Load(head.data() + 4);
    return std::string(designs.Name) + ": the design \"" + StripBlanks(key) + "\" at record " + std::to_string(r) +
           " is in no index";
  }
  return "";
}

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
  for (FileMarks& m : files)
    if (std::string fault = CheckFree(m); !fault.empty()) return fault;
  for (std::size_t i = 2; i < files.size(); ++i)
    if (std::string fault = LostDesign(files[i]); !fault.empty()) return fault;
  for (const FileMarks& m : files) lost += CountLost(m);
  return "";
}

void MarkAll(FileMarks& m, const std::vector<int32_t>& records) {
  for (int32_t r : records) m.Reached[static_cast<std::size_t>(r)] = true;
}

}  // namespace

std::string CheckFreeRecords() {
  platform::DosFile& index = DesignLibrary.Index;
  FileMarks nodes = MarksOf(index, DesignIndexFileName, IndexNodeSize, HouseDesignTree);
  FileMarks boxes = MarksOf(DesignLibrary.Boxes, DesignBoxFileName, BoxRecordSize, SpaceRecord);
  std::vector<FileMarks> files;
  const char* names[] = {ConsDesignFileName, BayDesignFileName, HouseDesignFileName};
  for (int i = 0; i < 3; ++i) {
    // Whatever a tree or a chain reaches is in use, also where the walk of
    // it meets a fault.
    CheckIndexTree(index, DesignTree(Kinds[i]), nodes.Reached);
    FileMarks designs = MarksOf(DesignFile(Kinds[i]), names[i], DesignRecordSize, SpaceRecord);
    for (const PickListNode& n : LoadIndexList(index, DesignTree(Kinds[i])).Nodes) {
      DesignChainRecords found;
      if (CheckDesignChain(*designs.File, DesignLibrary.Boxes, n.Id, found).empty()) {
        MarkAll(boxes, found.BoxRecords);
      } else {
        BoundedWalk walk;
        found.Records = FollowRecordChain(*designs.File, n.Id, DesignRecordSize, walk);
      }
      MarkAll(designs, found.Records);
    }
    files.push_back(std::move(designs));
  }
  files.push_back(std::move(nodes));
  files.push_back(std::move(boxes));
  for (FileMarks& m : files)
    if (std::string fault = CheckFree(m); !fault.empty()) return fault;
  return "";
}

DesignLibraryCheck CheckDesignLibrary() {
  DesignLibraryCheck check;
  LibraryFilesOpen open;
  check.Fault = Walk(check.Lost);
  return check;
}

}  // namespace kelvor

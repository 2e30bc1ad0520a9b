/*
 * Checks the library by marking, file by file, every record that something reaches: trees first,
 * then the design and box chains hung on them, then the free lists. A record met a second time is
 * a fault, so the marks are shared between these steps and their order matters. What stays
 * unmarked is then either the head of a design missing from its index, which is a fault, or waste
 * that is only counted. CheckFreeRecords builds similar marks but carries on past damaged trees
 * and chains, because it asks only whether a free list holds a record in use. It needs the library
 * open, while CheckDesignLibrary opens it itself.
 */
#include "model/design_library_check.h"

#include <algorithm>
#include <vector>

#include "foundation/index_tree.h"
#include "foundation/record_file.h"
#include "foundation/record_marks.h"
#include "foundation/text_convert.h"
#include "model/box_chains.h"
#include "model/design_chains.h"
#include "model/design_library.h"

namespace kelvor {

namespace {

// The names arrays in Walk and CheckFreeRecords are paired with this order by position, so a
// change here must be made there too.
constexpr DesignKind Kinds[] = {DesignKind::Conservatory, DesignKind::Bay, DesignKind::House};

// The box marks are passed on from one kind to the next, so a box record shared by a house and a
// bay is found as well as one shared by two houses.
std::string CheckDesigns(DesignKind kind, RecordMarks& designs, RecordMarks& boxes) {
  for (const PickListNode& n : LoadIndexList(DesignLibrary.Index, DesignTree(kind)).Nodes) {
    const std::string design = std::string(designs.Name) + " design \"" + n.Name.str() + "\": ";
    if (n.Flag != 0) return design + "a pointer node in a tree of plain keys";
    DesignChainRecords found;
    if (std::string fault = CheckDesignChain(*designs.File, DesignLibrary.Boxes, n.Id, found); !fault.empty())
      return design + fault;
    // The key is stored from byte 4 of each record and must equal the node's name exactly, blanks
    // included.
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

bool AnyReached(const RecordMarks& m, const std::vector<int32_t>& records) {
  return std::any_of(records.begin(), records.end(), [&](int32_t r) { return m.Reached[static_cast<std::size_t>(r)]; });
}

// A record reached by nothing that heads a sound design chain, all of whose
// records are reached by nothing too, is a design the index has lost: a
// fault, named by the design's key.
std::string LostDesign(const RecordMarks& designs) {
  // Runs after the trees and free lists are marked; any earlier, an indexed or freed design would
  // look lost.
  for (std::size_t r = FirstFreeableRecord; r < designs.Reached.size(); ++r) {
    if (designs.Reached[r]) continue;
    DesignRecord head{};
    ReadRec(*designs.File, static_cast<int32_t>(r), head.data(), DesignRecordSize);
    // Only serial 1 can head a chain, so later records of a lost design are not tried as heads.
    if (DesignSerial(head) != 1) continue;
    DesignChainRecords found;
    if (!CheckDesignChain(*designs.File, DesignLibrary.Boxes, static_cast<int32_t>(r), found).empty() ||
        AnyReached(designs, found.Records))
      continue;
    CountedText<12> key;
    key.Load(head.data() + 4);
    return designs.Name + ": the design \"" + StripBlanks(key) + "\" at record " + std::to_string(r) +
           " is in no index";
  }
  return "";
}

// Sets marks without testing for an earlier one, unlike MarkRecords, so a record reached twice
// passes here.
void MarkAll(RecordMarks& m, const std::vector<int32_t>& records) {
  for (int32_t r : records) m.Reached[static_cast<std::size_t>(r)] = true;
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
  // The vector holds copies, so the tree marks must be complete by now and files[1], not boxes, is
  // the live set from here on. The designs follow from position 2, where the LostDesign loop
  // starts.
  std::vector<RecordMarks> files = {nodes, boxes};
  const char* names[] = {ConsDesignFileName, BayDesignFileName, HouseDesignFileName};
  for (int i = 0; i < 3; ++i) {
    RecordMarks designs = MarksOf(DesignFile(Kinds[i]), names[i], DesignRecordSize, SpaceRecord);
    if (std::string fault = CheckDesigns(Kinds[i], designs, files[1]); !fault.empty()) return fault;
    files.push_back(designs);
  }
  for (RecordMarks& m : files)
    if (std::string fault = MarkFreeList(m); !fault.empty()) return fault;
  for (std::size_t i = 2; i < files.size(); ++i)
    if (std::string fault = LostDesign(files[i]); !fault.empty()) return fault;
  // Reached only without a fault; after a fault the count stays 0.
  for (const RecordMarks& m : files) lost += CountUnreached(m);
  return "";
}

}  // namespace

std::string CheckFreeRecords() {
  platform::DosFile& index = DesignLibrary.Index;
  RecordMarks nodes = MarksOf(index, DesignIndexFileName, IndexNodeSize, HouseDesignTree);
  RecordMarks boxes = MarksOf(DesignLibrary.Boxes, DesignBoxFileName, BoxRecordSize, SpaceRecord);
  std::vector<RecordMarks> files;
  const char* names[] = {ConsDesignFileName, BayDesignFileName, HouseDesignFileName};
  for (int i = 0; i < 3; ++i) {
    // Whatever a tree or a chain reaches is in use, also where the walk of
    // it meets a fault.
    CheckIndexTree(index, DesignTree(Kinds[i]), nodes.Reached);
    RecordMarks designs = MarksOf(DesignFile(Kinds[i]), names[i], DesignRecordSize, SpaceRecord);
    for (const PickListNode& n : LoadIndexList(index, DesignTree(Kinds[i])).Nodes) {
      DesignChainRecords found;
      if (CheckDesignChain(*designs.File, DesignLibrary.Boxes, n.Id, found).empty()) {
        MarkAll(boxes, found.BoxRecords);
      } else {
        // A chain that fails its check is followed again by its links alone, so that the records
        // still reachable from its head count as in use.
        BoundedWalk walk;
        found.Records = FollowRecordChain(*designs.File, n.Id, DesignRecordSize, walk);
      }
      MarkAll(designs, found.Records);
    }
    files.push_back(std::move(designs));
  }
  files.push_back(std::move(nodes));
  files.push_back(std::move(boxes));
  for (RecordMarks& m : files)
    if (std::string fault = MarkFreeList(m); !fault.empty()) return fault;
  return "";
}

DesignLibraryCheck CheckDesignLibrary() {
  DesignLibraryCheck check;
  LibraryFilesOpen open;
  check.Fault = Walk(check.Lost);
  return check;
}

}  // namespace kelvor

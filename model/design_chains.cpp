/*
 * Stores the current structure as a linked chain of fixed-size records, and reads or frees such a
 * chain once it has been checked whole. Each kind of record has its own range of serials, in the
 * order headers, sides, modules, ridges, rafters, answers; StructureRecords produces that order,
 * CheckRecords proves it and ReadRecords relies on it. SoundChain stands before both reading and
 * freeing, and fills the DesignChainRecords they work from. A save writes the new chain completely
 * before the old one is freed. A refusal leaves its reason in DesignChains.Fault.
 */
#include "model/design_chains.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "foundation/bounded_walk.h"
#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/record_file.h"
#include "model/box_chains.h"
#include "model/box_resize.h"
#include "model/default_window.h"
#include "model/setup_lookups.h"
#include "model/structure_lists.h"
#include "model/window_setup.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

DesignChainsState DesignChains;

namespace {

// Gives back false so that a caller can record the fault and return in one statement.
bool Refuse(const std::string& fault) {
  DesignChains.Fault = fault;
  return false;
}

// Index counts along the chain from 0 and is not the record number; it must be within Found, as
// nothing here tests it.
std::string At(std::size_t index, const DesignChainRecords& found) {
  return "record " + std::to_string(found.Records[index]) + " (serial " +
         std::to_string(DesignSerial(found.Bytes[index])) + ")";
}

// The walk along the records of a chain that the check has read, range by
// range: each range's records must carry its serials from First on, one
// after the other.
struct SerialCursor {
  // Held by reference: CheckBoxChain adds box records to the same object while the cursor walks,
  // but Records and Bytes must not change meanwhile.
  const DesignChainRecords& Found;
  std::size_t Next = 0;
  bool InRange(int low, int high) const {
    if (Next >= Found.Bytes.size()) return false;
    int32_t serial = DesignSerial(Found.Bytes[Next]);
    // High itself is outside the range, so the start of the next range can be passed as it stands.
    return serial >= low && serial < high;
  }
  // "" when the next Count records carry Serial, Serial + 1 ...
  std::string Take(int32_t serial, int count) {
    // Next moves only past records that fitted, so after a failure it still points at the wrong
    // one. With serials 1, 2, 4 and Take(1, 3), it stops at index 2 and reports that serial 3
    // belongs there. A count of 0 takes nothing and succeeds, as for a design without sides.
    for (int i = 0; i < count; ++i, ++Next) {
      if (Next >= Found.Bytes.size()) return "the chain ends before serial " + std::to_string(serial + i);
      if (DesignSerial(Found.Bytes[Next]) != serial + i)
        return At(Next, Found) + " where serial " + std::to_string(serial + i) + " belongs";
    }
    return "";
  }
};

// The box chain of a module: within the box file, sharing no record with
// another module's.
std::string CheckBoxChain(platform::DosFile& box, int32_t first, std::set<int32_t>& reached,
                          DesignChainRecords& found) {
  // The walk catches a chain that loops into itself; the set Reached, shared by the modules of one
  // design, catches a record already used by another window. Freeing depends on both, since a
  // shared record would otherwise be freed twice.
  BoundedWalk walk;
  std::vector<int32_t> records = FollowRecordChain(box, first, BoxRecordSize, walk);
  if (walk.Fault) return "the box chain at " + std::to_string(first) + " loops or leaves its file";
  for (int32_t r : records)
    if (!reached.insert(r).second) return "box record " + std::to_string(r) + " is in two windows";
  // Only a chain that passed both tests is added. BoxChains therefore lists the modules with a
  // window, in chain order, and has no entry for those without one.
  found.BoxChains.push_back(first);
  found.BoxRecords.insert(found.BoxRecords.end(), records.begin(), records.end());
  return "";
}

std::string CheckModules(SerialCursor& at, int32_t sides, platform::DosFile& box, DesignChainRecords& found) {
  std::set<int32_t> reached;
  int32_t side = 1, onSide = 0;
  // InRange only decides whether another module follows; Take then insists on the exact serials,
  // so a gap between two modules is a fault and not the end of the range.
  for (int32_t serial = FirstModuleSerial; at.InRange(FirstModuleSerial, 3000); serial += RecordsPerModule) {
    const std::size_t first = at.Next;
    if (std::string fault = at.Take(serial, RecordsPerModule); !fault.empty()) return fault;
    // Side numbers may stay equal or rise, never fall. With 3 sides, modules of sides 1, 1, 3
    // pass, side 2 simply having none, while 2 followed by 1 is refused. Starting from side 1 also
    // refuses 0 and negative numbers, so ReadRecords can use the number less 1 as an index.
    const int32_t number = ModuleSideNumber(found.Bytes[first]);
    if (number < side || number > sides)
      return At(first, found) + ": a module of side " + std::to_string(number) + " after side " + std::to_string(side);
    // The count starts again at each new side, because the slots are limited per side and not per
    // design.
    if (number != side) onSide = 0;
    side = number;
    if (++onSide > SideModuleSlots) return "side " + std::to_string(side) + " holds more than 20 modules";
    // A first box of 0 means that the module was stored without a window, which is no fault.
    if (int32_t boxFirst = ModuleFirstBox(found.Bytes[first]); boxFirst != 0)
      if (std::string fault = CheckBoxChain(box, boxFirst, reached, found); !fault.empty()) return fault;
  }
  return "";
}

std::string CheckRafters(SerialCursor& at, int32_t segments, DesignChainRecords& found) {
  int32_t segment = 1;
  for (int32_t serial = FirstRafterSerial; at.InRange(FirstRafterSerial, AnswersSerial); ++serial) {
    const std::size_t record = at.Next;
    if (std::string fault = at.Take(serial, 1); !fault.empty()) return fault;
    // The same rule as for modules: numbers from 1 to the segment count, never falling. With no
    // segments, any rafter is refused, so ReadRecords never looks for a segment that was not made.
    const int32_t number = RafterSegmentNumber(found.Bytes[record]);
    if (number < segment || number > segments)
      return At(record, found) + ": a rafter of segment " + std::to_string(number) + " after segment " +
             std::to_string(segment);
    segment = number;
  }
  return "";
}

std::string CheckRecords(platform::DosFile& box, DesignChainRecords& found) {
  SerialCursor at{found};
  // The headers must be proved present before the counts are read from the first and third of
  // them.
  if (std::string fault = at.Take(1, HeaderRecords); !fault.empty()) return fault;
  const int32_t sides = HeaderSideCount(found.Bytes[0]);
  const int32_t segments = HeaderSegmentCount(found.Bytes[2]);
  if (sides < 0 || sides > MaxStoredSides)
    return "its side count " + std::to_string(sides) + " is not one of 0 to " + std::to_string(MaxStoredSides);
  // Segments are stored inside the side records, the first segment with the first side and so on,
  // so there can be no more of them than sides.
  if (segments < 0 || segments > sides)
    return "its roof segment count " + std::to_string(segments) + " is not one of 0 to its " + std::to_string(sides) +
           " sides";
  // The header's count fixes how many side records must follow. It was bounded above, so the
  // product cannot overflow or run into absurd lengths.
  if (std::string fault = at.Take(FirstSideSerial, sides * RecordsPerSide); !fault.empty()) return fault;
  if (std::string fault = CheckModules(at, sides, box, found); !fault.empty()) return fault;
  for (int32_t serial = FirstRidgeSerial; at.InRange(FirstRidgeSerial, FirstRafterSerial); ++serial)
    if (std::string fault = at.Take(serial, 1); !fault.empty()) return fault;
  if (std::string fault = CheckRafters(at, segments, found); !fault.empty()) return fault;
  // The answers record is optional and there is at most one. A second one, or a record of an
  // earlier range turning up late, stays unread and is reported by the next test.
  if (at.InRange(AnswersSerial, AnswersSerial + 1)) ++at.Next;
  if (at.Next < found.Bytes.size()) return At(at.Next, found) + " is out of order";
  return "";
}

// The current structure's records under Key, the modules' windows at the
// box chains given in order; the links are left for the writer.
std::vector<DesignRecord> StructureRecords(const Structure& s, const std::string& key,
                                           const std::vector<int32_t>& boxChains) {
  std::vector<DesignRecord> records;
  // Adds Count records with consecutive serials and gives the index of the first. An index is
  // returned because adding may move the vector's contents; a reference or pointer taken from it
  // is good only until the next call.
  auto add = [&](int32_t serial, int count) {
    for (int i = 0; i < count; ++i) {
      records.push_back(DesignRecord{});
      PutDesignHead(records.back(), 0, key, serial + i);
    }
    return records.size() - static_cast<std::size_t>(count);
  };
  for (int n = 1; n <= HeaderRecords; ++n) PutHeaderRecord(records[add(n, 1)], n, s);
  auto segment = s.RoofSegments.Nodes.begin();
  int32_t serial = FirstSideSerial;
  for (const PlanSide& side : s.PlanSides.Nodes) {
    // Sides and segments are paired by position until the segments run out: with 4 sides and 3
    // segments, the fourth side is written with a null segment.
    const RoofSegment* stored = segment != s.RoofSegments.Nodes.end() ? &*segment++ : nullptr;
    PutSideRecords(&records[add(serial, RecordsPerSide)], side, stored);
    serial += RecordsPerSide;
  }
  std::size_t window = 0;
  serial = FirstModuleSerial;
  int32_t sideNumber = 0;
  for (const PlanSide& side : s.PlanSides.Nodes) {
    ++sideNumber;
    for (int32_t n = 1; n <= side.ModuleCount; ++n) {
      const Module* m = SideModule(side, n);
      if (!m) continue;
      // BoxChains has one entry per module present, 0 for one without a window. Window stays in
      // step only because WriteNewStructureChain visits sides and modules in this same order and
      // skips the same empty slots.
      PutModuleRecords(&records[add(serial, RecordsPerModule)], *m, sideNumber, boxChains[window++]);
      serial += RecordsPerModule;
    }
  }
  serial = FirstRidgeSerial;
  for (const Ridge& r : s.Ridges.Nodes) PutRidgeRecord(records[add(serial++, 1)], r);
  serial = FirstRafterSerial;
  int32_t segmentNumber = 0;
  for (const RoofSegment& seg : s.RoofSegments.Nodes) {
    // Rafters carry the number of their segment, counted from 1, as their only tie to it; the
    // check expects these numbers in rising order, which this nesting gives.
    ++segmentNumber;
    for (const Rafter& r : seg.Rafters.Nodes) PutRafterRecord(records[add(serial++, 1)], r, segmentNumber);
  }
  if (StructureHasAnswers(s)) PutAnswersRecord(records[add(AnswersSerial, 1)], s);
  return records;
}

// Why the structure cannot be stored; "" when it can.
std::string StructureMisfit(const Structure& s) {
  // The limits belong to the serial ranges: records are told apart by serial when read back, so
  // one kind must not run into the range of the next.
  const int32_t sides = CountListNodes(s.PlanSides), segments = CountListNodes(s.RoofSegments);
  int64_t modules = 0, rafters = 0;
  for (const PlanSide& side : s.PlanSides.Nodes)
    for (int32_t n = 1; n <= side.ModuleCount; ++n) modules += SideModule(side, n) != nullptr;
  for (const RoofSegment& seg : s.RoofSegments.Nodes) rafters += CountListNodes(seg.Rafters);
  if (sides > MaxStoredSides) return "it has more than 333 sides";
  if (modules > MaxStoredModules) return "it has more than 333 modules";
  if (CountListNodes(s.Ridges) > MaxStoredRidges) return "it has more than 1000 ridges";
  if (rafters > MaxStoredRafters) return "it has more than 2000 rafters";
  // The chain check takes the number of side records from the stored count, so a count that
  // differs from the list would make a chain that is refused when read.
  if (s.SideCount != sides || s.SegmentCount != segments) return "its side or segment count does not match its plan";
  if (segments > sides) return "it has more roof segments than sides";
  return "";
}

// A new module after the side's last; none when the side's 20 slots are
// full (the chain check refuses such a chain before anything is read, and
// this bound holds whatever it lets through).
Module* AddModule(PlanSide& side) {
  if (side.ModuleCount < 0 || side.ModuleCount >= SideModuleSlots) return nullptr;
  // The count before the increase is the index of the free slot: a side with 3 modules fills
  // Modules[3] and then counts 4.
  std::unique_ptr<Module>& slot = side.Modules[static_cast<std::size_t>(side.ModuleCount)];
  slot = std::make_unique<Module>();
  ++side.ModuleCount;
  return slot.get();
}

// A module stored without a window: the default window at the size of its
// descriptor, set up with its window system when the systems are loaded.
void MakeBlankWindow(Module& m) {
  // The mark makes a later save write no box chain for this module, so it is stored without a
  // window again. The descriptor must already be read, since the size and the window system come
  // from it.
  m.Blank = 1;
  NewDefaultWindow(m.Boxes);
  ResizeBoxList(m.Boxes, m.Boxes, 0, 0, m.Window.Width, m.Window.Height);
  if (CountTableRecords(SetupTables.PLSystems) > 0) SetupWindowWithSystem(m.Boxes, m.Window);
}

// The checked chain into the current structure; false, with the fault,
// when a side would hold more modules than it has slots.
bool ReadRecords(platform::DosFile& box, const DesignChainRecords& found) {
  // From here on the former structure is gone, which is why the chain has to be checked before
  // this function is called.
  FreeStructure();
  Structure& s = CurrentStructure();
  const std::vector<DesignRecord>& bytes = found.Bytes;
  for (int n = 1; n <= HeaderRecords; ++n) GetHeaderRecord(bytes[static_cast<std::size_t>(n - 1)], n, s);
  std::size_t at = HeaderRecords;
  // These pointers are kept while more sides and segments are added, so they depend on the lists
  // leaving existing nodes where they are.
  std::vector<PlanSide*> sides;
  std::vector<RoofSegment*> segments;
  for (int32_t i = 1; i <= s.SideCount; ++i, at += RecordsPerSide) {
    sides.push_back(&NewPlanSide(s.PlanSides));
    RoofSegment* segment = i <= s.SegmentCount ? &NewRoofSegment(s.RoofSegments) : nullptr;
    if (segment) segments.push_back(segment);
    GetSideRecords(&bytes[at], *sides.back(), segment);
  }
  // The rings are linked only when every side and segment exists.
  LinkPlanSides(s.PlanSides, s.SideCount);
  LinkRoofSegments(s.RoofSegments, s.SegmentCount);
  for (; at < bytes.size() && DesignSerial(bytes[at]) < 3000; at += RecordsPerModule) {
    const int32_t side = ModuleSideNumber(bytes[at]);
    Module* m = AddModule(*sides[static_cast<std::size_t>(side - 1)]);
    if (!m) return Refuse("The stored design is damaged: side " + std::to_string(side) + " holds more than 20 modules");
    GetModuleRecords(&bytes[at], *m);
    // Done straight after the descriptor is read, and before MakeBlankWindow, which sets the
    // window up from that descriptor.
    DecodeSystemChoice(m->Window);
    if (int32_t first = ModuleFirstBox(bytes[at]); first != 0)
      ReadBoxChain(box, first, m->Boxes);
    else
      MakeBlankWindow(*m);
  }
  for (; at < bytes.size() && DesignSerial(bytes[at]) < FirstRafterSerial; ++at)
    GetRidgeRecord(bytes[at], NewRidge(s.Ridges));
  for (; at < bytes.size() && DesignSerial(bytes[at]) < AnswersSerial; ++at)
    GetRafterRecord(bytes[at],
                    GetNewLink(segments[static_cast<std::size_t>(RafterSegmentNumber(bytes[at]) - 1)]->Rafters));
  // Sorting waits until all rafters are in, since they are added one at a time in stored order.
  for (RoofSegment* segment : segments) SortRafterList(segment->Rafters);
  // Clearing stands before the answers and outside their condition, because a chain without an
  // answers record would otherwise pass this point with no clearing at all.
  ClearScriptVariables();
  if (at < bytes.size()) GetAnswersRecord(bytes[at], s);
  GetPF_RF_BRS();
  return true;
}

// The chain from First checked whole; false, with the fault, when it is
// damaged.
bool SoundChain(platform::DosFile& design, platform::DosFile& box, int32_t first, DesignChainRecords& found) {
  DesignChains.Fault.clear();
  if (std::string fault = CheckDesignChain(design, box, first, found); !fault.empty())
    return Refuse("The stored design is damaged: " + fault);
  return true;
}

}  // namespace

std::string CheckDesignChain(platform::DosFile& design, platform::DosFile& box, int32_t first,
                             DesignChainRecords& found) {
  found = DesignChainRecords{};
  if (first == 0) return "there is no design";
  BoundedWalk walk;
  found.Records = FollowRecordChain(design, first, DesignRecordSize, walk);
  if (walk.Fault) return "its records loop or leave the file at record " + std::to_string(walk.FaultAt);
  // All the bytes are read before any check, so that the checks and the later reading work on one
  // and the same copy. On a refusal Found may be partly filled and must not be used.
  found.Bytes.resize(found.Records.size());
  for (std::size_t i = 0; i < found.Records.size(); ++i)
    ReadRec(design, found.Records[i], found.Bytes[i].data(), DesignRecordSize);
  return CheckRecords(box, found);
}

bool StructureHasAnswers(const Structure& s) {
  auto set = [](int16_t v) { return v != 0; };
  return s.Answered != 0 || std::any_of(s.Selections.begin(), s.Selections.end(), set) ||
         std::any_of(s.Numbers.begin(), s.Numbers.end(), set);
}

bool WriteNewStructureChain(platform::DosFile& design, platform::DosFile& box, const std::string& key,
                            int32_t& first) {
  DesignChains.Fault.clear();
  const Structure& s = CurrentStructure();
  // The only refusal, placed before the first write to either file; First keeps its value in that
  // case.
  if (std::string misfit = StructureMisfit(s); !misfit.empty()) return Refuse("The design cannot be stored: " + misfit);
  std::vector<int32_t> boxChains;
  for (const PlanSide& side : s.PlanSides.Nodes)
    for (int32_t n = 1; n <= side.ModuleCount; ++n) {
      const Module* m = SideModule(side, n);
      if (!m) continue;
      int32_t chain = 0;
      // Blank and empty windows keep chain 0, which the module record stores as having no window.
      if (!m->Blank && !m->Boxes.Nodes.empty()) WriteBoxChain(box, chain, m->Boxes, key);
      boxChains.push_back(chain);
    }
  std::vector<DesignRecord> records = StructureRecords(s, key, boxChains);
  std::vector<int32_t> numbers;
  // All record numbers are drawn before any record is written, because each record holds the
  // number of its successor. With numbers 12, 5 and 9, record 12 links to 5, record 5 to 9, and
  // record 9 ends the chain with 0.
  for (std::size_t i = 0; i < records.size(); ++i) numbers.push_back(NewClearedRecord(design, DesignRecordSize));
  for (std::size_t i = 0; i < records.size(); ++i) {
    PutI32(records[i].data(), i + 1 < records.size() ? numbers[i + 1] : 0);
    WriteRec(design, numbers[i], records[i].data(), DesignRecordSize);
  }
  // There is always a first number, since the headers are written even for a structure without
  // sides.
  first = numbers.front();
  return true;
}

bool WriteStructureChain(platform::DosFile& design, platform::DosFile& box, int32_t& first, const std::string& key) {
  int32_t written = 0;
  if (!WriteNewStructureChain(design, box, key, written)) return false;
  const int32_t old = std::exchange(first, written);
  if (old != 0 && !FreeDesignChain(design, box, old))
    LogNote("The old design chain was left in place: " + DesignChains.Fault);
  // Freeing the old chain may have left a fault. It is logged first and then dropped, because the
  // save itself succeeded.
  DesignChains.Fault.clear();
  return true;
}

bool ReadStructureChain(platform::DosFile& design, platform::DosFile& box, int32_t first) {
  DesignChainRecords found;
  if (!SoundChain(design, box, first, found)) return false;
  // A chain refused by SoundChain leaves the current structure alone. A refusal by ReadRecords
  // comes after the former structure was freed, so the half-read one is freed too.
  if (ReadRecords(box, found)) return true;
  FreeStructure();
  return false;
}

bool FreeDesignChain(platform::DosFile& design, platform::DosFile& box, int32_t first) {
  DesignChainRecords found;
  if (!SoundChain(design, box, first, found)) return false;
  // The box chains go first, from the list the check collected, while the module records that name
  // them are still in place.
  for (int32_t chain : found.BoxChains) FreeRecordChain(box, chain, BoxRecordSize);
  FreeRecordChain(design, first, DesignRecordSize);
  return true;
}

}  // namespace kelvor

/*
 * Lists the units of an order that can be put in a batch, and writes or clears the batch
 * assignment each one holds. A window item keeps its assignment in its own item record; a house,
 * conservatory or bay item leads to a chain of design records, where the two header records and
 * the module records keep them. Each listed unit notes the record and byte offset of its
 * assignment, and SetUnitBatch writes there without walking the chains again, so a unit holds good
 * only while those records stay in place.
 */
#include "model/design_batches.h"

#include <array>
#include <string>

#include "foundation/bounded_walk.h"
#include "foundation/byte_order.h"
#include "foundation/error_log.h"
#include "foundation/record_file.h"
#include "jobs/job_records.h"
#include "jobs/order_files.h"
#include "model/code_matching.h"
#include "model/design_chains.h"
#include "model/window_descriptor_slot.h"

namespace kelvor {

namespace {

// Where header 1 keeps the second batch assignment and header 2 the first:
// bin 1, bin 2, batch number.
constexpr int SecondAssignmentAt = 140;
constexpr int FirstAssignmentAt = 121;

// Clears the assignment at Bytes (bin 1, bin 2, then the batch number)
// when its batch number matches; whether it did.
bool ClearAssignment(uint8_t* bytes, int32_t batch) {
  constexpr int BatchAt = 4;
  // CodesMatch takes 0 on either side as a match. Batch 0 therefore clears whatever assignment it
  // meets, and an assignment whose number is already 0 has its bins zeroed too and is reported as
  // changed.
  if (!CodesMatch(GetI32(bytes + BatchAt), batch)) return false;
  PutI16(bytes, 0);
  PutI16(bytes + 2, 0);
  PutI32(bytes + BatchAt, 0);
  return true;
}

// A window descriptor holds its assignment in the same layout.
bool ClearSpecBatch(uint8_t* descriptor, int32_t batch) {
  // Ties the descriptor's offsets to the layout ClearAssignment writes; if a field moved, the
  // build would stop instead of zeroes landing on its neighbour.
  static_assert(SpecBin2At == SpecBin1At + 2 && SpecBatchNumberAt == SpecBin1At + 4);
  return ClearAssignment(descriptor + SpecBin1At, batch);
}

void ClearChainBatch(platform::DosFile& design, int32_t first, int32_t batch) {
  DesignChainRecords found;
  // The chain is checked before the first write, so a design with a faulty chain is left as it
  // was, with a note in the log.
  if (std::string fault = CheckDesignChain(design, OrderFiles.Boxes, first, found); !fault.empty()) {
    LogNote("A batch was not cleared from the design at " + std::to_string(first) + ": " + fault);
    return;
  }
  for (std::size_t i = 0; i < found.Records.size(); ++i) {
    DesignRecord& r = found.Bytes[i];
    const int32_t serial = DesignSerial(r);
    bool changed = false;
    if (serial == 1) changed = ClearAssignment(r.data() + SecondAssignmentAt, batch);
    if (serial == 2) changed = ClearAssignment(r.data() + FirstAssignmentAt, batch);
    // The remainder test picks one record from each module's run of RecordsPerModule, the one at
    // the same place as FirstModuleSerial. A module without a first box is passed over, as it is
    // when units are listed.
    if (serial >= FirstModuleSerial && serial < 3000 &&
        serial % RecordsPerModule == FirstModuleSerial % RecordsPerModule && ModuleFirstBox(r) != 0)
      changed = ClearSpecBatch(r.data() + ModuleWindowAt, batch);
    if (changed) WriteRec(design, found.Records[i], r.data(), DesignRecordSize);
  }
}

// Null means that the kind has no design chain, window items included; callers must test for it.
platform::DosFile* DesignFileOfItem(uint8_t kind) {
  switch (kind) {
    case ItemHouse: return &OrderFiles.Houses;
    case ItemConservatory: return &OrderFiles.Conservatories;
    case ItemBay: return &OrderFiles.Bays;
    default: return nullptr;
  }
}

constexpr int RoofAt = 23;  // the first record's roof word: above 0 when the structure has a roof

void ReadAssignment(const uint8_t* bytes, BatchUnit& unit) {
  unit.FirstBin = GetI16(bytes);
  unit.LastBin = GetI16(bytes + 2);
  unit.Batch = GetI32(bytes + 4);
}

// The units of a structure item's design chain: the miscellaneous parts,
// the windowed modules in chain order, then the roof.
void AddStructureUnits(platform::DosFile& design, int32_t first, const BatchUnit& item, std::vector<BatchUnit>& units) {
  DesignChainRecords found;
  if (std::string fault = CheckDesignChain(design, OrderFiles.Boxes, first, found); !fault.empty()) {
    LogNote("The units of the design at " + std::to_string(first) + " are not listed: " + fault);
    return;
  }
  BatchUnit roof;
  bool hasRoof = false;
  for (std::size_t i = 0; i < found.Records.size(); ++i) {
    const DesignRecord& r = found.Bytes[i];
    const int32_t serial = DesignSerial(r);
    // The copy brings the item's record, kind, quantity and style name along; Record then names
    // the design record, while ItemRecord still leads back to the item.
    BatchUnit unit = item;
    unit.Record = found.Records[i];
    if (serial == 1) {
      // The roof's assignment is in the first header, but its unit is held back until the loop
      // ends so that it follows the modules.
      hasRoof = GetI16(r.data() + RoofAt) > 0;
      roof = unit;
      roof.Part = BatchUnitPart::Roof;
      roof.At = SecondAssignmentAt;
      ReadAssignment(r.data() + SecondAssignmentAt, roof);
    } else if (serial == 2) {
      unit.Part = BatchUnitPart::Miscellaneous;
      unit.At = FirstAssignmentAt;
      ReadAssignment(r.data() + FirstAssignmentAt, unit);
      units.push_back(unit);
    } else if (serial >= FirstModuleSerial && serial < 3000 &&
               serial % RecordsPerModule == FirstModuleSerial % RecordsPerModule) {
      // A blank module (no box chain) is no unit: it has nothing to make,
      // and a batch deleted could not clear it.
      unit.Window = GetWindowSpec(r.data() + ModuleWindowAt);
      if (unit.Window.Height <= 0 || ModuleFirstBox(r) == 0) continue;
      unit.Part = BatchUnitPart::Module;
      // Counted from the start of the record, not of the descriptor, because SetUnitBatch adds it
      // to the whole record's bytes.
      unit.At = ModuleWindowAt + SpecBin1At;
      ReadAssignment(r.data() + unit.At, unit);
      units.push_back(unit);
    }
  }
  if (hasRoof) units.push_back(roof);
}

}  // namespace

std::vector<BatchUnit> OrderBatchUnits(int32_t firstItem) {
  std::vector<BatchUnit> units;
  BoundedWalk walk;
  std::vector<int32_t> items = FollowRecordChain(OrderFiles.Items, firstItem, OrderItemSize, walk);
  // A fault in the chain is only noted; the items the walk did return are still listed.
  if (walk.Fault) LogNote("The items of an order leave their file at " + std::to_string(walk.FaultAt));
  std::array<uint8_t, OrderItemSize> bytes{};
  for (int32_t r : items) {
    ReadRec(OrderFiles.Items, r, bytes.data(), OrderItemSize);
    const OrderItem item = GetOrderItem(bytes.data());
    BatchUnit unit;
    unit.ItemRecord = r;
    unit.ItemKind = item.ItemKind;
    unit.Quantity = item.Quantity;
    unit.StyleName = item.StyleName.str();
    if (item.ItemKind == ItemWindow) {
      unit.Window = item.Window;
      unit.Record = r;
      unit.At = OrderItemWindowAt + SpecBin1At;
      ReadAssignment(bytes.data() + unit.At, unit);
      units.push_back(unit);
    } else if (platform::DosFile* design = DesignFileOfItem(item.ItemKind)) {
      AddStructureUnits(*design, item.DesignStart, unit, units);
    }
  }
  return units;
}

void SetUnitBatch(const BatchUnit& unit, int16_t firstBin, int16_t lastBin, int32_t batch) {
  // OrderBatchUnits sets no Part for a window item, so such a unit is known here by the value
  // BatchUnit starts with.
  const bool isItem = unit.Part == BatchUnitPart::Window;
  platform::DosFile* file = isItem ? &OrderFiles.Items : DesignFileOfItem(unit.ItemKind);
  if (file == nullptr) return;
  const int size = isItem ? OrderItemSize : DesignRecordSize;
  // One buffer serves both files, so DesignRecordSize must not exceed OrderItemSize.
  std::array<uint8_t, OrderItemSize> bytes{};
  // The whole record is read first, so that writing it back changes just the eight bytes of the
  // assignment.
  ReadRec(*file, unit.Record, bytes.data(), size);
  PutI16(bytes.data() + unit.At, firstBin);
  PutI16(bytes.data() + unit.At + 2, lastBin);
  PutI32(bytes.data() + unit.At + 4, batch);
  WriteRec(*file, unit.Record, bytes.data(), size);
}

void ClearBatchNumbers(int32_t firstItem, int32_t batch) {
  BoundedWalk walk;
  std::vector<int32_t> items = FollowRecordChain(OrderFiles.Items, firstItem, OrderItemSize, walk);
  if (walk.Fault) LogNote("The items of an order leave their file at " + std::to_string(walk.FaultAt));
  std::array<uint8_t, OrderItemSize> item{};
  for (int32_t r : items) {
    ReadRec(OrderFiles.Items, r, item.data(), OrderItemSize);
    const uint8_t kind = item[OrderItemKindAt];
    if (kind == ItemWindow) {
      // The item is written back only when its assignment matched; structure items are not
      // rewritten, as their assignments lie in the design file.
      if (ClearSpecBatch(item.data() + OrderItemWindowAt, batch))
        WriteRec(OrderFiles.Items, r, item.data(), OrderItemSize);
    } else if (platform::DosFile* design = DesignFileOfItem(kind)) {
      ClearChainBatch(*design, GetI32(item.data() + OrderItemDesignAt), batch);
    }
  }
}

}  // namespace kelvor

#include "drawing/display_list.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/float6.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "foundation/text_convert.h"
#include "platform/memory_budget.h"

namespace kelvor {

namespace {

// What the header and an entity take on the heap: the header's chain head,
// extent and flag; an entity's link, sweep, points, pen, flag and text
// pointer, and its text as a block of its own.
constexpr int64_t DisplayHeaderBytes = 21;
constexpr int64_t DisplayEntityBytes = 33;

// Files of this process's spilled lists are numbered from 1.
int32_t SpillSerial = 0;

int64_t EntityHeapBytes(const DisplayListEntity& e) {
  return DisplayEntityBytes + (e.Text.empty() ? 0 : static_cast<int64_t>(e.Text.size()) + 1);
}

// The largest block the heap can give without cutting into the reserve kept
// for the screens and dialogs.
int64_t FreeBlockBytes() {
  return std::min(platform::LargestHeapBlock(), platform::HeapFree() - MemoryBlocks.HeapReserve);
}

// A coordinate rounded to the nearest whole unit, held to 32 bits.
int32_t RoundCoordinate(double x) { return ClampToLong(std::round(x)); }

// The scratch file of one spilled list: DRAWLIST<station>-<process>-<n>.$$$
// in the scratch directory, so that stations sharing it, and several spilled
// lists of one run, never meet.
std::string DisplayFileName() {
  return Env.ScratchDirectory + "DRAWLIST" + std::to_string(MultiUserLocks.Station) + "-" +
         std::to_string(::getpid()) + "-" + std::to_string(++SpillSerial) + ".$$$";
}

// The drawing is lost: the fault is logged and further entities dropped.
void FailDisplayList(DisplayList& l, const std::string& what, int rc) {
  if (!l.Failed)
    LogNote("Drawing scratch file " + l.FilePath + ": cannot " + what + " (error " + std::to_string(rc) + ")");
  l.Failed = true;
}

bool WriteDisplayRecord(DisplayList& l, const DisplayListEntity& e) {
  uint8_t record[DisplayRecordBytes];
  EncodeDisplayRecord(e, record);
  int rc = platform::WriteAt(l.File, int64_t{l.RecordCount} * DisplayRecordBytes, record, sizeof record);
  if (rc != platform::IoOk) {
    FailDisplayList(l, "write", rc);
    return false;
  }
  ++l.RecordCount;
  return true;
}

// Closes and deletes the scratch file; a failure is logged, never fatal.
void DropDisplayFile(DisplayList& l) {
  if (l.File.Handle < 0) return;
  int closed = platform::CloseFile(l.File);
  int erased = platform::EraseFile(l.FilePath);
  if (closed != platform::IoOk || erased != platform::IoOk)
    LogNote("Drawing scratch file " + l.FilePath + ": cannot delete (error " +
            std::to_string(closed != platform::IoOk ? closed : erased) + ")");
}

// Moves every entity, from the head of the chain, to a new scratch file.
void SpillDisplayList(DisplayList& l) {
  l.FilePath = DisplayFileName();
  // A file left under this name by an earlier process of the same number is
  // removed; the new one is made afresh, never through a link.
  platform::EraseFile(l.FilePath);
  int rc = platform::CreateNewFile(l.File, l.FilePath, 0600);
  if (rc != platform::IoOk) {
    FailDisplayList(l, "create", rc);
    return;
  }
  l.RecordCount = 0;
  l.Spilled = true;
  while (!l.Entities.empty()) {
    if (!WriteDisplayRecord(l, l.Entities.front())) return;
    RemoveDisplayEntity(l, l.Entities.begin());
  }
}

// v lies within [p, q] (either way round), each comparison also holding
// when the two values are within half a unit.
bool AtMost(double a, double b) { return a <= b || RealClose(a, b); }
bool Within(double v, double p, double q) { return (AtMost(p, v) && AtMost(v, q)) || (AtMost(q, v) && AtMost(v, p)); }

void SetFirst(DisplayListEntity& a, int32_t x, int32_t y) {
  a.X1 = x;
  a.Y1 = y;
}
void SetSecond(DisplayListEntity& a, int32_t x, int32_t y) {
  a.X2 = x;
  a.Y2 = y;
}

// Merges B into A along one axis: the coordinates along it are a1, a2 (of
// A) and b1, b2 (of B). True when B is to be removed. Inside says whether B
// lies inside A when neither of A's ends lies within B.
bool MergeAlong(DisplayListEntity& a, const DisplayListEntity& b, double a1, double a2, double b1, double b2,
                bool inside) {
  bool firstIn = Within(a1, b1, b2);
  bool secondIn = Within(a2, b1, b2);
  // B's end with the smaller and the larger coordinate along the axis.
  bool bFirstLow = b1 <= b2;
  int32_t lowX = bFirstLow ? b.X1 : b.X2, lowY = bFirstLow ? b.Y1 : b.Y2;
  int32_t highX = bFirstLow ? b.X2 : b.X1, highY = bFirstLow ? b.Y2 : b.Y1;
  bool rising = a1 < a2;
  if (firstIn && secondIn) {
    SetFirst(a, b.X1, b.Y1);
    SetSecond(a, b.X2, b.Y2);
    return true;
  }
  if (firstIn) {
    if (rising) SetFirst(a, lowX, lowY);
    else SetFirst(a, highX, highY);
    return true;
  }
  if (secondIn) {
    if (rising) SetSecond(a, highX, highY);
    else SetSecond(a, lowX, lowY);
    return true;
  }
  return inside;
}

}  // namespace

bool IsDisplayText(const DisplayListEntity& e) { return !e.Text.empty(); }
bool IsDisplayArc(const DisplayListEntity& e) { return e.Text.empty() && e.Sweep != 0; }
bool IsDisplayLine(const DisplayListEntity& e) { return e.Text.empty() && e.Sweep == 0; }

DisplayList::~DisplayList() {
  DropDisplayFile(*this);
  Entities.clear();
  ReleaseCharge(Charge);
}

void NewDisplayList(DisplayListPtr& l) {
  l.reset();
  ChargeSafe(DisplayHeaderBytes);
  l = std::make_unique<DisplayList>();
  l->Charge = DisplayHeaderBytes;
}

void AddDisplayEntity(DisplayListPtr& l, double x1, double y1, double x2, double y2, uint16_t pen, bool secondStyle,
                      double sweep, const std::string& text) {
  DisplayListEntity e;
  e.Text = text.substr(0, DisplayTextLimit);
  if (!l) NewDisplayList(l);
  e.X1 = RoundCoordinate(x1);
  e.Y1 = RoundCoordinate(y1);
  e.X2 = RoundCoordinate(x2);
  e.Y2 = RoundCoordinate(y2);
  e.Pen = std::min(pen, DisplayPenLimit);
  e.SecondStyle = secondStyle;
  e.Sweep = std::isfinite(sweep) ? sweep : 0;
  if (l->Failed) return;

  DisplayList& list = *l;
  if (list.Entities.empty() && !list.Spilled) {
    list.MinX = std::min(e.X1, e.X2);
    list.MaxX = std::max(e.X1, e.X2);
    list.MinY = std::min(e.Y1, e.Y2);
    list.MaxY = std::max(e.Y1, e.Y2);
  } else {
    list.MinX = std::min({list.MinX, e.X1, e.X2});
    list.MaxX = std::max({list.MaxX, e.X1, e.X2});
    list.MinY = std::min({list.MinY, e.Y1, e.Y2});
    list.MaxY = std::max({list.MaxY, e.Y1, e.Y2});
  }

  if (!list.Spilled) {
    int64_t bytes = EntityHeapBytes(e);
    if (FreeBlockBytes() > DisplaySpillThreshold && ChargeBlock(bytes, 1)) {
      list.Charge += bytes;
      list.Entities.push_front(std::move(e));
      return;
    }
    SpillDisplayList(list);
    if (list.Failed) return;
  }
  WriteDisplayRecord(list, e);
}

std::list<DisplayListEntity>::iterator RemoveDisplayEntity(DisplayList& l, std::list<DisplayListEntity>::iterator it) {
  int64_t bytes = EntityHeapBytes(*it);
  l.Charge -= bytes;
  ReleaseCharge(bytes);
  return l.Entities.erase(it);
}

void FreeDisplayList(DisplayListPtr& l) { l.reset(); }

void ReloadDisplayList(DisplayListPtr& l, bool& failed) {
  failed = false;
  if (!l || !l->Spilled) return;
  DisplayList& list = *l;
  std::list<DisplayListEntity> back;
  int64_t charge = 0;
  for (int32_t i = 0; i < list.RecordCount && !list.Failed; ++i) {
    DisplayListEntity e;
    if (FreeBlockBytes() < DisplayReloadThreshold || !ReadDisplayRecord(list, i, e)) break;
    int64_t bytes = EntityHeapBytes(e);
    if (!ChargeBlock(bytes, 1)) break;
    charge += bytes;
    back.push_front(std::move(e));
  }
  if (list.Failed || static_cast<int32_t>(back.size()) < list.RecordCount) {
    back.clear();
    ReleaseCharge(charge);
    failed = true;
    return;
  }
  DropDisplayFile(list);
  list.Spilled = false;
  list.RecordCount = 0;
  list.Entities = std::move(back);
  list.Charge += charge;
}

void MergeCollinearLines(DisplayList* l) {
  if (!l || l->Spilled) return;
  for (auto a = l->Entities.begin(); a != l->Entities.end(); ++a) {
    if (!IsDisplayLine(*a)) continue;
    // A's line X = r Y + c, taken once: it is not recomputed as A grows.
    bool horizontal = RealClose(a->Y1, a->Y2);
    double r = 0;
    double c = 0;
    if (!horizontal) {
      r = (static_cast<double>(a->X1) - a->X2) / (static_cast<double>(a->Y1) - a->Y2);
      c = a->X1 - r * a->Y1;
    }
    for (auto b = std::next(a); b != l->Entities.end();) {
      bool removed = false;
      if (IsDisplayLine(*b) && b->Pen == a->Pen && b->SecondStyle == a->SecondStyle) {
        bool bHorizontal = RealClose(b->Y1, b->Y2);
        if (horizontal && bHorizontal && RealClose(a->Y1, b->Y1)) {
          removed = MergeAlong(*a, *b, a->X1, a->X2, b->X1, b->X2, Within(b->X1, a->X1, a->X2));
        } else if (!horizontal && !bHorizontal) {
          double rb = (static_cast<double>(b->X1) - b->X2) / (static_cast<double>(b->Y1) - b->Y2);
          if (RealEqual(rb, r) && RealClose(b->X1 - rb * b->Y1, c))
            removed = MergeAlong(*a, *b, a->Y1, a->Y2, b->Y1, b->Y2,
                                 Within(b->Y1, a->Y1, a->Y2) && Within(b->Y2, a->Y1, a->Y2));
        }
      }
      b = removed ? RemoveDisplayEntity(*l, b) : std::next(b);
    }
  }
}

void EncodeDisplayRecord(const DisplayListEntity& e, uint8_t* record) {
  std::memset(record, 0, DisplayRecordBytes);
  if (!EncodeFloat6(e.Sweep, record)) std::memset(record, 0, 6);
  PutI32(record + 6, e.X1);
  PutI32(record + 10, e.Y1);
  PutI32(record + 14, e.X2);
  PutI32(record + 18, e.Y2);
  uint16_t pen = std::min(e.Pen, DisplayPenLimit);
  PutU16(record + 22, static_cast<uint16_t>((pen & 0x7F) | ((pen >> 7) << 8) | (e.SecondStyle ? 0x80 : 0)));
  std::size_t length = std::min(e.Text.size(), DisplayTextLimit);
  record[24] = static_cast<uint8_t>(length);
  std::memcpy(record + 25, e.Text.data(), length);
}

DisplayListEntity DecodeDisplayRecord(const uint8_t* record) {
  DisplayListEntity e;
  e.Sweep = DecodeFloat6(record);
  e.X1 = GetI32(record + 6);
  e.Y1 = GetI32(record + 10);
  e.X2 = GetI32(record + 14);
  e.Y2 = GetI32(record + 18);
  uint16_t word = GetU16(record + 22);
  e.Pen = static_cast<uint16_t>((word & 0x7F) | ((word >> 8) << 7));
  e.SecondStyle = (word & 0x80) != 0;
  std::size_t length = std::min<std::size_t>(record[24], DisplayTextLimit);
  e.Text.assign(reinterpret_cast<const char*>(record + 25), length);
  return e;
}

bool ReadDisplayRecord(DisplayList& l, int32_t index, DisplayListEntity& out) {
  if (!l.Spilled || l.Failed || index < 0 || index >= l.RecordCount) return false;
  uint8_t record[DisplayRecordBytes];
  int rc = platform::ReadAt(l.File, int64_t{index} * DisplayRecordBytes, record, sizeof record);
  if (rc != platform::IoOk) {
    FailDisplayList(l, "read", rc);
    return false;
  }
  out = DecodeDisplayRecord(record);
  return true;
}

}  // namespace kelvor

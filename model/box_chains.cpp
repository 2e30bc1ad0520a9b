/*
 * Stores the boxes of a window design as fixed-size records linked by record number, loads them
 * back, and makes the key of a style name. WriteBoxChain reuses the records of the old chain and
 * adds or frees some to fit the new list; ReadBoxChain refills a list and has the rake values
 * worked out again, as the records lack them. Both follow the whole old chain first and give up on
 * a fault before a record is written or a box loaded. PutBoxRecord and GetBoxRecord share one set
 * of offsets and have to change together.
 */
#include "model/box_chains.h"

#include <array>
#include <cctype>
#include <vector>

#include "foundation/byte_order.h"
#include "foundation/counted_text.h"
#include "foundation/error_log.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"

namespace kelvor {

namespace {

// The key of a name: runs of digits padded to this width, the padded form
// kept up to this length, cut to the key's length.
constexpr std::size_t DigitRunWidth = 4;
// Limits only the choice between the padded and the plain form; the final cut is at KeyLength.
constexpr std::size_t LongestPaddedKey = 9;
constexpr std::size_t KeyLength = 12;

using BoxBytes = std::array<uint8_t, BoxRecordSize>;

// Offsets of the fields of a box record.
constexpr int NameAt = 4;
// The name field fills the 13 bytes from 4 to 16, and the next record number the four bytes before
// it.
constexpr int LeftXAt = 17;
constexpr int TopYAt = 21;
constexpr int RightXAt = 25;
constexpr int BottomYAt = 29;
constexpr int SideKindsAt = 33;  // four bytes: left, right, top, bottom
constexpr int OutlineAt = 37;
constexpr int FrameAt = 41;
constexpr int LevelAt = 45;
constexpr int InternalAt = 46;
constexpr int OptionBitsAt = 47;
constexpr int OpenerCodeAt = 49;
constexpr int SashProfileAt = 51;
// Left is at 53, right at 55, top at 57 and bottom at 59.
constexpr int ProfilesAt = 53;  // four words: left, right, top, bottom
constexpr int GlassUnitAt = 61;
constexpr int BeadFinishAt = 63;
constexpr int SashFinishAt = 65;
constexpr int RightFinishAt = 67;
constexpr int BottomFinishAt = 69;
constexpr int GlassDetailsAt = 71;  // six words
// The six detail words end at byte 82; bytes 83 and 84 belong to no field here and are written as
// 0.
constexpr int HeadYLeftAt = 85;
constexpr int HeadYRightAt = 89;
constexpr int RakeWidthAt = 93;
constexpr int FlatLeftAt = 97;   // the head falls to the right
constexpr int FlatRightAt = 98;  // the head rises to the right
constexpr int RakedAt = 99;
constexpr int GlazedAt = 100;
// Bytes 101 to 108 have no field here either and are also written as 0.
constexpr int FurnitureNumberAt = 109;
constexpr int FurnitureFinishAt = 111;

void PutSideBytes(uint8_t* p, const SideBytes& s) {
  PutU8(p, s.Left);
  PutU8(p + 1, s.Right);
  PutU8(p + 2, s.Top);
  PutU8(p + 3, s.Bottom);
}

// The values are matched to the members by position, so SideBytes has to declare left, right, top
// and bottom in that order.
SideBytes GetSideBytes(const uint8_t* p) { return SideBytes{GetU8(p), GetU8(p + 1), GetU8(p + 2), GetU8(p + 3)}; }

// Only reports the fault; the caller has to return by itself so that it does not work on with the
// partial chain.
void ChainFault(const char* routine, const platform::DosFile& f, const BoundedWalk& walk) {
  FatalError(std::string("Damaged box chain in ") + routine, f.Path, static_cast<int32_t>(walk.FaultAt));
}

}  // namespace

// The buffer must hold BoxRecordSize bytes. A next of 0 marks the last record of the chain. The
// name goes into every record but is not given back by GetBoxRecord.
void PutBoxRecord(uint8_t* bytes, const WindowBox& box, const std::string& name, int32_t next) {
  // Clears the gaps between the fields, so that nothing left in the caller's buffer reaches the
  // file.
  std::fill(bytes, bytes + BoxRecordSize, 0);
  PutI32(bytes, next);
  CountedText<12>(name).Store(bytes + NameAt);
  PutI32(bytes + LeftXAt, box.LeftX);
  PutI32(bytes + TopYAt, box.TopY);
  PutI32(bytes + RightXAt, box.RightX);
  PutI32(bytes + BottomYAt, box.BottomY);
  PutSideBytes(bytes + SideKindsAt, box.SideKinds);
  PutSideBytes(bytes + OutlineAt, box.Outline);
  PutSideBytes(bytes + FrameAt, box.Frame);
  PutU8(bytes + LevelAt, box.Level);
  PutU8(bytes + InternalAt, box.Internal);
  PutI16(bytes + OptionBitsAt, box.OptionBits);
  PutI16(bytes + OpenerCodeAt, box.OpenerCode);
  PutI16(bytes + SashProfileAt, box.SashProfile);
  PutI16(bytes + ProfilesAt, box.Profiles.Left);
  PutI16(bytes + ProfilesAt + 2, box.Profiles.Right);
  PutI16(bytes + ProfilesAt + 4, box.Profiles.Top);
  PutI16(bytes + ProfilesAt + 6, box.Profiles.Bottom);
  PutI16(bytes + GlassUnitAt, box.GlassUnit);
  PutI16(bytes + BeadFinishAt, box.BeadFinish);
  PutI16(bytes + SashFinishAt, box.SashFinish);
  PutI16(bytes + RightFinishAt, box.RightProfileFinish);
  PutI16(bytes + BottomFinishAt, box.BottomProfileFinish);
  // The array's size sets the number of words: with more than seven, the last would overlap
  // HeadYLeft at 85.
  for (std::size_t i = 0; i < box.GlassUnitDetails.size(); ++i)
    PutI16(bytes + GlassDetailsAt + 2 * static_cast<int>(i), box.GlassUnitDetails[i]);
  PutI32(bytes + HeadYLeftAt, box.HeadYLeft);
  PutI32(bytes + HeadYRightAt, box.HeadYRight);
  PutI32(bytes + RakeWidthAt, box.RakeWidth);
  PutU8(bytes + FlatLeftAt, box.FlatLeft);
  PutU8(bytes + FlatRightAt, box.FlatRight);
  PutU8(bytes + RakedAt, box.Raked);
  PutU8(bytes + GlazedAt, box.Glazed);
  PutI16(bytes + FurnitureNumberAt, box.FurnitureNumber);
  PutI16(bytes + FurnitureFinishAt, box.FurnitureFinish);
}

// The link and the name are left out, so a caller that needs the next record has to get it
// elsewhere; ReadBoxChain has the record numbers from FollowRecordChain.
WindowBox GetBoxRecord(const uint8_t* bytes) {
  WindowBox box;
  box.LeftX = GetI32(bytes + LeftXAt);
  box.TopY = GetI32(bytes + TopYAt);
  box.RightX = GetI32(bytes + RightXAt);
  box.BottomY = GetI32(bytes + BottomYAt);
  box.SideKinds = GetSideBytes(bytes + SideKindsAt);
  box.Outline = GetSideBytes(bytes + OutlineAt);
  box.Frame = GetSideBytes(bytes + FrameAt);
  box.Level = GetU8(bytes + LevelAt);
  box.Internal = GetU8(bytes + InternalAt);
  box.OptionBits = GetI16(bytes + OptionBitsAt);
  box.OpenerCode = GetI16(bytes + OpenerCodeAt);
  box.SashProfile = GetI16(bytes + SashProfileAt);
  box.Profiles.Left = GetI16(bytes + ProfilesAt);
  box.Profiles.Right = GetI16(bytes + ProfilesAt + 2);
  box.Profiles.Top = GetI16(bytes + ProfilesAt + 4);
  box.Profiles.Bottom = GetI16(bytes + ProfilesAt + 6);
  box.GlassUnit = GetI16(bytes + GlassUnitAt);
  box.BeadFinish = GetI16(bytes + BeadFinishAt);
  box.SashFinish = GetI16(bytes + SashFinishAt);
  box.RightProfileFinish = GetI16(bytes + RightFinishAt);
  box.BottomProfileFinish = GetI16(bytes + BottomFinishAt);
  for (std::size_t i = 0; i < box.GlassUnitDetails.size(); ++i)
    box.GlassUnitDetails[i] = GetI16(bytes + GlassDetailsAt + 2 * static_cast<int>(i));
  box.HeadYLeft = GetI32(bytes + HeadYLeftAt);
  box.HeadYRight = GetI32(bytes + HeadYRightAt);
  box.RakeWidth = GetI32(bytes + RakeWidthAt);
  box.FlatLeft = GetU8(bytes + FlatLeftAt);
  box.FlatRight = GetU8(bytes + FlatRightAt);
  box.Raked = GetU8(bytes + RakedAt);
  box.Glazed = GetU8(bytes + GlazedAt);
  box.FurnitureNumber = GetI16(bytes + FurnitureNumberAt);
  box.FurnitureFinish = GetI16(bytes + FurnitureFinishAt);
  // These are the values of a level head, given to raked boxes too. They hold only until
  // ApplyOutlineRake has run over the list, so a raked box read by this function alone is not
  // ready for rake calculations.
  box.RakeCosine = 1;
  box.RakeSine = 0;
  box.RakeSine2 = 0;
  box.RakeAngle = 0;
  return box;
}

// On return first is the head of the new chain. It changes only when the old chain had no records,
// since otherwise the old head is reused. On an error it is left as it was.
void WriteBoxChain(platform::DosFile& f, int32_t& first, const BoxList& list, const std::string& name) {
  // An empty list would leave the old chain in place with nothing to say
  // where it ends: refused before anything is written.
  if (list.Nodes.empty()) {
    FatalError("Empty box list in WriteBoxChain", name, 0);
    return;
  }
  BoundedWalk walk;
  std::vector<int32_t> records = FollowRecordChain(f, first, BoxRecordSize, walk);
  if (walk.Fault) {
    ChainFault("WriteBoxChain", f, walk);
    return;
  }
  // The records to write: the old chain's, then fresh ones as needed. The
  // old records beyond the list's length are the surplus, freed last.
  const std::size_t boxes = list.Nodes.size();
  // For an old chain 5, 8, 9 and two boxes, 5 and 8 are kept and 9 is surplus. The surplus has to
  // be copied before the resize below drops it.
  std::vector<int32_t> surplus;
  if (records.size() > boxes) surplus.assign(records.begin() + static_cast<std::ptrdiff_t>(boxes), records.end());
  records.resize(std::min(records.size(), boxes));
  while (records.size() < boxes) records.push_back(NewClearedRecord(f, BoxRecordSize));
  BoxBytes bytes{};
  std::size_t i = 0;
  for (const WindowBox& box : list.Nodes) {
    // All record numbers are settled before the first write, so each record can name its successor
    // at once. The last one gets 0, which cuts the surplus off from the chain.
    int32_t next = i + 1 < boxes ? records[i + 1] : 0;
    PutBoxRecord(bytes.data(), box, name, next);
    WriteRec(f, records[i], bytes.data(), BoxRecordSize);
    ++i;
  }
  // The surplus records were not rewritten and still link to one another, so freeing from the
  // first reaches the rest. By now no record of the new chain points to them.
  if (!surplus.empty()) FreeRecordChain(f, surplus.front(), BoxRecordSize);
  first = records.front();
}

void ReadBoxChain(platform::DosFile& f, int32_t first, BoxList& list) {
  // The list is emptied before the chain is checked, so after a fault the caller has an empty list
  // and not the earlier boxes.
  FreeListNodes(list);
  BoundedWalk walk;
  std::vector<int32_t> records = FollowRecordChain(f, first, BoxRecordSize, walk);
  if (walk.Fault) {
    ChainFault("ReadBoxChain", f, walk);
    return;
  }
  BoxBytes bytes{};
  bool raked = false;
  for (int32_t r : records) {
    ReadRec(f, r, bytes.data(), BoxRecordSize);
    WindowBox& box = GetNewLink(list);
    box = GetBoxRecord(bytes.data());
    raked = raked || box.Raked != 0;
  }
  // Waits until the list is complete, because the rake is applied to the list as a whole; one
  // raked box is enough to call for it.
  if (raked) ApplyOutlineRake(list);
}

// Pads short runs of digits with blanks on the left so that numbers compare by value: W7 becomes
// W, three blanks and 7, and so comes before W12, which gets two blanks. Runs of four or more
// digits stay as they are.
std::string MakeStyleKey(const std::string& typed) {
  // Names are listed with every blank removed, so a name's own blanks are
  // no part of its key: the key of a listed name is the key it was stored
  // under.
  const std::string name = StripBlanks(typed);
  std::string padded;
  for (std::size_t i = 0; i < name.size();) {
    // The cast is needed because isdigit is undefined for negative char values, which accented
    // letters can have.
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
      padded += name[i++];
      continue;
    }
    std::size_t end = i;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end - i < DigitRunWidth) padded += MakeSpaces(static_cast<int>(DigitRunWidth - (end - i)));
    padded += name.substr(i, end - i);
    i = end;
  }
  // AB1C2 would pad to 11 characters, over the limit of 9, so its key is the plain AB1C2. The cut
  // to 12 can only shorten a plain name.
  return (padded.size() <= LongestPaddedKey ? padded : name).substr(0, KeyLength);
}

}  // namespace kelvor

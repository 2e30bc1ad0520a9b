#pragma once
// The box chain: the file form of a window design, shared by the box files
// of the style library (KVR2D.BOX), the design library (KVR3D.BOX) and the
// job store (KVROP.BOX). A design is a chain of 145-byte box records, one per
// window box in the order of the box list, each holding the number of the
// next record of the chain in its first four bytes (0 in the last).
//
// A record carries the box's rectangle, head, side kinds, outline and frame
// flags, level and internal flags, profiles, option bits, opener code, sash
// profile, finishes, glass unit and furniture, and the name the chain was
// written under (the key of the design's name). What else a box holds (its
// rake values, member flags, numbers, marks and work values) is not stored:
// it is rebuilt after reading. Bytes of a record that no field uses are
// written as zeros.
#include <cstdint>
#include <string>

#include "model/window_boxes.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr int BoxRecordSize = 145;

// The key of a style or design name, so that runs of digits sort by value:
// the name's own blanks are removed; then every run of fewer than four
// digits gets blanks in front up to four characters; that form is the key
// when it has at most 9 characters, else the name itself is. Cut to 12
// characters. "A1" gives "A   1"; "WINDOW123" stays as it is; "SMITH 12"
// gives the key of "SMITH12", the name it is listed under.
std::string MakeStyleKey(const std::string& name);

// The record of Box, written under Name (cut to 12 characters) and linked to
// Next.
void PutBoxRecord(uint8_t* bytes, const WindowBox& box, const std::string& name, int32_t next);
// The box a record carries: the stored fields, the rake values 1, 0, 0 and
// 0, every other field cleared.
WindowBox GetBoxRecord(const uint8_t* bytes);

// Writes List under Name as the chain that starts at First, reusing the
// records of the chain already there: its first records take the boxes in
// order, fresh records are taken when it is shorter, and the records beyond
// the new last one are freed. First 0 starts a new chain, whose first record
// First becomes. The old chain is followed (within the file's records)
// before anything is written; a damaged one, or an empty List, is a fatal
// error with the file unchanged.
void WriteBoxChain(platform::DosFile& f, int32_t& first, const BoxList& list, const std::string& name);
// List := a new box per record of the chain from First (empty for 0), in
// chain order. When any box is raked the rake values and head heights of the
// whole list are worked out again (ApplyOutlineRake). A chain that loops or
// leaves the file's records is a fatal error.
void ReadBoxChain(platform::DosFile& f, int32_t first, BoxList& list);

}  // namespace kelvor

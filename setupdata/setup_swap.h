#pragma once
// The setup swap file. Bar optimisation and the 3D view need more heap than
// is left while the whole setup is in memory: before such work DumpSetups
// writes the swapped setup tables, name lists and lines to a scratch file
// and frees them, and afterwards UndumpSetups reads them back into fresh
// memory and deletes the file. Nothing may touch the swapped tables in between.
//
// The scratch directory may be shared by several stations, so the file's name
// carries this station's number and the process id: DUMP<station>-<pid>.$$$.
// The file is private to one run and one dump.
//
// Every part is written field by field, and read back by the same routine:
// one routine per record kind says which fields it holds, in which order, for
// the writing, the reading and the measuring of a dump alike.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/counted_text.h"
#include "foundation/error_log.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"
#include "setupdata/item_links.h"
#include "setupdata/setup_tables.h"

namespace kelvor {

inline constexpr const char* SwapFileStem = "DUMP";
inline constexpr const char* SwapFileExtension = ".$$$";

enum class SwapDirection {
  Measure,  // count the bytes a dump would take; nothing written or freed
  Write,
  Read,
};

// The swap file being written or read. Writing collects each part's bytes in
// Buffer and writes them at the end of the part; reading takes the whole file
// into Buffer at once.
struct SwapFile {
  SwapDirection Direction = SwapDirection::Measure;
  platform::DosFile File;
  std::string Buffer;
  std::size_t Next = 0;  // reading: the next byte of Buffer
  int64_t Size = 0;      // writing and measuring: the bytes of the dump so far
};

struct SetupSwapState {
  bool Dumped = false;  // a dump is outstanding: the swapped parts are in the file
  std::string Path;     // the file of the outstanding dump
};
extern SetupSwapState SetupSwap;

// The swap file's name for this station and process.
std::string SwapFileName();

// Whether the swap runs: in low-memory mode (TQLOWMEM), or when the free heap
// is less than what the swapped parts hold. Otherwise both calls do nothing
// and the tables stay as they are.
bool SetupSwapNeeded();
// Writes the swapped parts to the swap file and frees them. Nothing when the
// swap is not needed or a dump is already outstanding. A write error ends the
// program through the run-time error path.
void DumpSetups();
// Reads the outstanding dump back and deletes its file. A missing or damaged
// file ends the program through the run-time error path; memory short for a
// table is fatal "Memory Organisation Error".
void UndumpSetups();

// The field codec: writes V, reads it back into V, or counts its bytes.
void SwapBytes(SwapFile& f, uint8_t* bytes, std::size_t n);
void SwapField(SwapFile& f, uint8_t& v);
void SwapField(SwapFile& f, bool& v);
void SwapField(SwapFile& f, int16_t& v);
void SwapField(SwapFile& f, int32_t& v);
void SwapField(SwapFile& f, uint32_t& v);
void SwapField(SwapFile& f, double& v);  // the value's own 8 bytes: the round trip is exact
void SwapField(SwapFile& f, std::string& text, std::size_t capacity);  // length byte, Capacity bytes
template <std::size_t N>
void SwapField(SwapFile& f, CountedText<N>& text) {
  SwapField(f, text.Text, N);
}
template <std::size_t N>
void SwapField(SwapFile& f, std::array<uint8_t, N>& bytes) {
  SwapBytes(f, bytes.data(), N);
}

// Reading: Count items of at least one byte each must still be in the file;
// a count beyond the bytes left is a damaged file.
void CheckSwapCount(SwapFile& f, uint32_t count);
// The data a dump file cannot hold: a read error.
[[noreturn]] void DamagedSwapFile();
// Writing: puts the bytes collected so far into the file.
void FlushSwapFile(SwapFile& f);

// A table's header: record count, record size, and where the record's
// item-link lists start (the record size when it has none). Reading checks
// the size against the table's own, and gives the list start read.
void SwapTableHeader(SwapFile& f, uint32_t& count, uint16_t recordBytes, uint16_t& listStart);

// One record's list of item links: a header as for a table (107-byte links),
// then each link with its note.
void SwapItemLinks(SwapFile& f, ItemLinkList& list);

// One name list: a marker when a node follows, then each node's 45 bytes
// (next and previous markers, name, flag, mark, text marker, value, id,
// payload), each followed by its 256-byte text when it has one.
void SwapPickList(SwapFile& f, PickList& list);

// One table in block form: its header (the list start is where the record's
// item-link lists begin), then each record's image followed by its item-link
// lists. Writing frees the table; reading gives it a fresh block, fatal
// "Memory Organisation Error" when the budget refuses it.
void SwapTable(SwapFile& f, SetupTable<SetupRecord>& table);

// The record tables that are swapped, in the file's order. The valleys,
// bricks and sills stay in memory, as do the analysis codes.
std::vector<SetupTable<SetupRecord>*> SwappedTables();

// Every swapped part of the setup, in the file's order.
void SwapSetupParts(SwapFile& f);

void SetupSwapInit();

}  // namespace kelvor

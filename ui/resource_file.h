#pragma once
// The resource file KELVOR.CSC: every text the operator reads (menus,
// prompts, form lines, dialog and message texts, choice lists, function-key
// labels) and the icons, addressed by resource number 0-1100. The file is
// opened once at start-up and stays open; each load reads a fresh copy of
// one item, which its caller owns.
//
// Layout (little-endian): an index of 1101 entries of 7 bytes (record count,
// or byte count for a raw block, 16-bit; position of the item counted from 1,
// 32-bit signed, 0 or less for none; kind, 8-bit), then the items: form lines
// of 239 bytes, display lines of 108, text-list items of 101 (one counted
// text of 100, "_" for an empty item), raw blocks, key-bar labels of 252.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/form_lines.h"
#include "foundation/memory_blocks.h"
#include "foundation/pick_lists.h"
#include "platform/dos_files.h"

namespace kelvor {

constexpr int ResourceCount = 1101;  // resource numbers 0-1100
constexpr int ResourceIndexEntrySize = 7;
constexpr int ResourceIndexSize = ResourceCount * ResourceIndexEntrySize;  // 7707
constexpr std::size_t TextListItemSize = 101;
// Icon n (0-70) is resource n + 400.
constexpr int IconResourceOffset = 400;
constexpr int IconTableSize = 71;

enum class ResourceKind : uint8_t { FormLines = 0, DisplayLines = 1, TextList = 2, RawBlock = 3, KeyBarLabels = 4 };
constexpr uint8_t ResourceKindCount = 5;

struct ResourceIndexEntry {
  uint16_t Count = 0;    // records of the item; bytes for a raw block
  int32_t Position = 0;  // of the item's first byte, from 1; 0 or less: no item
  uint8_t Kind = 0;
};

ResourceIndexEntry ReadResourceIndexEntry(const uint8_t* bytes);
void WriteResourceIndexEntry(const ResourceIndexEntry& entry, uint8_t* out);

// One loaded resource: Exists is false when there was nothing to load; the
// member that matches Kind holds the item.
struct ResourceItem {
  bool Exists = false;
  ResourceKind Kind = ResourceKind::RawBlock;
  FormLineList FormLines;        // in file order, each with its prompt block
  DisplayLineList DisplayLines;  // in file order
  PickList TextList;             // ids 1, 2, ... in file order, each with its text
  MemoryBlock Raw;
  std::optional<KeyBarLabels> Labels;
};

// An icon: Width x Height bytes row by row, "B" marking a set pixel.
struct IconImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;
};

struct ResourceFileState {
  platform::DosFile File;
  std::string Name;
  int64_t Size = 0;  // of the file, for the range checks of every item
  std::array<ResourceIndexEntry, ResourceCount> Index{};
  bool Open = false;
  std::set<std::string> Reported;  // faults already noted on the error log this run
};
extern ResourceFileState Resources;

// Opens Name read-only and reads the index. A file that cannot be opened or
// whose index cannot be read is reported on the text console and ends the
// program (ProgramEnd with a failure status) before graphics start.
void OpenResourceFile(const std::string& name);
// The name the program opens: the TQCSC directory + program name + ".CSC".
std::string ResourceFileName();
// Opens the program's resource file (after the configuration has run).
void ResourceFileInit();

// Resource N as a new list or block, by its kind; nothing for a number
// outside 0-1100 (the file is not read) or without an item. A number the
// file lacks, an entry whose item runs past the end of the file and an
// entry of an unknown kind are reported on the error log (once each per
// run) and give nothing. A read error inside an item ends the program
// through the run-time error path. Before the file is open nothing loads.
ResourceItem LoadResource(int32_t n);
// The body of LoadResource for an explicit file state.
ResourceItem ReadResource(ResourceFileState& file, int32_t n);

// Icon N (0-70), checked: a number outside the table, a missing resource or
// a block that is not a whole icon image is reported and gives nothing.
std::optional<IconImage> LoadIcon(int32_t n);

// Closes the file and forgets the index (tests, and the end of a run).
void CloseResourceFile();

}  // namespace kelvor

#pragma once
// What the start-up reads and checks before the setup is loaded: the data
// files that must be there, the free space on the data directory's disk, the
// finial and cresting designs of KELVOR.FIN, and the choice of the setup file
// (searched for below the setup directory when that has none).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/pick_lists.h"

namespace kelvor {

// One file every start-up opens to see that it is there: from the data
// directory, or else from the current directory.
struct DataFileEntry {
  const char* Name;
  bool InDataDirectory;
};
constexpr int DataFileCount = 23;
extern const std::array<DataFileEntry, DataFileCount> DataFileList;
// The path the start-up opens for the entry.
std::string DataFilePath(const DataFileEntry& entry);

// A finial design in memory: its word, its views, each view its word and its
// points. The names are in FinialDesignNames, in the same order.
struct FinialPoint {
  int16_t X = 0;
  int16_t Y = 0;
  uint8_t Flag = 0;  // handed on with each segment drawn to the point
};
constexpr int FinialPointBytes = 5;
constexpr int FinialNameBytes = 256;  // a counted text of 255
struct FinialView {
  uint16_t Word = 0;
  std::vector<FinialPoint> Points;
};
struct FinialDesign {
  uint16_t Word = 0;
  std::vector<FinialView> Views;
};

// The least free space, in bytes, the data directory's disk must have above.
constexpr int64_t DataDiskReserve = 220000;
constexpr int32_t DocumentTextList = 667;

struct StartupDataState {
  std::vector<FinialDesign> FinialDesignTable;
  PickList FinialDesignNames;  // text = the design's name, value and id = its position
  int64_t FinialCharge = 0;    // what the table holds in the heap budget
  PickList DocumentTexts;      // text list 667, kept for the documents
  int32_t SetupFileChoice = 1;  // the item of the setup-file list last picked
  // Test hook: 0 or more stands for the data disk's free space (TQFREEDISK
  // sets it for scripted runs); -1 asks the disk.
  int64_t FreeSpaceForTest = -1;
};
extern StartupDataState StartupData;

// Opens each file of DataFileList read-only and closes it again; the first
// that cannot be opened is fatal "Error opening " with its path.
void CheckDataFiles();

// True when more than DataDiskReserve bytes are free on the file system of
// the data directory.
bool DataDiskFree();

// Reads KELVOR.FIN from the current directory into the table and the name
// list (both emptied first). Every count is held against what the file has
// left, so that a damaged file is fatal before anything is taken for it.
void ReadFinialDesigns();
void FreeFinialDesigns();
// The bytes of a KELVOR.FIN holding Designs under Names (one name each, cut
// to 255 characters): what ReadFinialDesigns reads.
std::vector<uint8_t> FinialFileBytes(const std::vector<std::string>& names, const std::vector<FinialDesign>& designs);

// The start-up data: growth of record files on, the lock-key report off, the
// data files checked, the working settings, the finial designs, the derived
// name lists emptied and the document texts loaded.
void LoadStartupData();

// Settles the setup directory. Chose is false when the setup directory holds
// KVRUTILS.DFT (the command code is then 0); otherwise the files found below
// it are offered in a list, Chose is true and the command code is 22 when one
// was picked (the setup directory is then its directory) or 25 on escape.
// No file anywhere below is fatal.
void ChooseSetupFile(bool& chose);

// Appends to Entries (text = words 9 onward of the file's first line, name =
// word 8) and Directories (text = the file's directory with a final "/",
// name = its date DD:MM:YY) one node each for every KVRUTILS.DFT in Dir and
// below it, directory by directory in name order. Entries beginning with ".",
// symbolic links and what cannot be read are passed by.
void FindSetupFiles(const std::string& dir, PickList& entries, PickList& directories);

// The lines of the list: the entries numbered in the order found, sorted by
// description, each then showing its description, its name and the date of
// its own file, in columns as wide as the widest of each.
void ArrangeSetupChoices(PickList& entries, const PickList& directories);

// The setup-file choice back to 1, the lists emptied, the test hook read.
void InitStartupData();

// Loads the whole setup from the setup directory in use, holding the setup
// area meanwhile so that no other station writes the setup file while it is
// read.
void LoadSetup();

}  // namespace kelvor

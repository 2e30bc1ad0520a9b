/*
 * Start-up checks that the needed data files open, reads the working settings, finial designs and
 * document texts, and settles which setup directory to load from. What it reads is kept in the
 * shared StartupData, while the chosen directory goes into Env and some results into SessionVars
 * and Keyboard. The finial reader checks each count against the bytes left in the file and charges
 * the heap budget before making room, and freeing the designs gives the charge back. The setup
 * search fills two parallel pick lists, joined by item number, which are then arranged and
 * offered. LoadSetup belongs after ChooseSetupFile, because the directory in use must be settled
 * by then.
 */
#include "shell/startup_data.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "drivers/output_channel.h"
#include "drawing/stroked_text.h"
#include "foundation/byte_order.h"
#include "foundation/configuration.h"
#include "foundation/counted_text.h"
#include "foundation/dates.h"
#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "platform/dos_files.h"
#include "setupdata/setup_file.h"
#include "setupdata/text_lists.h"
#include "shell/session_vars.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

StartupDataState StartupData;

const std::array<DataFileEntry, DataFileCount> DataFileList = {{
    {"KVR2D.NDX", true},    {"KVR2D.BOX", true},    {"KVR2D.TAB", true},   {"KVR2D.IND", true},
    {"KVR3D.NDX", true},    {"KVR3D.CON", true},    {"KVR3D.BAY", true},   {"KVR3D.HSE", true},
    {"KVR3D.BOX", true},    {"KVROP.BOX", true},    {"KVROP.CON", true},   {"KVROP.BAY", true},
    {"KVROP.HSE", true},    {"KVROP.NDX", true},    {"KVROP.DAT", true},   {"KVRQUOTE.NUM", true},
    {"KVRORDER.NUM", true}, {"KVRINV.NUM", true},   {"KVRBATCH.NUM", true}, {"KELVOR.SHP", false},
    {"KELVOR.WS", false},   {"KELVOR.CHR", false},  {"KELVOR.FIN", false},
}};

namespace {

namespace fs = std::filesystem;

constexpr const char* FinialFileName = "KELVOR.FIN";
constexpr int SetupListRows = 15;
constexpr std::size_t SetupFirstLineLimit = 255;
// Deep enough for any real setup tree; a mount that contains itself stops here.
constexpr int SetupSearchDepthLimit = 32;
// What the heap gives one design and one view entry.
constexpr int64_t FinialDesignEntryBytes = 8;
constexpr int64_t FinialViewEntryBytes = 8;

// Reads KELVOR.FIN field by field, each read held against the bytes the file
// has left: a count that asks for more than is there is found before anything
// is taken for it.
struct FinialReader {
  platform::DosFile File;
  int64_t Size = 0;
  int64_t Pos = 0;

  // Pos moves on only after a successful read, so the byte named in the message is where the
  // refused item would have begun.
  [[noreturn]] void Damaged() const {
    FatalError("Error in ReadFinialDesigns", File.Path + " is damaged at byte " + std::to_string(Pos),
               platform::IoDiskReadError);
    throw FatalExit{ExitStatusFatal};  // FatalError does not come back outside the exit procedure
  }
  // Refuses Count items of ItemBytes each when the file has not that much left.
  void Expect(int64_t count, int64_t itemBytes) const {
    // The counts in the file are 16-bit, so the product cannot overflow 64 bits. With 700 bytes
    // left, a count of 3 designs at 260 bytes each asks for 780 and is refused.
    if (count * itemBytes > Size - Pos) Damaged();
  }
  // The range is checked before the disk is asked, so a file that is too short is reported as
  // damage, while a failing read inside the file stops as a run-time error.
  void Read(void* buffer, std::size_t count) {
    Expect(static_cast<int64_t>(count), 1);
    int res = platform::ReadAt(File, Pos, buffer, count);
    if (res != platform::IoOk) RunTimeError(res);
    Pos += static_cast<int64_t>(count);
  }
  uint16_t Word() {
    uint8_t bytes[2];
    Read(bytes, 2);
    return GetU16(bytes);
  }
};

// Charges for size * count bytes before the caller makes room for them, and adds them to the total
// that FreeFinialDesigns releases in one go. A design with 3 views of 10 points each comes to 8 +
// 3 * 8 + 3 * 10 * 5 = 182 bytes.
void ChargeFinial(int64_t size, int64_t count) {
  if (!ChargeBlock(size, count)) FatalError("Out of Memory in ReadFinialDesigns", "", 0);
  StartupData.FinialCharge += size * count;
}

// Words 9 onward of a setup file's first line are its description, word 8
// its name; a file that cannot be read gives an empty line.
std::string SetupFirstLine(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  // The file is opened in binary, so a line ended by CR LF still carries its CR here; left in, it
  // would become part of the last word.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.substr(0, SetupFirstLineLimit);
}

std::string FileDateText(const fs::path& file) {
  struct stat st {};
  // The date comes from lstat, which does not follow a link; a file whose status cannot be had
  // gets the date 0, 0, 0.
  if (lstat(file.c_str(), &st) != 0) return DateText(0, 0, 0);
  std::tm when{};
  localtime_r(&st.st_mtime, &when);
  // tm_mon counts from 0 and tm_year from 1900, so March 2024 arrives as 2 and 124 and is passed
  // on as 3 and 24.
  return DateText(when.tm_mday, when.tm_mon + 1, when.tm_year % 100);
}

// Adds one node to each list, so that item n of both stands for the same file; ArrangeSetupChoices
// and ChooseSetupFile depend on this. The description is joined with single spaces, and a line of
// fewer than 9 words gives an empty one.
void AddSetupFile(const fs::path& file, PickList& entries, PickList& directories) {
  std::string line = SetupFirstLine(file);
  std::string description;
  for (int n = 9; n <= CountWords(line); ++n) description += (description.empty() ? "" : " ") + GetWord(line, n);
  AddPickItem(description, entries, 0, false);
  SetPickItemName(entries, CountListNodes(entries), GetWord(line, 8));
  std::string dir = file.parent_path().string() + "/";
  AddPickItem(dir, directories, 0, false);
  SetPickItemName(directories, CountListNodes(directories), FileDateText(file));
}

// One directory of the search: its entries in name order, files and
// subdirectories alike, never through a symbolic link, so that the walk can
// neither leave the tree nor come round to where it was.
void SearchSetupDirectory(const fs::path& dir, int depth, PickList& entries, PickList& directories) {
  // The top directory is depth 0, so directories down to depth 32 are searched and deeper ones are
  // passed by without a message.
  if (depth > SetupSearchDepthLimit) return;
  std::error_code ec;
  std::vector<fs::directory_entry> found;
  // An error while listing ends the loop, but the entries gathered up to then are still used. The
  // listing is finished before any subdirectory is entered, so the recursion does not hold a
  // directory open at each level.
  for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec))
    found.push_back(*it);
  // The file system promises no order; sorting makes the numbering of the files found the same
  // from run to run.
  std::sort(found.begin(), found.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& entry : found) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    fs::file_status status = entry.symlink_status(ec);
    if (ec) continue;
    // The status is that of the entry itself, so a symbolic link is neither a directory nor a
    // regular file here and drops out. The name matches in any mix of upper and lower case.
    if (fs::is_directory(status))
      SearchSetupDirectory(entry.path(), depth + 1, entries, directories);
    else if (fs::is_regular_file(status) && UpperStr(name) == SetupFileName)
      AddSetupFile(entry.path(), entries, directories);
  }
}

int32_t MaxPickNameLength(const PickList& list) {
  int32_t widest = 0;
  for (const PickListNode& node : list.Nodes) widest = std::max<int32_t>(widest, node.Name.size());
  return widest;
}

}  // namespace

std::string DataFilePath(const DataFileEntry& entry) {
  return platform::ResolvePath(entry.InDataDirectory ? Env.DataDirectory : "", entry.Name);
}

void CheckDataFiles() {
  for (const DataFileEntry& entry : DataFileList) {
    std::string path = DataFilePath(entry);
    platform::DosFile f;
    int res = platform::OpenFile(f, path, platform::FileMode::ReadOnly);
    if (res != platform::IoOk) FatalError("Error opening ", path, res);
    platform::CloseFile(f);
  }
}

bool DataDiskFree() {
  // A test value of 0 counts as a full disk; only a negative one asks the real disk. Exactly
  // DataDiskReserve bytes free is not enough.
  int64_t free = StartupData.FreeSpaceForTest >= 0 ? StartupData.FreeSpaceForTest
                                                    : platform::FreeDiskSpace(Env.DataDirectory);
  return free > DataDiskReserve;
}

// May be called again at any time: the charge is set to 0 once released, so it is not given back
// twice.
void FreeFinialDesigns() {
  StartupData.FinialDesignTable.clear();
  ReleaseCharge(StartupData.FinialCharge);
  StartupData.FinialCharge = 0;
  FreePickList(StartupData.FinialDesignNames);
}

void ReadFinialDesigns() {
  // The names are appended and the charge is added up below, so a second read without this would
  // double both.
  FreeFinialDesigns();
  FinialReader in;
  int res = platform::OpenFile(in.File, platform::ResolvePath("", FinialFileName), platform::FileMode::ReadOnly);
  if (res == platform::IoOk) res = platform::FileSize(in.File, in.Size);
  if (res != platform::IoOk) RunTimeError(res);

  uint16_t count = in.Word();
  // Each design holds at least its name, its word and its view count.
  in.Expect(count, FinialNameBytes + 4);
  ChargeFinial(FinialDesignEntryBytes, count);
  std::vector<FinialDesign>& table = StartupData.FinialDesignTable;
  table.resize(count);
  for (uint16_t d = 0; d < count; ++d) {
    uint8_t bytes[FinialNameBytes];
    in.Read(bytes, sizeof bytes);
    CountedText<FinialNameBytes - 1> name;
    name.Load(bytes);
    // The table counts from 0 and the name list from 1: table[0] has its name in item 1.
    AddPickItem(name, StartupData.FinialDesignNames, d + 1, false);
    table[d].Word = in.Word();
    uint16_t viewCount = in.Word();
    // A view takes at least its word and its point count, 4 bytes. Checking this first keeps a
    // damaged count from making room for up to 65535 views.
    in.Expect(viewCount, 4);
    ChargeFinial(FinialViewEntryBytes, viewCount);
    table[d].Views.resize(viewCount);
    for (FinialView& view : table[d].Views) {
      view.Word = in.Word();
      uint16_t pointCount = in.Word();
      in.Expect(pointCount, FinialPointBytes);
      ChargeFinial(FinialPointBytes, pointCount);
      std::vector<uint8_t> bytes(static_cast<std::size_t>(pointCount) * FinialPointBytes);
      in.Read(bytes.data(), bytes.size());
      view.Points.resize(pointCount);
      for (uint16_t k = 0; k < pointCount; ++k) {
        const uint8_t* p = bytes.data() + k * FinialPointBytes;
        // A point is X in bytes 0-1, Y in bytes 2-3 and the flag in byte 4, so point 2 starts at
        // byte 10 of the block.
        view.Points[k] = {GetI16(p), GetI16(p + 2), p[4]};
      }
    }
  }
  platform::CloseFile(in.File);
}

// Must keep the field order of ReadFinialDesigns. A design without a name in the list gets an
// empty one, and surplus names are ignored. Negative coordinates go out as their 16-bit pattern,
// -1 as 65535, which the reader takes back as signed.
std::vector<uint8_t> FinialFileBytes(const std::vector<std::string>& names, const std::vector<FinialDesign>& designs) {
  std::vector<uint8_t> out;
  auto word = [&out](uint16_t v) {
    uint8_t b[2];
    PutU16(b, v);
    out.insert(out.end(), b, b + 2);
  };
  word(static_cast<uint16_t>(designs.size()));
  for (std::size_t d = 0; d < designs.size(); ++d) {
    uint8_t field[FinialNameBytes];
    CountedText<FinialNameBytes - 1>(d < names.size() ? names[d] : "").Store(field);
    out.insert(out.end(), field, field + FinialNameBytes);
    word(designs[d].Word);
    word(static_cast<uint16_t>(designs[d].Views.size()));
    for (const FinialView& view : designs[d].Views) {
      word(view.Word);
      word(static_cast<uint16_t>(view.Points.size()));
      for (const FinialPoint& point : view.Points) {
        word(static_cast<uint16_t>(point.X));
        word(static_cast<uint16_t>(point.Y));
        out.push_back(point.Flag);
      }
    }
  }
  return out;
}

void LoadStartupData() {
  AllowFileGrowth();
  Keyboard.ReportLockKeys = false;
  // Comes before the finial designs are read, so that a missing KELVOR.FIN is reported here with
  // its path and not as a bare run-time error.
  CheckDataFiles();
  CheckStrokeFont();
  // A first run has no working settings yet: the defaults stand.
  ReadSessionVars();
  ReadFinialDesigns();
  // Rebuilt by the setup load.
  FreePickList(TextLists.GlassSuppliers);
  FreePickList(TextLists.FinishSubList);
  FreePickList(StartupData.DocumentTexts);
  StartupData.DocumentTexts = std::move(LoadResource(DocumentTextList).TextList);
  // The printers keep the numbers they registered with.
  SortPickList(Channel.PrinterNameList, false, true);
}

void FindSetupFiles(const std::string& dir, PickList& entries, PickList& directories) {
  SearchSetupDirectory(fs::path(dir.empty() ? "." : dir), 0, entries, directories);
}

void ArrangeSetupChoices(PickList& entries, const PickList& directories) {
  // Both widths are measured before the texts are rewritten, since the loop below turns each text
  // into the whole line.
  const int32_t textWidth = MaxPickTextLength(entries);
  const int32_t nameWidth = MaxPickNameLength(entries);
  // Numbering has to come before sorting: the id then keeps the order of finding, which is the
  // item number in the directories list.
  RenumberPickList(entries);
  SortPickList(entries, false, true);
  for (PickListNode& node : entries.Nodes)
    node.Text = PadRight(node.Text.value_or(""), textWidth) + " " + PadRight(node.Name.str(), nameWidth) + " " +
                PickItemName(directories, node.Id, "");
}

void ChooseSetupFile(bool& chose) {
  if (platform::FileExists(platform::ResolvePath(Env.SetupDirectoryConfigured, SetupFileName))) {
    chose = false;
    Keyboard.CommandCode = 0;
    return;
  }
  chose = true;
  SetMouseShape(4);
  PickList entries, directories;
  std::string top = Env.SetupDirectoryConfigured;
  // A final slash is dropped, but a lone "/" stays, as removing it would turn the root into the
  // current directory.
  if (top.size() > 1 && top.back() == '/') top.pop_back();
  FindSetupFiles(top, entries, directories);
  SetMouseShape(1);
  if (entries.Nodes.empty()) FatalError("No KVRUTILS.DFT files found", "", 0);

  ArrangeSetupChoices(entries, directories);
  SelectFromList("AVAILABLE KVRUTILS.DFT", SetupListRows, entries, StartupData.SetupFileChoice);
  // The choice is a position in the sorted list, so it goes through the item's id to reach the
  // directory: a file found third but sorted first is choice 1, id 3, directory item 3. On escape
  // the setup directory and the last styles stay as they were.
  if (Keyboard.CommandCode == CmdAccept) {
    // The whole directory: a setup tree may lie deeper than 40 characters.
    Env.SetupDirectory = PickItemText(directories, PickItemId(entries, StartupData.SetupFileChoice), "");
    // The styles last used belong to the setup left behind.
    SessionVars.Settings.LastConsStyleName = "";
    SessionVars.Settings.LastHouseStyleName = "";
    SessionVars.Settings.LastBayStyleName = "";
  }
  FreePickList(entries);
  FreePickList(directories);
}

void InitStartupData() {
  FreeFinialDesigns();
  FreePickList(StartupData.DocumentTexts);
  StartupData.SetupFileChoice = 1;
  const char* freeSpace = std::getenv("TQFREEDISK");
  // Unset or empty gives -1, which asks the disk. Text that is not a number converts to 0 and so
  // counts as no free space.
  StartupData.FreeSpaceForTest = freeSpace && *freeSpace ? std::strtoll(freeSpace, nullptr, 10) : -1;
}

void LoadSetup() {
  SetMouseShape(4);
  // The lock is held through AfterSetupLoad as well, and is given back only when both steps are
  // done.
  WaitLockResource(ResourceSetupArea);
  LoadSetupFile();
  AfterSetupLoad();
  UnlockResource(ResourceSetupArea);
  SetMouseShape(1);
}

}  // namespace kelvor

#pragma once
// The maker's setup file KVRUTILS.DFT: its frame (title lines, fifty sections
// found by position, the fixed blocks, the end line "SYNC"), the word codec
// that every section and fixed block writes its fields with, the line reader
// and writer handed to every section reader and writer, and the whole-file
// load and save.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/error_log.h"
#include "platform/dos_files.h"

namespace kelvor {

inline constexpr const char* SetupFileName = "KVRUTILS.DFT";
inline constexpr const char* SetupBackupName = "KVRUTILS.BAK";
inline constexpr const char* SetupNewFileName = "KVRUTILS.$$$";
inline constexpr const char* SetupBackupScratchName = "KVRUTILS.BK$";  // the backup while it is made
inline constexpr const char* PanelFileName = "KELVOR.PAN";
inline constexpr int SetupSectionCount = 50;

// The setup file being read. The whole file is read at once into its lines,
// each line whole (a long item-link line keeps its " CONT"). Reading past the
// last line gives empty lines, as a text file at its end does, so that a file
// cut short fails the end check rather than the reader.
struct SetupReader {
  std::vector<std::string> Lines;
  std::size_t Next = 0;  // index of the next line to read
};

// Reads the next line, the empty text once every line is read. The line
// stays in the reader, so a caller that only looks at it copies nothing.
const std::string& ReadSetupLine(SetupReader& in);
// Skips N lines (fewer when the file ends first).
void SkipSetupLines(SetupReader& in, int n);
// The lines not yet read.
int64_t SetupLinesLeft(const SetupReader& in);

// The setup file being written: every line ended by CR LF, kept in memory
// until the whole file is complete and then written in one piece.
struct SetupWriter {
  std::string Text;
};

void WriteSetupLine(SetupWriter& out, const std::string& line);

// The word codec. Writers give one word each; readers take word N (from 1) of
// a line, a missing word reading as the empty text, 0 or false.
// Text: blanks as "_", the empty text as "_", padded with blanks to Width.
std::string PackTextWord(const std::string& text, int width = 0);
// Integer right-aligned in Width characters.
std::string PackIntWord(int32_t n, int width);
// Real right-aligned in Width characters with Decimals decimals.
std::string PackRealWord(double x, int width, int decimals);
// "Y" or "N".
std::string PackFlagWord(bool b);
// Flags stored inverted: "Y" when the flag is off.
std::string PackInvertedFlagWord(bool b);
// A fraction written as a percentage: the value times 100.
std::string PackPercentWord(double fraction, int width, int decimals);

std::string GetTextWord(const std::string& line, int n);  // "_" read as blank, "_" alone as ""
int32_t GetLongWord(const std::string& line, int n);
double GetRealWord(const std::string& line, int n);
bool GetFlagWord(const std::string& line, int n);          // only "Y" is true
bool GetInvertedFlagWord(const std::string& line, int n);  // only "Y" is false
double GetPercentWord(const std::string& line, int n);     // the value divided by 100

// The sections of the file, in file order.
enum class SetupSectionKind {
  Records,        // header line with the record count, the records, an empty line
  Empty,          // "0   BLANK" and an empty line, whatever they hold
  TextListNamed,  // text list with names, no header line
  TextListPlain,  // text list without names, no header line
};

struct SetupReader;
struct SetupWriter;

struct SetupSection {
  SetupSectionKind Kind;
  const char* HeaderText;  // written straight after the count
  const char* TraceName;   // shown by the section trace only
  void (*Read)(SetupReader& in) = nullptr;     // the reader of a record section
  void (*Write)(SetupWriter& out) = nullptr;  // and its writer
};

extern const std::array<SetupSection, SetupSectionCount> SetupSections;

struct SetupFileState {
  // The running number given to each item link read; 0 at the start of a load.
  int32_t ItemLinkCounter = 0;
  // The panel file KELVOR.PAN while a load reads the glass sections; nullptr
  // when the setup is read without it (every panel then counts as missing).
  platform::DosFile* PanelFile = nullptr;
  // The width and height steps a new price grid starts with: the company
  // details' price-grid step, copied after every load.
  int32_t PriceGridStartWidthStep = 0;
  int32_t PriceGridStartHeightStep = 0;
  // Where a load reads, for the message of a damaged word: the file's lines
  // (nullptr outside a load), the section (from 1) and its record (from 1).
  const SetupReader* Reading = nullptr;
  int Section = 0;
  int32_t Record = 0;
  // Called by SaveSetupFile before the file is written and after it: the
  // design model puts the roof systems' own records in for the save.
  HookProc BeforeSave = NoHook;
  HookProc AfterSave = NoHook;
  // Set by a setup screen that changed a name which stands for a file or an
  // outside list (a custom report's file, a question script, a panel
  // pattern): what the load derives from it is out of date, so the setup is
  // read back from the file once it is saved.
  bool SetupReloadNeeded = false;
};
extern SetupFileState SetupFile;

// The fatal error of a number that the six-byte real cannot hold, read as
// Word: it names the section, the record and the line the load is reading.
void NumberOutOfRange(const std::string& word);

// Reads a header line and gives its first word as the record count, with the
// section trace when TQDEBUG bit 0 is set. A count below 0, or above the lines
// left in the file (every record takes at least one line), is fatal: it
// would otherwise size an allocation.
int32_t ReadSectionHeader(SetupReader& in, const std::string& traceName);
void SkipEmptySection(SetupReader& in);
// The end check: the next line, cut to 20 characters, must be exactly "SYNC".
void CheckSetupSync(SetupReader& in);
void WriteEmptySection(SetupWriter& out);
void WriteSetupSync(SetupWriter& out);

// Reads KVRUTILS.DFT from the setup directory into the setup tables (which
// must be empty), the name lists and the fixed blocks. Every failure is fatal.
void LoadSetupFile();
// Loads the setup from lines already read: the part of LoadSetupFile after
// the files are opened.
void LoadSetupLines(SetupReader& in);
// Writes the setup (between the two save hooks) to KVRUTILS.$$$, flushes it
// to the disk, keeps the old
// KVRUTILS.DFT as KVRUTILS.BAK and renames the new file over KVRUTILS.DFT in
// one step: there is always a whole setup file.
void SaveSetupFile();
// The same, giving the I/O result instead of ending the run: 0 when the new
// file is in place; otherwise KVRUTILS.DFT and KVRUTILS.BAK are as they were.
int TrySaveSetupFile();
// The whole file as SaveSetupFile writes it.
void WriteSetupLines(SetupWriter& out);
// Derives the working data of a freshly loaded setup; safe to run again:
// the start steps of a new price grid, the glass-supplier list and the
// finish sub-list, the saved prices of the stock items, the comment texts,
// each custom report slot's file-exists flag.
void AfterSetupLoad();

// Whether a name taken from the setup (a report, comment or question-script
// name) may become a file name: not empty, no directory separator, no drive,
// no leading dot. Other names are never opened.
bool IsPlainFileName(const std::string& name);

void SetupFileInit();

}  // namespace kelvor

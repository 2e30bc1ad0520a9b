#pragma once
// Program-wide settings that exist before anything else runs: directories and
// switches from the TQ environment variables, the program's own directory and
// name, the version text, the event-file switches and the do-nothing
// procedures with which every hook starts.
#include <cstdint>
#include <string>

#include "platform/dos_files.h"

namespace kelvor {

struct EnvironmentSettings {
  uint16_t DebugBits = 0;
  bool InstallerMode = false;
  bool HouseFeatures = false;
  int16_t FallbackLevel3D = 3;
  int16_t OpeningLevel3D = 1;
  // Directories end in "/" unless empty; empty means the current directory.
  std::string DataDirectory;
  std::string SetupDirectoryConfigured;
  std::string SetupDirectory;  // in use: changed by the setup-file choice
  std::string ScratchDirectory;
  std::string PersonalDirectory;
  std::string OptimisationDirectory;
  std::string PartsListDirectory;
  std::string CuttingListDirectory;
  std::string ResourceDirectory;  // TQCSC
  bool WindowsHost = false;
  bool LowMemoryMode = true;
  std::string VersionText;
  std::string ProgramDirectory;
  std::string ProgramName;
  bool ConfigurationDone = false;

  // Event recording and playback, set by the command line.
  bool Recording = false;
  bool PlayingBack = false;
  double RunStartTime = 0;
  platform::DosFile EventFile;
};
extern EnvironmentSettings Env;

// Bit k is 2 to the power k, k = 0..32 (entry 32 wraps to 0).
extern uint32_t PowersOfTwo[33];

// Debug bits of TQDEBUG: the diagnostic traces they switch on.
constexpr uint16_t DebugSetupSections = 1;
constexpr uint16_t DebugPanelFile = 2;
constexpr uint16_t DebugQuestionBlocks = 4;
constexpr uint16_t DebugStructures = 8;
constexpr uint16_t DebugSuitability = 16;
constexpr uint16_t DebugQuestionScripts = 32;
constexpr uint16_t DebugSystemDetails = 64;
constexpr uint16_t DebugRoofCalculation = 128;

// The do-nothing procedures every hook, menu entry and dialog procedure starts as.
bool NoHook();
int NoCheck();
bool NoHook2(int16_t a, int16_t b);

// A directory variable in the form the program uses: "\" read as "/", a "/"
// appended unless empty or already there; unset gives the empty directory.
std::string DirectorySetting(const char* variable);

// Copies Source to Dest byte for byte. With KeepExisting an existing Dest is
// kept and the result is 1; otherwise the I/O result.
int CopyFile(const std::string& source, const std::string& dest, bool keepExisting);

void ReadEnvironment();

// The initialisations of this unit, in the program's order.
void StartupGlobalsInit(const std::string& ownPath);
void EnvironmentInit();
// Reads TQDATA again into the data directory (a later initialisation).
void InitDataDirectory();

}  // namespace kelvor

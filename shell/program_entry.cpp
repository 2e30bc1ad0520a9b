#include "shell/program_entry.h"

#include <cstdio>
#include <exception>
#include <new>

#include "foundation/configuration.h"
#include "foundation/dates.h"
#include "foundation/degree_maths.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/memory_blocks.h"
#include "foundation/multi_user.h"
#include "foundation/record_file.h"
#include "foundation/text_convert.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/memory_budget.h"
#include "platform/process.h"

namespace kelvor {

namespace {

std::vector<std::string> CommandLineArgs;

// Run-time error numbers for failures the C++ run time reports by exception.
constexpr int HeapOverflowError = 203;
constexpr int UnhandledExceptionError = 217;

void RunTimeInit() {
  platform::MemoryBudgetInit();
  platform::ClockInit();
}

void StartupGlobals() { StartupGlobalsInit(platform::OwnProgramPath()); }

struct UnitInitialisation {
  int Position;
  const char* Unit;
  void (*Init)();  // nullptr: the unit is not part of the program yet
};

// Each position initialises one unit; the order follows the units'
// dependencies, so it also decides which hooks exist when.
const UnitInitialisation UnitInitialisations[] = {
    {1, "run time: heap budget and clock", RunTimeInit},
    {2, "graphics kernel defaults", nullptr},
    {3, "start-up globals", StartupGlobals},
    {4, "text console", nullptr},
    {5, "program-wide list heads", ClearProgramGlobals},
    {6, "base utilities: memory reserve", BaseUnitInit},
    {7, "error log", ErrorUnitInit},
    {8, "configuration from the environment", EnvironmentInit},
    {9, "text windows and mouse", nullptr},
    {10, "file helpers", DosFilesInit},
    {11, "record files", RecordFilesInit},
    {12, "screen", nullptr},
    {13, "menus", nullptr},
    {14, "degree trigonometry", MathsInit},
    {15, "screen toolkit defaults", nullptr},
    {16, "structure table", nullptr},
    {17, "multi-user lock file", MultiUserInit},
    {18, "defaults of later units (18-22)", nullptr},
    {23, "roof technical check hot keys", nullptr},
    {24, "defaults of later units (24-26)", nullptr},
    {27, "setup record screens", nullptr},
    {28, "defaults of a later unit", nullptr},
    {29, "printer port", nullptr},
    {30, "defaults of later units (30-43)", nullptr},
    {44, "last bay style name", nullptr},
    {45, "error display hooks", nullptr},
    {46, "last conservatory style name", nullptr},
    {47, "defaults of a later unit", nullptr},
    {48, "data directory", InitDataDirectory},
    {49, "defaults of a later unit", nullptr},
    {50, "jobs-menu choice", nullptr},
    {51, "defaults of later units (51-54)", nullptr},
    {55, "last house style name", nullptr},
    {56, "setup-file choice and end message", nullptr},
    {57, "printer, plotter and DXF drivers (57-76)", nullptr},
    {77, "memory status hot key", nullptr},
    {78, "exit clean-up hook", nullptr},
    {79, "DOS shell hot keys", nullptr},
};

// A name from the command line names a file in the personal directory only.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find(':') == std::string::npos;
}

}  // namespace

void RunUnitInitialisations() {
  for (const UnitInitialisation& unit : UnitInitialisations)
    if (unit.Init) unit.Init();
}

bool IsEventSwitch(const std::string& s) { return s == "/R" || s == "/P"; }

void ReadCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return;
  if (args.size() != 2) FatalError("Incorrect No of Parameters", "", 0);
  std::string first = UpperStr(args[0]);
  std::string second = UpperStr(args[1]);
  std::string sw = first, name = second;
  if (!IsEventSwitch(first)) {
    sw = second;
    name = first;
  }
  if (!IsEventSwitch(sw)) FatalError("No /r or /p Switch", "", 0);
  name = name.substr(0, 40);
  if (!IsPlainName(name)) FatalError("Invalid event file name", name, 0);

  Env.Recording = sw == "/R";
  Env.PlayingBack = sw == "/P";
  ClockSeconds(Env.RunStartTime);
  std::string path = platform::ResolvePath(Env.PersonalDirectory, name + ".RP");
  if (Env.Recording) {
    // Only this user may read what was typed.
    int res = platform::CreateFile(Env.EventFile, path, 0600);
    if (res != platform::IoOk) RunTimeError(res);
  } else {
    int res = platform::OpenFile(Env.EventFile, path, platform::FileMode::ReadOnly);
    if (res != platform::IoOk) FatalError("Error with PlayBack File", name, res);
  }
}

void MainRoutine() {
  ReadCommandLine(CommandLineArgs);
  ClaimStation();
  std::printf("KELVOR %s\n", Env.VersionText.c_str());
  std::printf("The screen, the login and the main menu are not built yet: the run ends here.\n");
  ReleaseStation();
}

void MainBody() { MainRoutine(); }

int ProgramEntry(const std::vector<std::string>& args) {
  CommandLineArgs = args;
  int status = 0;
  // A failure the C++ run time reports by exception takes the run-time error
  // path, as an I/O error does.
  auto runTimeStatus = [](int code) {
    try {
      RunTimeError(code);
    } catch (const FatalExit& e) {
      return e.Status;
    }
  };
  try {
    RunUnitInitialisations();
    MainBody();
  } catch (const FatalExit& e) {
    status = e.Status;
  } catch (const ProgramEnd& e) {
    status = e.Status;
  } catch (const std::bad_alloc&) {
    status = runTimeStatus(HeapOverflowError);
  } catch (const std::exception&) {
    status = runTimeStatus(UnhandledExceptionError);
  }
  if (ExitProc) {
    try {
      ExitProc(status);
    } catch (const FatalExit& e) {
      if (status == 0) status = e.Status;
    } catch (const ProgramEnd&) {
    }
  }
  std::fflush(stdout);
  return status;
}

}  // namespace kelvor

#include "foundation/configuration.h"

#include <cstdlib>
#include <vector>

#include "foundation/error_log.h"
#include "foundation/memory_blocks.h"
#include "foundation/text_convert.h"

namespace kelvor {

EnvironmentSettings Env;
uint32_t PowersOfTwo[33];

bool NoHook() { return false; }
int NoCheck() { return 0; }
bool NoHook2(int16_t, int16_t) { return false; }

namespace {

bool IsSet(const char* variable) { return std::getenv(variable) != nullptr; }

std::string Value(const char* variable) {
  const char* v = std::getenv(variable);
  return v ? v : "";
}

// A numeric variable, or Default when it is unset or empty.
long NumberSetting(const char* variable, long fallback) {
  std::string v = Value(variable);
  return v.empty() ? fallback : TextToLong(v);
}

}  // namespace

std::string DirectorySetting(const char* variable) {
  std::string dir = platform::NativeName(Value(variable));
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

int CopyFile(const std::string& source, const std::string& dest, bool keepExisting) {
  platform::DosFile in;
  int res = platform::OpenFile(in, source, platform::FileMode::ReadOnly);
  if (res != platform::IoOk) return res;
  if (keepExisting && platform::FileExists(dest)) {
    platform::CloseFile(in);
    return 1;
  }
  platform::DosFile out;
  res = platform::CreateFile(out, dest);
  if (res != platform::IoOk) {
    platform::CloseFile(in);
    return res;
  }
  MemoryBlock buffer = LargeBuffer(1);
  int64_t pos = 0;
  std::size_t got = 0;
  do {
    res = platform::ReadSome(in, pos, buffer.Bytes.data(), buffer.Bytes.size(), got);
    if (res == platform::IoOk) res = platform::WriteAt(out, pos, buffer.Bytes.data(), got);
    pos += static_cast<int64_t>(got);
  } while (res == platform::IoOk && got == buffer.Bytes.size());
  platform::CloseFile(out);
  platform::CloseFile(in);
  // A read or write error in the middle of a copy stops the program.
  if (res != platform::IoOk) RunTimeError(res);
  return res;
}

void StartupGlobalsInit(const std::string& ownPath) {
  SetLowMemoryCallback(nullptr);
  Env = EnvironmentSettings{};
  std::string path = platform::NativeName(ownPath);
  std::size_t slash = path.rfind('/');
  Env.ProgramDirectory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  Env.ProgramName = UpperStr(StripExtension(file));
  uint32_t power = 1;
  for (uint32_t& entry : PowersOfTwo) {
    entry = power;
    power <<= 1;
  }
}

void ReadEnvironment() {
  if (IsSet("TQDEBUG") && !Value("TQDEBUG").empty()) Env.DebugBits = static_cast<uint16_t>(TextToLong(Value("TQDEBUG")));
  Env.InstallerMode = IsSet("TQINSTALL");
  Env.HouseFeatures = IsSet("TQHOUSE");
  Env.FallbackLevel3D = static_cast<int16_t>(NumberSetting("TQRL", 3));
  Env.OpeningLevel3D = static_cast<int16_t>(NumberSetting("TQIL", 1));
  Env.DataDirectory = DirectorySetting("TQDATA");
  Env.SetupDirectoryConfigured = DirectorySetting("TQSPEC");
  Env.SetupDirectory = Env.SetupDirectoryConfigured;
  Env.ScratchDirectory = DirectorySetting("TQTEMP");
  Env.PersonalDirectory = DirectorySetting("TQPERS");
  Env.OptimisationDirectory = DirectorySetting("TQOPTIM");
  Env.PartsListDirectory = DirectorySetting("TQBD");
  Env.CuttingListDirectory = DirectorySetting("TQBCLL");
  Env.VersionText = std::string("Ver 1.99ja") + " " + "September 1993";
  std::string overlays = DirectorySetting("TQOVR");
  if (!overlays.empty())
    CopyFile(Env.ProgramDirectory + Env.ProgramName + ".OVR", overlays + Env.ProgramName + ".OVR", true);
  Env.WindowsHost = IsSet("TQWINDOWS");
  Env.LowMemoryMode = IsSet("TQLOWMEM");
  Env.ResourceDirectory = DirectorySetting("TQCSC");
  if (!Env.ResourceDirectory.empty())
    CopyFile(Env.ProgramDirectory + "KELVOR.CSC", Env.ResourceDirectory + "KELVOR.CSC", true);
  // The program entry then opens the resource file and marks the
  // configuration done.
}

void EnvironmentInit() { ReadEnvironment(); }

void InitDataDirectory() { Env.DataDirectory = DirectorySetting("TQDATA"); }

}  // namespace kelvor

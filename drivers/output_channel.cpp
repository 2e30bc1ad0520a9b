#include "drivers/output_channel.h"

#include <utility>
#include <vector>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/text_convert.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "shell/session_vars.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace kelvor {

OutputChannelState Channel;

void NoPlotterOperation() {}
bool NoPlotterStart(int) { return false; }
bool NoPrinterOperation() { return false; }

namespace {

// A regular file is written in blocks of this size.
constexpr std::size_t GatherBlock = 8192;
// The slices in which a busy port is waited for, looking for a key between.
constexpr int PortPollMs = 20;

enum class WriteResult { Written, Failed, Stopped };

std::string IoText(int rc) {
  switch (rc) {
    case platform::IoFileNotFound:
      return "not found";
    case platform::IoPathNotFound:
      return "its folder is not found";
    case platform::IoAccessDenied:
      return "access denied";
    case platform::IoTooManyOpenFiles:
      return "too many files open";
    case platform::IoDiskWriteError:
      return "write error (disk or device full?)";
    case platform::IoNotReady:
      return "not ready";
    default:
      return "error " + std::to_string(rc);
  }
}

// Reads the key that is waiting; Escape switches the output off. The
// command code is cleared afterwards: any key ends a retry of the byte.
void TakeKey() {
  uint8_t ch = 0;
  GetCommand(ch);
  if (Keyboard.CommandCode == CmdEscape) Channel.OutputOn = false;
  Keyboard.CommandCode = CmdNone;
}

// Waits for a port that takes nothing just now, looking for a key between
// slices: Escape stops the output, other keys are read and dropped. Failed
// when the port has taken nothing for PortWaitSeconds.
WriteResult WaitForPort(ChannelOutput& out) {
  double deadline = platform::MonotonicSeconds() + Channel.PortWaitSeconds;
  for (;;) {
    if (platform::WaitHandleWritable(out.File.Handle, PortPollMs)) return WriteResult::Written;
    if (InputDue()) {
      TakeKey();
      if (!Channel.OutputOn) return WriteResult::Stopped;
    }
    if (platform::MonotonicSeconds() >= deadline) {
      Channel.FailureText = out.Name + " takes no output: " + IoText(platform::IoNotReady);
      return WriteResult::Failed;
    }
  }
}

// Writes Bytes to Out, removing what was written from their front.
WriteResult WriteBytes(ChannelOutput& out, std::string& bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    int rc = platform::AppendBytes(out.File, bytes.data(), bytes.size(), written);
    bytes.erase(0, written);
    if (rc == platform::IoOk) break;
    if (rc != platform::IoNotReady) {
      Channel.FailureText = out.Name + " cannot be written: " + IoText(rc);
      return WriteResult::Failed;
    }
    WriteResult waited = WaitForPort(out);
    if (waited != WriteResult::Written) return waited;
  }
  return WriteResult::Written;
}

// A file gathers the byte (writing the full block first); a port or other
// device gets it at once.
WriteResult WriteOutputByte(ChannelOutput& out, uint8_t b) {
  if (out.Gathered) {
    if (out.Pending.size() >= GatherBlock) {
      WriteResult r = WriteBytes(out, out.Pending);
      if (r != WriteResult::Written) return r;
    }
    out.Pending += static_cast<char>(b);
    return WriteResult::Written;
  }
  std::string one(1, static_cast<char>(b));
  return WriteBytes(out, one);
}

// One byte to one output, retried until it goes, the operator cancels, or
// (on a COM port, where no dialog is asked) a key is pressed. A failed
// retry on a COM port waits one input tick: headless with no input left
// the run ends there.
void PutByte(ChannelOutput& out, uint8_t b) {
  if (!Channel.OutputOn || !out.IsOpen()) return;
  bool failed = false;
  do {
    Keyboard.CommandCode = CmdNone;
    WriteResult r = WriteOutputByte(out, b);
    if (r == WriteResult::Stopped) return;
    failed = r == WriteResult::Failed;
    bool silentRetry = failed && Channel.ComPortInUse;
    if (silentRetry) {
      Keyboard.CommandCode = CmdAccept;
    } else if (failed) {
      AskRetryOutput();
    }
    if (silentRetry ? InputWaiting() : InputDue()) {
      TakeKey();
    } else if (silentRetry) {
      IdleInputTick();
    }
  } while (Keyboard.CommandCode == CmdAccept);
  if (failed && !Channel.OutputOn) out.Dropped = true;
}

void PutBytes(ChannelOutput& out, const std::string& s) {
  for (char c : s) {
    if (!Channel.OutputOn) return;
    PutByte(out, static_cast<uint8_t>(c));
  }
}

// The port or file of the current device record. A device's path is only
// opened, never created: an unplugged port must not become a file; a file
// name is appended to, and made when it is missing, or made afresh when
// Fresh.
int OpenDeviceFile(ChannelOutput& out, bool fresh) {
  std::string name = TrimBoth(Channel.CurrentDevice.Port.str());
  out.Name = name;
  if (name.empty()) {
    Channel.FailureText = "No port or file name is set for this output";
    return platform::IoFileNotFound;
  }
  std::string path;
  bool create = true;
  if (platform::IsDeviceName(name)) {
    std::string message;
    if (!platform::DevicePath(name, path, message)) {
      Channel.FailureText = message;
      return platform::IoFileNotFound;
    }
    create = false;
  } else {
    path = platform::ResolvePath("", name);
    create = path.rfind("/dev/", 0) != 0;
  }
  int rc = fresh && create ? platform::CreateFile(out.File, path) : platform::OpenForAppend(out.File, path, create);
  if (rc != platform::IoOk) Channel.FailureText = name + " cannot be opened: " + IoText(rc);
  return rc;
}

// A copy file of the personal directory, made afresh for the job.
int OpenCopyFile(ChannelOutput& out, const char* name) {
  out.Name = name;
  int rc = platform::CreateFreshFile(out.File, OutputCopyPath(name));
  if (rc != platform::IoOk) Channel.FailureText = out.Name + " cannot be made: " + IoText(rc);
  return rc;
}

// Repeats the open while the operator asks to retry; an output that opened
// is put into raw mode (only a terminal has one). The open loops ask also
// for a COM port and do not look for Escape.
template <typename Open>
void OpenOutput(ChannelOutput& out, Open open) {
  bool opened = false;
  do {
    Keyboard.CommandCode = CmdNone;
    opened = open(out) == platform::IoOk;
    if (!opened) AskRetryOutput();
  } while (!opened && Keyboard.CommandCode == CmdAccept);
  if (!opened) return;
  SetRaw(out.File.Handle, true);
  out.Gathered = platform::HandleIsRegularFile(out.File.Handle);
}

// The gathered bytes at the end of the job, asked about as any write is,
// unless the operator already gave up on this output.
void WriteRemainingBytes(ChannelOutput& out) {
  if (out.Dropped) return;
  bool wasOn = Channel.OutputOn;
  bool cancelled = false;
  while (!out.Pending.empty()) {
    WriteResult r = WriteBytes(out, out.Pending);
    if (r != WriteResult::Failed) break;
    if (Channel.ComPortInUse) {
      if (InputWaiting()) {
        TakeKey();
        cancelled = true;
        break;
      }
      IdleInputTick();
      continue;
    }
    AskRetryOutput();
    if (Keyboard.CommandCode != CmdAccept) {
      cancelled = true;
      break;
    }
  }
  Keyboard.CommandCode = CmdNone;
  Channel.OutputOn = wasOn && !cancelled;
}

void CloseOutput(ChannelOutput& out) {
  if (!out.IsOpen()) return;
  WriteRemainingBytes(out);
  int rc = platform::CloseFile(out.File);
  out = ChannelOutput{};
  if (rc != platform::IoOk) RunTimeError(rc);
}

// The failure goes into the first line of the output error dialog, cut to
// what the screen's width holds.
constexpr std::size_t FailureTextLimit = 74;
int InsertFailureText() {
  InsertDialogText(Channel.FailureText.substr(0, FailureTextLimit));
  return 0;
}

}  // namespace

std::string OutputCopyPath(const char* name) { return platform::ResolvePath(Env.PersonalDirectory, name); }

void OutCodes(const std::string& s) {
  if (!Channel.OutputOn) return;
  if (Channel.ToDevice) PutBytes(Channel.DeviceFile, s);
  if (Channel.ToMirror) PutBytes(Channel.MirrorFile, s);
}

void OutText(const std::string& s) {
  for (char c : s) {
    if (!Channel.OutputOn) return;
    if (Channel.ToDevice) PutByte(Channel.DeviceFile, static_cast<uint8_t>(c));
    if (Channel.ToMirror) PutByte(Channel.MirrorFile, static_cast<uint8_t>(c));
    if (!Channel.CharSuffix.empty()) OutCodes(Channel.CharSuffix);
  }
}

void OutLine(const std::string& s) {
  OutText(s);
  OutCodes("\r\n");
}

std::string CodeListBytes(const std::string& list) {
  std::string bytes;
  std::vector<std::string> words;
  std::size_t n = SplitWords(list, words);
  for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(static_cast<uint8_t>(TextToLong(words[i]) & 0xFF));
  return bytes;
}

void SendCodeList(const std::string& list) { OutCodes(CodeListBytes(list)); }

void SetCondensedPrint(bool sendCodes) {
  if (sendCodes) OutCodes(Channel.Printer.CondensedPitchCodes);
  Channel.LineWidth = Channel.CondensedWidth;
  Channel.CharSuffix = Channel.Printer.CondensedCharSuffix.str();
}

void SetNormalPrint(bool sendCodes) {
  if (sendCodes) OutCodes(Channel.Printer.NormalPitchCodes);
  Channel.LineWidth = Channel.NormalWidth;
  Channel.CharSuffix = Channel.Printer.NormalCharSuffix.str();
}

void OpenOutputs(const OutputDeviceRecord& device, bool toDevice, bool toMirror, bool toDrawing, bool freshFile) {
  CloseOutputs();
  Channel.OutputOn = true;
  Channel.CurrentDevice = device;
  Channel.ToDevice = toDevice;
  Channel.ToMirror = toMirror;
  Channel.ToDrawing = toDrawing;
  // After a cancel the job runs with output off: nothing more is opened.
  if (toDevice)
    OpenOutput(Channel.DeviceFile, [freshFile](ChannelOutput& out) { return OpenDeviceFile(out, freshFile); });
  if (toMirror && Channel.OutputOn)
    OpenOutput(Channel.MirrorFile, [](ChannelOutput& out) { return OpenCopyFile(out, MirrorFileName); });
  if (toDrawing && Channel.OutputOn)
    OpenOutput(Channel.DrawingFile, [](ChannelOutput& out) { return OpenCopyFile(out, DrawingFileName); });
}

void CloseOutputs() {
  CloseOutput(Channel.DeviceFile);
  CloseOutput(Channel.MirrorFile);
  CloseOutput(Channel.DrawingFile);
}

void AskRetryOutput() {
  DialogState state;
  SaveDialogState(state);
  SetWorkView();
  SetMouseShape(1);
  DialogCall call;
  call.Number = OutputErrorDialog;
  call.Init = InsertFailureText;
  RunDialog(call);
  Channel.OutputOn = Keyboard.CommandCode == CmdAccept;
  RestoreDialogState(state);
}

void InitOutputChannel() {
  // Left open by a job that never ended (a test): the handles are let go.
  for (ChannelOutput* out : {&Channel.DeviceFile, &Channel.MirrorFile, &Channel.DrawingFile})
    if (out->IsOpen()) platform::CloseFile(out->File);
  Channel = OutputChannelState{};
  SessionVars.Settings.RotatePlot = false;
}

}  // namespace kelvor

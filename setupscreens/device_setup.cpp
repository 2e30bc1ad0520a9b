/*
 * Runs the setup screens for three printers and the plotter, and the one for the shell command. A
 * device screen first points DeviceSetup.CurrentOutputDevice at its record, and its load and store
 * routines then reach the record through Device(). A store works on a copy and writes it back once
 * the driver, port and serial settings have passed, so a refused form changes nothing. The port
 * text also travels through DeviceSetup.PortPickText, which links the load, the port picker and
 * the file name dialog.
 */
#include "setupscreens/device_setup.h"

#include <algorithm>
#include <array>
#include <utility>

#include "documents/report_run.h"
#include "drivers/output_channel.h"
#include "foundation/form_lines.h"
#include "foundation/pick_lists.h"
#include "foundation/text_convert.h"
#include "setupdata/setup_file.h"
#include "setupscreens/screen_lines.h"
#include "setupscreens/setup_components.h"
#include "shell/hot_keys.h"
#include "shell/users.h"
#include "ui/dialogs.h"
#include "ui/field_pickers.h"
#include "ui/keyboard.h"
#include "ui/pick_list_dialogs.h"
#include "ui/resource_file.h"

namespace kelvor {

// One state for whichever device screen is open; each screen sets the device again before it runs.
DeviceSetupState DeviceSetup;

namespace {

constexpr int DriverLine = 1, PortLine = 2, BaudLine = 3, ParityLine = 4, StopLine = 5, DataLine = 6;
constexpr int FirstCodeLine = 7;
constexpr int PrinterOptionLine = 11;
constexpr int FirstPlotterOptionLine = 7;
constexpr std::size_t PrinterOption = 0;  // of Devices.DrawingFlags; the plotter's follow it

// The serial settings' lines and lists, in line order.
struct SerialLine {
  int Line;
  int List;
  int32_t OutputDeviceRecord::*Field;
};
// Load and store both walk this table. Its order also decides which bad line is reported first.
constexpr std::array<SerialLine, 4> SerialLines = {{
    {BaudLine, BaudRateList, &OutputDeviceRecord::BaudIndex},
    {ParityLine, ParityList, &OutputDeviceRecord::Parity},
    {StopLine, StopBitsList, &OutputDeviceRecord::StopBits},
    {DataLine, DataBitsList, &OutputDeviceRecord::DataBits},
}};

// Valid only after a screen has set CurrentOutputDevice.
OutputDeviceRecord& Device() { return *DeviceSetup.CurrentOutputDevice; }

// A port of list 222 (not its last item, which stands for a file).
bool IsListedPort(const std::string& text) {
  PickList ports = TextList(OutputPortList);
  int32_t position = FindPickItem(text, ports, true);
  // Positions count from 1, and 0 means not found. In a list of 8 items only positions 1 to 7 are
  // ports.
  bool listed = position > 0 && position < CountListNodes(ports);
  FreePickList(ports);
  return listed;
}

// Lines 2 to 6, shared by every device screen.
void LoadPortAndSerial(SetupScreenRec& rec, const OutputDeviceRecord& d) {
  SetLine(rec, PortLine, d.Port.str());
  // The port picker is not given the stored port separately, so it is left here for it to
  // highlight.
  DeviceSetup.PortPickText = d.Port.str();
  for (const SerialLine& s : SerialLines) {
    SetLine(rec, s.Line, ItemOfList(s.List, d.*s.Field));
    // The pick value is set along with the text so that the list can open at the setting in use.
    PickValueOf(rec, s.Line) = static_cast<int16_t>(d.*s.Field);
  }
}

// Lines 2 to 6 into D, and the check of the serial settings; 0 or the
// first bad line.
int StorePortAndSerial(const SetupScreenRec& rec, OutputDeviceRecord& d) {
  std::string port = TrimBoth(LineText(rec, PortLine));
  // An empty port is accepted. Otherwise the text must be a listed port or a plain file name,
  // which is how output to a file is entered.
  if (!port.empty() && !IsListedPort(port) && !IsPlainFileName(port)) return PortLine;
  d.Port = port;
  for (const SerialLine& s : SerialLines) {
    // A text that is not in its list gives a negative position and is refused; position 0 is
    // accepted at this stage.
    int32_t position = PositionInList(s.List, LineText(rec, s.Line));
    if (position < 0) return s.Line;
    d.*s.Field = position;
  }
  // A parallel port or a file needs no serial settings.
  if (d.BaudIndex == 0) return 0;
  if (d.Parity == 0) return ParityLine;
  if (d.StopBits == 0) return StopLine;
  if (d.DataBits == 0) return DataLine;
  return 0;
}

bool FlagLine(const SetupScreenRec& rec, int n) { return YNToBool(LineText(rec, n)); }

// The device screens' pickers: the driver's, then the port's and the serial
// settings'.
void RunDeviceScreen(const std::string& title, int16_t form, bool checkComplete, FieldPicker driverPicker,
                     SetupLoadProc load, SetupStoreProc store) {
  const std::array<FieldPicker, 6> pickers = {driverPicker, PickOutputPort, PickBaudRate,
                                              PickParity,   PickStopBits,   PickDataBits};
  RunSettingsScreen(title, form, checkComplete, load, store, pickers);
}

// A driver from the driver list, highlighted at the pick value.
void PickDriver(std::string& text, SetupScreenRec& rec, const std::string& title, PickList& drivers) {
  int32_t count = CountListNodes(drivers);
  // With no drivers there is nothing to choose, and the line keeps its text.
  if (count == 0) return;
  // Brought into the list's range first: a pick value of 0 highlights the first driver and one
  // past the end the last.
  int32_t current = std::clamp<int32_t>(PickValueOf(rec, DriverLine), 1, count);
  SelectFromList(title, std::min(count, GotoRows), drivers, current);
  // Text and pick value change together, and only on accept, so leaving the list alters neither.
  if (Keyboard.CommandCode != CmdAccept) return;
  PickValueOf(rec, DriverLine) = static_cast<int16_t>(current);
  text = PickItemText(drivers, current, "");
}

bool RunPrinterScreen(OutputDeviceRecord& device, const std::string& title) {
  // Must come before the screen runs, since the load routine reads the device at once.
  DeviceSetup.CurrentOutputDevice = &device;
  RunDeviceScreen(title, PrinterDetailsForm, true, PickPrinterType, LoadPrinterDevice, StorePrinterDevice);
  return false;
}

// Dialog 157's procedures.
int OutputFileInit() {
  if (!Dialogs.FormLines.Nodes.empty()) Dialogs.FormLines.Nodes.front().Text = DeviceSetup.PortPickText.str();
  return 0;
}

int OutputFileCheck() {
  // Escape passes without a check, so the dialog can be left with a bad or empty name in it.
  if (Keyboard.CommandCode == CmdEscape) return 0;
  std::string name = TrimBoth(FormLineText(Dialogs.FormLines, 1, ""));
  if (name.empty() || !IsPlainFileName(name)) return 1;
  // Handed back through the shared text, which PickOutputPort reads after the dialog closes.
  DeviceSetup.PortPickText = name;
  return 0;
}

// The shell command's line: "_" would be read back from the setup file as
// a blank.
bool ShellCommandFits(const SetupScreenRec&, const std::string& text) { return text.find('_') == std::string::npos; }

void LoadShellCommand(SetupScreenRec& rec) { SetLine(rec, 1, FixedBlocks.Misc.ShellCommand.str()); }

int StoreShellCommand(SetupScreenRec& rec) {
  std::string command = LineText(rec, 1);
  // The same test guards the store, so a refused command never replaces the one held.
  if (!ShellCommandFits(rec, command)) return 1;
  FixedBlocks.Misc.ShellCommand = command;
  return 0;
}

}  // namespace

bool PrinterDetailsSetup() { return RunPrinterScreen(FixedBlocks.Devices.Printer, "PRINTER DETAILS"); }

bool ProfileLabelPrinterSetup() {
  return RunPrinterScreen(FixedBlocks.Misc.ProfileLabels.Device, "PROFILE LABEL PRINTER DETAILS");
}

bool GlassLabelPrinterSetup() {
  return RunPrinterScreen(FixedBlocks.Misc.GlassLabels.Device, "GLASS LABEL PRINTER DETAILS");
}

bool PlotterDetailsSetup() {
  DeviceSetup.CurrentOutputDevice = &FixedBlocks.Devices.Plotter;
  RunDeviceScreen("PLOTTER DETAILS", PlotterDetailsForm, false, PickPlotterType, LoadPlotterDevice,
                  StorePlotterDevice);
  return false;
}

bool ShellCommandSetup() {
  // Users at or above this level get no screen at all, and the command stays as it is.
  if (Users.Level >= ShellRefusedLevel) return false;
  RunSettingsScreen("SHELL TO DOS FILENAME", ShellCommandForm, false, LoadShellCommand, StoreShellCommand);
  return false;
}

void PickPrinterType(std::string& text, SetupScreenRec& rec) {
  PickDriver(text, rec, "PRINTER TYPE", Channel.PrinterNameList);
}

void PickPlotterType(std::string& text, SetupScreenRec& rec) {
  PickDriver(text, rec, "PLOTTER TYPE", Channel.PlotterNameList);
}

void PickOutputPort(std::string& text, SetupScreenRec&) {
  PickList ports = TextList(OutputPortList);
  int32_t count = CountListNodes(ports);
  if (count == 0) return;
  // A text that is not in the list is taken for a file name, so the last item, which stands for a
  // file, is highlighted.
  int32_t listed = FindPickItem(DeviceSetup.PortPickText.str(), ports, true);
  int32_t current = listed > 0 ? listed : count;
  SelectFromList("OUTPUT PORT", std::min(count, GotoRows), ports, current);
  bool chosen = Keyboard.CommandCode == CmdAccept;
  // The item's text and the command are taken before the list is freed.
  std::string item = PickItemText(ports, current, "");
  FreePickList(ports);
  if (!chosen) return;
  // Items before the last are ports and are used as they stand; the last goes on to ask for a file
  // name.
  if (current < count) {
    text = item;
    return;
  }
  // If the current text is a listed item, the dialog starts empty instead of offering a port name
  // as a file name. An earlier file name is kept for editing.
  if (listed > 0) DeviceSetup.PortPickText = "";
  DialogCall call;
  call.Number = OutputFileDialog;
  call.Init = OutputFileInit;
  call.Check = OutputFileCheck;
  RunDialog(call);
  if (Keyboard.CommandCode != CmdAccept) {
    // Leaving the dialog in any way but accept is turned into an escape, so the pick as a whole
    // counts as given up and the line keeps its text.
    Keyboard.CommandCode = CmdEscape;
    return;
  }
  text = DeviceSetup.PortPickText.str();
}

void PickBaudRate(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "BAUD RATE", BaudRateList, true); }
void PickParity(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "PARITY", ParityList, true); }
void PickStopBits(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "STOP BITS", StopBitsList, true); }
void PickDataBits(std::string& text, SetupScreenRec& rec) { PickTextList(text, rec, "DATA BITS", DataBitsList, true); }

void LoadPrinterDevice(SetupScreenRec& rec) {
  const OutputDeviceRecord& d = Device();
  const PickList& drivers = Channel.PrinterNameList;
  int32_t position = 0, n = 0;
  for (const PickListNode& node : drivers.Nodes) {
    ++n;
    // A printer is stored by the number its list node carries, not by its place in the list, so
    // the place has to be searched for.
    if (node.Value == d.DriverNumber) {
      position = n;
      break;
    }
  }
  // A driver number not in the list shows the first driver.
  if (position == 0) position = 1;
  SetLine(rec, DriverLine, PickItemText(drivers, position, ""));
  PickValueOf(rec, DriverLine) = static_cast<int16_t>(position);
  LoadPortAndSerial(rec, d);
  for (int i = 0; i < 4; ++i) SetLine(rec, FirstCodeLine + i, d.Codes[static_cast<std::size_t>(i)].str());
  SetLine(rec, PrinterOptionLine, BoolToYN(FixedBlocks.Devices.DrawingFlags[PrinterOption]));
}

int StorePrinterDevice(SetupScreenRec& rec) {
  // Filled in as a copy and written back below only when each check has passed.
  OutputDeviceRecord d = Device();
  int32_t position = FindPickItem(LineText(rec, DriverLine), Channel.PrinterNameList, true);
  const PickListNode* node = position > 0 ? GetListNode(Channel.PrinterNameList, position) : nullptr;
  // The chosen name is turned back into its node's number. A name not in the list gives 0, which
  // is refused on the driver line.
  d.DriverNumber = node ? node->Value : 0;
  if (d.DriverNumber == 0) return DriverLine;
  if (int bad = StorePortAndSerial(rec, d)) return bad;
  for (int i = 0; i < 4; ++i) d.Codes[static_cast<std::size_t>(i)] = LineText(rec, FirstCodeLine + i);
  Device() = d;
  // The flag lies outside the device record, so it is written separately, and only after the
  // record was accepted.
  FixedBlocks.Devices.DrawingFlags[PrinterOption] = FlagLine(rec, PrinterOptionLine);
  return 0;
}

void LoadPlotterDevice(SetupScreenRec& rec) {
  const OutputDeviceRecord& d = Device();
  const PickList& drivers = Channel.PlotterNameList;
  // A plotter's number is its place in the list, unlike a printer's. A number outside the list
  // shows driver 1.
  int32_t number = d.DriverNumber >= 1 && d.DriverNumber <= CountListNodes(drivers) ? d.DriverNumber : 1;
  SetLine(rec, DriverLine, PickItemText(drivers, number, ""));
  PickValueOf(rec, DriverLine) = static_cast<int16_t>(number);
  LoadPortAndSerial(rec, d);
  for (std::size_t i = 1; i < FixedBlocks.Devices.DrawingFlags.size(); ++i)
    SetLine(rec, FirstPlotterOptionLine + static_cast<int>(i) - 1, BoolToYN(FixedBlocks.Devices.DrawingFlags[i]));
}

int StorePlotterDevice(SetupScreenRec& rec) {
  OutputDeviceRecord d = Device();
  // The position found is itself the number stored, and 0 means the name was not found.
  d.DriverNumber = FindPickItem(LineText(rec, DriverLine), Channel.PlotterNameList, true);
  if (d.DriverNumber == 0) return DriverLine;
  if (int bad = StorePortAndSerial(rec, d)) return bad;
  Device() = d;
  for (std::size_t i = 1; i < FixedBlocks.Devices.DrawingFlags.size(); ++i)
    FixedBlocks.Devices.DrawingFlags[i] = FlagLine(rec, FirstPlotterOptionLine + static_cast<int>(i) - 1);
  return 0;
}

void InitDeviceSetup() { DeviceSetup = DeviceSetupState{}; }

// Lets the report code open these printer screens through its hooks. The lambdas drop the bool
// that the screens return as menu operations.
void InstallDeviceSetupHooks() {
  ReportHooks.PrinterDetailsSetup = [] { PrinterDetailsSetup(); };
  ReportHooks.ProfileLabelPrinterSetup = [] { ProfileLabelPrinterSetup(); };
  ReportHooks.GlassLabelPrinterSetup = [] { GlassLabelPrinterSetup(); };
}

}  // namespace kelvor

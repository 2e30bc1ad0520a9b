#pragma once
// Items 1 to 5 of the devices-and-users menu: the details of the report
// printer, the plotter and the two label printers (which driver drives the
// device, its port or file, its serial settings, its code texts and
// options), and the command that the Shift-F4 shell runs. The printer
// screens are also what a print path opens to set its device up before it
// prints; a change made there holds for the run.
#include <cstdint>
#include <string>

#include "foundation/counted_text.h"
#include "setupdata/fixed_blocks.h"
#include "ui/setup_screen_engine.h"

namespace kelvor {

constexpr int16_t PrinterDetailsForm = 170;
constexpr int16_t PlotterDetailsForm = 532;
constexpr int16_t ShellCommandForm = 789;
// Text lists: the output ports (the last item asks for a file), and the
// serial settings by their indexes from 1.
constexpr int OutputPortList = 222;
constexpr int BaudRateList = 235;
constexpr int ParityList = 236;
constexpr int DataBitsList = 237;
constexpr int StopBitsList = 238;
// The question for the name of the file that output goes to.
constexpr int OutputFileDialog = 157;

struct DeviceSetupState {
  OutputDeviceRecord* CurrentOutputDevice = nullptr;  // the record a device screen edits
  CountedText<25> PortPickText;  // where the OUTPUT PORT picker starts
};
extern DeviceSetupState DeviceSetup;

// The device screens.
bool PrinterDetailsSetup();
bool PlotterDetailsSetup();
bool ProfileLabelPrinterSetup();
bool GlassLabelPrinterSetup();
// SHELL TO DOS FILENAME: only for the users allowed a shell (below level
// 10); for the others it does nothing.
bool ShellCommandSetup();

// The pickers of the device screens' pick fields 1 to 6.
void PickPrinterType(std::string& text, SetupScreenRec& rec);
void PickPlotterType(std::string& text, SetupScreenRec& rec);
// The ports of list 222 from the item PortPickText names (the last when
// none does); the last item asks for a file name in dialog 157, which
// starts from PortPickText unless that is a port, refuses an empty name or
// one that is not a plain file name, and keeps the name in PortPickText.
// Escape in the list or the dialog leaves the field as it was.
void PickOutputPort(std::string& text, SetupScreenRec& rec);
void PickBaudRate(std::string& text, SetupScreenRec& rec);
void PickParity(std::string& text, SetupScreenRec& rec);
void PickStopBits(std::string& text, SetupScreenRec& rec);
void PickDataBits(std::string& text, SetupScreenRec& rec);

// The screens' loads and stores, on CurrentOutputDevice. A store gives 0,
// or the first bad line: 1 a driver not in the list; 2 a port that is
// neither one of the list's ports nor a plain file name; 3 to 6 a setting
// not in its list, or, with a baud rate, a parity, stop bits or data bits
// missing. A refused form changes nothing.
void LoadPrinterDevice(SetupScreenRec& rec);
int StorePrinterDevice(SetupScreenRec& rec);
void LoadPlotterDevice(SetupScreenRec& rec);
int StorePlotterDevice(SetupScreenRec& rec);

void InitDeviceSetup();
// The print paths' set-up of their printers: the report run's hooks open
// the printer screens.
void InstallDeviceSetupHooks();

}  // namespace kelvor

#pragma once
// The printer drivers' registration: the eleven printers enter the printer
// operation table and PrinterNameList in their fixed order, which gives
// their numbers (1 to 11) for the device records.
namespace kelvor {

// The unit initialisation of the printer drivers; runs after the output
// channel's.
void InitPrinterDrivers();

}  // namespace kelvor

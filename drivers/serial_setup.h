#pragma once
// The serial ports COM1 to COM4: which device names are COM ports, and the
// set-up of a port's speed, parity, stop bits and data bits from the
// indexes of its device record, as the BIOS serial service took them.
#include <cstdint>
#include <string>

#include "setupdata/fixed_blocks.h"

namespace kelvor {

// 1 to 4 when Name is exactly "COM1" to "COM4" (upper case), else 0; sets
// the channel's ComPortInUse accordingly.
int ComPortNumber(const std::string& name);

// The BIOS initialisation byte of a device record: the baud index 1 to 8
// (9600 down to 110 baud), parity index 2 odd or 3 even, stop-bits index 2
// for two, data-bits index 1 for seven or 2 for eight bits (any other value
// five). Valid is false for a baud index above 8, which has no speed.
uint8_t ComInitByte(const OutputDeviceRecord& device, bool& valid);

// Initialises the serial port of a COM device whose baud index is above 0;
// a baud index above 8 leaves the port as it is, with a line on the error
// log. Any other device is left alone.
void SetupComPort(const OutputDeviceRecord& device);

}  // namespace kelvor

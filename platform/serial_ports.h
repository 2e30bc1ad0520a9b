#pragma once
// The serial ports' line set-up, in the manner of the BIOS serial service
// (interrupt 14h, function 0): one initialisation byte gives the speed in
// bits 7-5 (110, 150, 300, 600, 1200, 2400, 4800, 9600 baud), the parity in
// bits 4-3 (01 odd, 11 even, otherwise none), two stop bits in bit 2 and the
// word length in bits 1-0 (5 to 8 bits).
#include <termios.h>

#include <cstdint>
#include <string>

namespace kelvor::platform {

// Sets the speed, parity, stop bits and word length of T from Init; the rest
// of T is left as it was.
void ApplySerialInitByte(termios& t, uint8_t init);

// Opens Path (never creating it) and, when it is a terminal, sets its line
// from Init; anything else at Path (a file or pipe standing in for a port)
// has no line and is left alone. Returns the I/O result.
int InitSerialPort(const std::string& path, uint8_t init);

}  // namespace kelvor::platform

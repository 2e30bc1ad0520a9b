#pragma once
// The DOS device names of the printer and serial ports, and the device
// information of an open handle (character device or file; raw or cooked).
#include <string>

namespace kelvor::platform {

// True for LPT1, LPT2, PRN, COM1 to COM4 and NUL, in any case, with or without
// the colon DOS also accepted ("LPT1:").
bool IsDeviceName(const std::string& name);
// The host path a device name stands for: NUL is /dev/null, PRN is LPT1, the
// others come from TQLPT1, TQLPT2, TQCOM1 ... TQCOM4. False, with a Message
// the caller can show, when the name is no device or its variable is unset or
// empty: the output then fails, it never becomes a file of that name.
bool DevicePath(const std::string& name, std::string& path, std::string& message);

// IsDevice := the handle is a character device (what DOS called a device
// handle). Returns the I/O result (IoInvalidHandle for a handle not open).
int HandleDeviceInfo(int handle, bool& isDevice);
// Whether the handle is open on a regular file (not a device, pipe or socket).
bool HandleIsRegularFile(int handle);
// Raw (binary) or cooked mode of a terminal handle; any other handle, a device
// or a file, has no such mode and is left alone. Returns the I/O result.
// Raw mode is DOS's raw bit: bytes pass untranslated and unexamined; the
// line's speed and framing (the serial set-up) are left as they are.
int SetHandleRaw(int handle, bool raw);
// Waits up to Milliseconds for the handle to take output again (a port whose
// buffer was full); true when it will.
bool WaitHandleWritable(int handle, int milliseconds);

}  // namespace kelvor::platform

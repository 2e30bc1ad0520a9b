#pragma once
// LPT1 held open in raw mode for the whole run, so that the printer's bytes
// pass untranslated whatever opens the port: at start-up the port is opened
// (never created, never emptied) and, when it is a terminal, switched to
// raw mode. Nothing is written through this handle.
namespace kelvor {

struct PrinterPortState {
  int Handle = -1;  // -1: LPT1 is not set up or could not be opened
};
extern PrinterPortState PrinterPort;

// The unit initialisation; any failure is ignored.
void SetLPT1Raw();

}  // namespace kelvor

#pragma once
// LPT1 in raw mode from start-up on, so that the printer's bytes pass
// untranslated whatever opens the port: the port is opened (never created,
// never emptied), a terminal behind it is switched to raw mode, and the
// port is closed again. A terminal keeps its mode between opens; a Linux
// printer device takes one opener at a time, so holding it for the run, as
// DOS could, would refuse every print job its own open.
namespace kelvor {

// The unit initialisation; any failure is ignored.
void SetLPT1Raw();

}  // namespace kelvor

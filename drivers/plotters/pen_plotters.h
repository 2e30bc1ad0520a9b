#pragma once
// The ten pen-plotter drivers, numbers 1 to 10 of the plotter operation
// table: Roland DXY plotters in their RD-GL and DXY-GL modes, the HP 7550A,
// the Roland DPX, the CalComp 1023, the OCE G1052, the IBM laser printer and
// the AMT printer/plotter, each in its own dialect of HP-GL.

namespace kelvor {

// The unit initialisation: enters the ten drivers into their columns of the
// plotter operation table and their names into PlotterNameList, in the
// order of their numbers.
void InitPenPlotters();

}  // namespace kelvor

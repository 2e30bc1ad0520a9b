#pragma once
// The program's entry: the unit initialisations in their fixed order, the
// command line, the main routine and the end through the exit procedure.
#include <string>
#include <vector>

namespace kelvor {

// Runs every unit initialisation, then MainBody, then the exit procedure;
// answers the process exit status.
int ProgramEntry(const std::vector<std::string>& args);

// The unit initialisations in their fixed order.
void RunUnitInitialisations();

void MainBody();
void MainRoutine();

// Reads "/R NAME" or "/P NAME" (in either order) and opens the event file.
void ReadCommandLine(const std::vector<std::string>& args);
bool IsEventSwitch(const std::string& s);

}  // namespace kelvor

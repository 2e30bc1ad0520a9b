/*
 * Hands the command-line arguments, without the program name, to ProgramEntry.
 */
#include <string>
#include <vector>

#include "shell/program_entry.h"

int main(int argc, char** argv) {
  return kelvor::ProgramEntry(std::vector<std::string>(argv + 1, argv + argc));
}

#pragma once
// Runs a program of the build in a directory with the settings of an
// installation's kelvor.env (plus any given), and answers its exit status and
// what it wrote to standard output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kelvor::test {

struct ProgramRun {
  int Status = -1;  // exit status; 128 + signal when killed
  std::string Output;
};

inline std::string BuiltProgram(const std::string& name) { return std::string(KELVOR_BINARY_DIR) + "/" + name; }

inline std::vector<std::string> ReadEnvFile(const std::string& path) {
  std::vector<std::string> settings;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) settings.push_back(line);
  return settings;
}

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                             const std::vector<std::string>& settings) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    alarm(120);  // a program that hangs is killed rather than the test run
    for (const std::string& s : settings) putenv(strdup(s.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.Output.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace kelvor::test

// The program's own path and the command processor.
//
// DOS programs found themselves through the environment block and shelled out
// through COMSPEC. Here the kernel names our file in /proc/self/exe, and the
// command processor is the user's $SHELL, run directly with an argument
// vector so that no text of a setting or a name is ever parsed by a shell.
#include "platform/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace kelvor::platform {

std::string OwnProgramPath() {
  std::string path(256, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int RunCommandProcessor(const std::vector<std::string>& args) {
  const char* shell = std::getenv("SHELL");
  std::string program = shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
  // Everything the child needs is made before fork: between fork and exec only
  // async-signal-safe calls are allowed, and other threads (sound) exist.
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace kelvor::platform

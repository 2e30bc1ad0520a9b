#pragma once
// A station of a multi-user installation for the tests that need several:
// a child process in the installation's directory that opens the lock file
// as the program does at start-up, answers "ready multi" or "ready single"
// (or "fatal" and the message), then runs one command a line through the
// test's own command procedure, one answer a line, until "end" or until
// nothing comes for a while.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "foundation/configuration.h"
#include "foundation/error_log.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_user.h"

namespace kelvor::test {

// The first line of the last fatal error.
inline std::string FirstErrorLine() {
  const auto& nodes = ErrorLog.LastErrorList.Nodes;
  return nodes.empty() ? std::string() : nodes.front().Text.value_or("");
}

inline bool ReadLine(int fd, std::string& line, int timeoutMs) {
  line.clear();
  for (char c;;) {
    struct pollfd p {fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    if (read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    line += c;
  }
}

inline void WriteLine(int fd, const std::string& line) {
  std::string text = line + "\n";
  for (std::size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) _exit(98);
    done += static_cast<std::size_t>(n);
  }
}

using StationCommand = std::string (*)(const std::string& line);

[[noreturn]] inline void StationMain(const std::string& dir, int in, int out, StationCommand run, bool asOtherUser) {
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != in && fd != out) close(fd);
  if (chdir(dir.c_str()) != 0) _exit(97);
  if (asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(96);
  Env.DataDirectory.clear();
  ErrorUnitInit();
  DosFilesInit();
  auto answer = [](auto&& action) {
    try {
      return action();
    } catch (const FatalExit&) {
      return "fatal " + FirstErrorLine();
    }
  };
  WriteLine(out, answer([] {
              MultiUserInit();
              return std::string(DosFiles.MultiUser ? "ready multi" : "ready single");
            }));
  for (std::string line; ReadLine(in, line, 20000) && line != "end";)
    WriteLine(out, answer([&] { return run(line); }));
  _exit(0);
}

class StationProcess {
 public:
  StationProcess(const std::string& dir, StationCommand run, bool asOtherUser = false) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) StationMain(dir, toChild[0], fromChild[1], run, asOtherUser);
    close(toChild[0]);
    close(fromChild[1]);
    to_ = toChild[1];
    from_ = fromChild[0];
    ReadLine(from_, ready_, 5000);
  }
  ~StationProcess() { End(); }
  StationProcess(const StationProcess&) = delete;
  StationProcess& operator=(const StationProcess&) = delete;

  const std::string& Ready() const { return ready_; }
  void Send(const std::string& command) { WriteLine(to_, command); }
  // The next answer; "no answer" when none comes within the time.
  std::string Reply(int timeoutMs = 5000) {
    std::string line;
    return ReadLine(from_, line, timeoutMs) ? line : "no answer";
  }
  std::string Ask(const std::string& command) {
    Send(command);
    return Reply();
  }
  // Kills the process at once, as a crash would, and waits for it, so its
  // locks are gone on return.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(to_);
    close(from_);
    pid_ = -1;
  }
  // Ends the process and waits for it, so its locks are gone on return.
  void End() {
    if (pid_ <= 0) return;
    Send("end");
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    close(to_);
    close(from_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  std::string ready_;
};

}  // namespace kelvor::test

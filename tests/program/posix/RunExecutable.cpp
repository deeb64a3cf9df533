// Running a program on POSIX systems: fork, redirect, exec, wait; a child
// that outlives the run limit is killed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "tests/program/CapturedOutput.h"
#include "tests/program/ProgramRunner.h"

namespace programtest {

ProgramRun RunExecutable(const std::filesystem::path& executable,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory,
                         const std::filesystem::path& standardInput) {
  const std::string inPath = standardInput.empty() ? std::string("/dev/null") : standardInput.string();
  const CapturedOutput capture;
  const std::string outPath = capture.OutPath();
  const std::string errPath = capture.ErrPath();

  std::vector<std::string> argv = {executable.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open(inPath.c_str(), O_RDONLY);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  ProgramRun run;
  int waitStatus = 0;
  // Blocks until the child exits or the run limit passes: a poll on a file
  // descriptor for the process (Linux 5.3 and later), so that a run takes
  // the program's own time and nothing more.
  const int process = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (process < 0) {
    kill(child, SIGKILL);
    waitpid(child, &waitStatus, 0);
    throw std::runtime_error("pidfd_open failed: the tests need Linux 5.3 or later");
  }
  pollfd exited = {process, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&exited, 1, kRunLimitSeconds * 1000);
  } while (ready < 0 && errno == EINTR);
  close(process);
  if (ready == 0) {
    kill(child, SIGKILL);
    run.timedOut = true;
  }
  if (waitpid(child, &waitStatus, 0) != child) throw std::runtime_error("waitpid failed");
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  run.out = capture.Out();
  run.err = capture.Err();
  return run;
}

}  // namespace programtest

// Running a program on Windows: CreateProcess with the child's standard
// output and error redirected to files, then wait for its exit code; a
// child that outlives the run limit is ended.
#include <windows.h>

#include <stdexcept>

#include "tests/program/CapturedOutput.h"
#include "tests/program/ProgramRunner.h"

namespace programtest {
namespace {

// One argument quoted for the command line as the C runtime parses it back:
// backslashes double only before a quote.
std::string Quoted(const std::string& argument) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

// A file that the child inherits as one of its standard handles: written
// anew for its output, read for its input (NUL, the empty device, when no
// file is given).
HANDLE InheritableFile(const std::string& path, bool forOutput) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE file = forOutput ? CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                                : CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return file;
}

}  // namespace

ProgramRun RunExecutable(const std::filesystem::path& executable,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory,
                         const std::filesystem::path& standardInput) {
  const CapturedOutput capture;
  std::string commandLine = Quoted(executable.string());
  for (const std::string& argument : arguments) commandLine += " " + Quoted(argument);

  const HANDLE in = InheritableFile(standardInput.empty() ? std::string("NUL") : standardInput.string(), false);
  const HANDLE out = InheritableFile(capture.OutPath(), true);
  const HANDLE err = InheritableFile(capture.ErrPath(), true);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::string directory = workingDirectory.string();
  const BOOL started = CreateProcessA(executable.string().c_str(), commandLine.data(), nullptr, nullptr,
                                      TRUE, 0, nullptr, directory.empty() ? nullptr : directory.c_str(),
                                      &startup, &process);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) throw std::runtime_error("cannot start " + executable.string());

  ProgramRun run;
  if (WaitForSingleObject(process.hProcess, kRunLimitSeconds * 1000) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    run.timedOut = true;
  }
  DWORD exitCode = 0;
  run.status = !run.timedOut && GetExitCodeProcess(process.hProcess, &exitCode) ? static_cast<int>(exitCode) : -1;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.out = capture.Out();
  run.err = capture.Err();
  return run;
}

}  // namespace programtest

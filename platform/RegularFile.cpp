#include "platform/RegularFile.h"

namespace platform {

const char* DescribeFileOpenProblem(FileOpenProblem problem) {
  switch (problem) {
    case FileOpenProblem::kNone: return "";
    case FileOpenProblem::kMissing: return "no such file or directory";
    case FileOpenProblem::kDirectory: return "a directory";
    case FileOpenProblem::kNotRegular: return "not a regular file";
    case FileOpenProblem::kUnreadable: return "cannot be opened for reading";
  }
  return "cannot be opened for reading";
}

}  // namespace platform

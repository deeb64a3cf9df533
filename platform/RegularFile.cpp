/*
 * Each descriptor has one owner: a move leaves -1 in the source, so only the new owner closes it.
 */
#include "platform/RegularFile.h"

#include <utility>

#include "platform/FileDescriptor.h"

namespace platform {

const char* DescribeFileOpenProblem(FileOpenProblem problem) {
  switch (problem) {
    case FileOpenProblem::kNone: return "";
    case FileOpenProblem::kMissing: return "no such file or directory";
    case FileOpenProblem::kDirectory: return "a directory";
    case FileOpenProblem::kNotRegular: return "not a regular file";
    case FileOpenProblem::kUnreadable: return "cannot be opened for reading";
  }
  // Reached only by a value outside the enumerators, which a cast can produce.
  return "cannot be opened for reading";
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_), problem_(other.problem_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten unclosed; without the self-move
    // check, this would close the one being kept.
    if (descriptor_ >= 0) CloseFileDescriptor(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
    problem_ = other.problem_;
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) CloseFileDescriptor(descriptor_);
}

}  // namespace platform

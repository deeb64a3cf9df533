#include "fileio/RegularFile.h"

#include <utility>

namespace fileio {

RegularFile::RegularFile(RegularFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_), identity_(other.identity_),
      problem_(other.problem_), errorNumber_(other.errorNumber_), outOfDescriptors_(other.outOfDescriptors_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    size_ = other.size_;
    identity_ = other.identity_;
    problem_ = other.problem_;
    errorNumber_ = other.errorNumber_;
    outOfDescriptors_ = other.outOfDescriptors_;
  }
  return *this;
}

RegularFile::~RegularFile() { Close(); }

void RegularFile::Fail(FileProblem problem, int errorNumber) {
  problem_ = problem;
  errorNumber_ = errorNumber;
}

}  // namespace fileio

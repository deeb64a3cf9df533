// Which file a path names, links followed: the device and inode number on
// POSIX systems, the volume serial number and file index on Windows. Two
// paths name the same file exactly when their identities are equal, so a
// folder's files are told apart by one look-up each and a set of
// identities, instead of comparing every pair of paths.
#ifndef ANTFAC_FILEIO_FILEIDENTITY_H
#define ANTFAC_FILEIO_FILEIDENTITY_H

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace fileio {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;

  bool operator==(const FileIdentity& other) const { return device == other.device && file == other.file; }
  bool operator<(const FileIdentity& other) const {
    return std::tie(device, file) < std::tie(other.device, other.file);
  }
};

// The identity of what `path` names; nothing when nothing can be found
// there (missing, a dangling link, no permission to look). Never opens the
// file for reading, so it never blocks on a FIFO.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace fileio

#endif  // ANTFAC_FILEIO_FILEIDENTITY_H

/*
 * Keeps the files that hold a descriptor in a list ordered by last use, with a map from each file
 * to its place there, so that no operation searches the list. A use moves or adds the file at the
 * front. Closing takes the one at the back and removes it through ForgetOpenFile, so list and map
 * change together.
 */
#include "OpenFiles.h"

#include <list>
#include <unordered_map>

#include "TextFile.h"

namespace antdb {

namespace {

// Most recent first. Invariant: `where` holds exactly the files of `order`,
// each with its position there.
struct OpenFileList {
  std::list<const TextFile*> order;
  std::unordered_map<const TextFile*, std::list<const TextFile*>::iterator> where;
};

OpenFileList& Files() {
  static OpenFileList* files = new OpenFileList;  // never destroyed: see the header
  return *files;
}

}  // namespace

void MarkOpenFileUsed(const TextFile* file) {
  OpenFileList& files = Files();
  const auto found = files.where.find(file);
  if (found != files.where.end()) {
    // Splicing relinks the node without invalidating iterators, so the position in `where` stays
    // right.
    files.order.splice(files.order.begin(), files.order, found->second);
  } else {
    files.order.push_front(file);
    files.where[file] = files.order.begin();
  }
  while (files.order.size() > kMaxOpenTableFiles) CloseLeastRecentFile();
}

void ForgetOpenFile(const TextFile* file) {
  OpenFileList& files = Files();
  const auto found = files.where.find(file);
  if (found == files.where.end()) return;
  files.order.erase(found->second);
  files.where.erase(found);
}

bool CloseLeastRecentFile() {
  OpenFileList& files = Files();
  if (files.order.empty()) return false;
  const TextFile* oldest = files.order.back();
  ForgetOpenFile(oldest);
  oldest->CloseDescriptor();
  return true;
}

}  // namespace antdb

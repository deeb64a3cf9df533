/*
 * Keeps the one open database in a function-local static, which starts null on first use.
 */
#include "OpenDatabase.h"

namespace antdb {
namespace {
std::unique_ptr<Database>& Holder() {
  static std::unique_ptr<Database> open;
  return open;
}
}  // namespace

Database* OpenDatabase() { return Holder().get(); }

void ReplaceOpenDatabase(std::unique_ptr<Database> database) { Holder() = std::move(database); }

}  // namespace antdb

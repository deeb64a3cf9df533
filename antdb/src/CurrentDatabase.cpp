#include "CurrentDatabase.h"

namespace antdb {
namespace {
std::unique_ptr<Database>& Holder() {
  static std::unique_ptr<Database> current;
  return current;
}
}  // namespace

Database* CurrentDatabase() { return Holder().get(); }

void ReplaceCurrentDatabase(std::unique_ptr<Database> database) { Holder() = std::move(database); }

}  // namespace antdb

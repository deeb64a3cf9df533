// The NGS reader on arbitrary bytes in memory: the table it indexes and
// every model it builds keep their invariants (fuzz/PhaseTableChecks.h).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "PhaseTable.h"
#include "fuzz/PhaseTableChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::CheckTableReading("input.pcv", data, size,
                                 [](std::unique_ptr<antdb::TextFile> file, antdb::DiagnosticSink& sink) {
                                   return antdb::ReadNgsTable(std::move(file), sink);
                                 });
  return 0;
}

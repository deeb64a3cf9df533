// Makes the recording fake's PcvNextAntenna deliver a fixed list of records:
// the cursor is the index of the next record to deliver.
#ifndef ANTFAC_TESTS_ANTENNA_LIBRARYENUMERATION_H
#define ANTFAC_TESTS_ANTENNA_LIBRARYENUMERATION_H

#include <vector>

#include "tests/fake/FakeLibrary.h"

namespace testsupport {

inline void DeliverRecords(std::vector<AntennaRecord> records) {
  pcvfake::FakeLibrary::Instance().nextAntenna =
      [records = std::move(records)](const char*, int32_t* cursor, AntennaRecord* record) {
        if (*cursor < 0 || *cursor >= static_cast<int32_t>(records.size())) return 1;
        *record = records[static_cast<size_t>(*cursor)];
        ++*cursor;
        return 0;
      };
}

}  // namespace testsupport

#endif  // ANTFAC_TESTS_ANTENNA_LIBRARYENUMERATION_H

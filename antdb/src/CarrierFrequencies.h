// The carrier frequency of each ANTEX frequency code, for the
// ionosphere-free combination: the signal plans of the systems' interface
// documents. GLONASS R01 and R02 are FDMA bands, given by their centre
// (channel 0); R04 and R06 are its CDMA signals.
#ifndef ANTDB_SRC_CARRIERFREQUENCIES_H
#define ANTDB_SRC_CARRIERFREQUENCIES_H

#include <string_view>

namespace antdb {

// Hz; 0 for a code that names no known signal.
double CarrierHertz(std::string_view code);

}  // namespace antdb

#endif  // ANTDB_SRC_CARRIERFREQUENCIES_H

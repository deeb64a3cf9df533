// The process's standard streams as byte streams: what a program writes is
// what its reader gets, line ends included, on every platform (the Windows
// runtime would otherwise turn each LF into CR LF).
#ifndef ANTFAC_PLATFORM_STANDARDSTREAMS_H
#define ANTFAC_PLATFORM_STANDARDSTREAMS_H

namespace platform {

// Makes standard output and standard error write their bytes unchanged.
// Call before anything is written to them.
void WriteStandardStreamsAsBytes();

}  // namespace platform

#endif  // ANTFAC_PLATFORM_STANDARDSTREAMS_H

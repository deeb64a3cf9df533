// The program's standard descriptors 0 to 2, reserved before anything is
// opened. A parent may start the program with one of them closed; the next
// file opened (a database table) would then take its number, and standard
// input would read the table, or output would be written into it.
#ifndef ANTFAC_HOST_APP_STANDARDDESCRIPTORS_H
#define ANTFAC_HOST_APP_STANDARDDESCRIPTORS_H

namespace app {

// Opens the null device, for reading only, on each of descriptors 0 to 2
// that is closed. Standard input then reads as empty; a write to standard
// output or standard error fails as it did on the closed descriptor, so
// that the program still reports output that went nowhere. Call first in
// main.
void ReserveStandardDescriptors();

}  // namespace app

#endif  // ANTFAC_HOST_APP_STANDARDDESCRIPTORS_H

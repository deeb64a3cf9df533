// The platform's file descriptors, for RegularFile: the POSIX ones or the
// Windows C runtime's.
#ifndef ANTFAC_PLATFORM_FILEDESCRIPTOR_H
#define ANTFAC_PLATFORM_FILEDESCRIPTOR_H

namespace platform {

// Closes an open descriptor.
void CloseFileDescriptor(int descriptor);

}  // namespace platform

#endif  // ANTFAC_PLATFORM_FILEDESCRIPTOR_H

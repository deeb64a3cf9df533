# A 32-bit x86 Linux build (-m32) of the libraries and the tests: it has the
# 32-bit record layouts and pointer width of the Windows form, with SSE2
# double arithmetic (x87 extended precision changes results in their last
# bits, which the exact-value tests would catch).
#
#   cmake -S . -B build-m32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/linux-i686.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(FIND_LIBRARY_USE_LIB32_PATHS ON)

# Debian's compiled toml++ and GoogleTest are amd64 only: both are built
# from their sources (cmake/SourceDependencies.cmake).
set(ANTFAC_DEPENDENCIES_FROM_SOURCE ON)

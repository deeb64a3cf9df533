# Cross-builds the Windows form of the product: 32-bit x86 Windows with
# Debian's MinGW-w64 (the POSIX thread model, which std::mutex and GoogleTest
# need). Tests run under wine. SSE2 double arithmetic keeps the results of a
# 32-bit build equal to the 64-bit ones (x87 extended precision would not).
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ANTFAC_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ANTFAC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ANTFAC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ANTFAC_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${ANTFAC_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${ANTFAC_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${ANTFAC_MINGW_TRIPLET}-objdump CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${ANTFAC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# The C and C++ runtimes are linked into each module, so that the folder of
# the program holds no DLL but the product's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# zlib (libz-mingw-w64-dev) links statically too: no zlib1.dll to carry.
set(ZLIB_USE_STATIC_LIBS ON)

find_program(ANTFAC_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ANTFAC_WINE})

# Debian's toml++ is compiled for amd64, and GoogleTest must be compiled for
# the target: both are built from their sources (cmake/SourceDependencies.cmake).
set(ANTFAC_DEPENDENCIES_FROM_SOURCE ON)

# Test executables are listed when the tests run, not when they are built,
# so that building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

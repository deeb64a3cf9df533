# The library's C interface and its Python module as a GNSS developer uses
# them from the installation in PREFIX: PrintCorrection.c compiled as C99
# with warnings as errors through pkg-config's pcvlib and through
# find_package(antfac), and print_correction.py run on the installed module
# (unless PYTHON is empty); each must print the default database's G01
# correction of AOAD/M_T at elevation 30 and azimuth 45 degrees, the
# program's `antfac pcc` figure.
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})
set(expected "^AOAD/M_T G01 at elevation 30, azimuth 45: 0\\.051961 m\n$")

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
run_step("pkg-config --cflags --libs pcvlib" ${PKG_CONFIG} --cflags --libs pcvlib)
separate_arguments(pcvlibFlags UNIX_COMMAND "${output}")
run_step("pkg-config --variable=libdir pcvlib" ${PKG_CONFIG} --variable=libdir pcvlib)
string(STRIP "${output}" libdir)
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
run_step("compiling the C program" ${CC} -std=c99 -Wall -Wextra -pedantic -Werror ${flags}
    ${SOURCE_DIR}/PrintCorrection.c ${pcvlibFlags} -Wl,-rpath,${libdir} -o ${SCRATCH_DIR}/print_correction)
run_step("the C program" ${SCRATCH_DIR}/print_correction)
if(NOT output MATCHES "${expected}")
  message(FATAL_ERROR "the C program printed:\n${output}")
endif()
message(STATUS "C (pkg-config): ${output}")

run_step("configuring the C program with find_package(antfac)"
    ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR}/find_package -G ${GENERATOR} -DCMAKE_C_COMPILER=${CC}
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}" -DCMAKE_PREFIX_PATH=${PREFIX})
run_step("building the C program with find_package(antfac)" ${CMAKE_COMMAND} --build ${SCRATCH_DIR}/find_package)
run_step("the C program built with find_package" ${SCRATCH_DIR}/find_package/print_correction)
if(NOT output MATCHES "${expected}")
  message(FATAL_ERROR "the C program built with find_package printed:\n${output}")
endif()
message(STATUS "C (find_package): ${output}")

if(PYTHON STREQUAL "")
  message(STATUS "no Python run: this build's library does not load into Debian's Python")
  return()
endif()

set(ENV{PYTHONPATH} ${PREFIX}/${LIBDIR}/python3/dist-packages)
set(ENV{PYTHONDONTWRITEBYTECODE} 1)
run_step("the Python program" ${PYTHON} ${SOURCE_DIR}/print_correction.py)
if(NOT output MATCHES "${expected}")
  message(FATAL_ERROR "the Python program printed:\n${output}")
endif()
message(STATUS "Python: ${output}")

# The Windows form's ZIP as a host developer gets it: made with cpack in the
# build directory, unpacked, and a host built on it with MinGW through
# find_package(antfac CONFIG) (tests/consumer/package_host; antfac_DIR names
# the package, since the toolchain confines the search to its own root), then run under
# wine from the unpacked bin/, beside the DLLs it links and loads.
# Usage: cmake -DBUILD_DIR=... -DCPACK=... -DTOOLCHAIN=... -DHOST_SOURCE=... -DSCRATCH_DIR=...
#              -DVERSION=... -DEMULATOR=wine -P ZipPackageHost.cmake
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})
execute_process(COMMAND ${CPACK} -G ZIP -B ${SCRATCH_DIR}/package WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(GLOB zip ${SCRATCH_DIR}/package/*.zip)
if(NOT status EQUAL 0 OR NOT zip)
  message(FATAL_ERROR "cpack made no ZIP (${status}):\n${output}${errors}")
endif()
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${SCRATCH_DIR}/unpacked)
file(GLOB unpacked LIST_DIRECTORIES true ${SCRATCH_DIR}/unpacked/*)

execute_process(COMMAND ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${SCRATCH_DIR}/host
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dantfac_DIR=${unpacked}/lib/cmake/antfac
                        -DANTFAC_EXPECTED_VERSION=${VERSION} -DANTFAC_EXPECTED_INCLUDE_DIR=${unpacked}/include
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "find_package(antfac CONFIG) on the unpacked ZIP failed (${status}):\n${output}${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH_DIR}/host
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the host did not build on the unpacked ZIP (${status}):\n${output}${errors}")
endif()
file(COPY_FILE ${SCRATCH_DIR}/host/package_host.exe ${unpacked}/bin/package_host.exe)
execute_process(COMMAND ${EMULATOR} ${unpacked}/bin/package_host.exe AOAD/M_T WORKING_DIRECTORY ${SCRATCH_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the host built on the ZIP failed under wine (${status}):\n${output}${errors}")
endif()
message(STATUS "${output}")

# Builds the host in HOST_SOURCE (package_host/) against the antfac package
# installed in PREFIX, in SCRATCH_DIR, and runs it on the installed plug-in
# and library. MODE find_package: a CMake project that finds the package
# with CMAKE_PREFIX_PATH; MODE pkg-config: the Makefile, with PKG_CONFIG_PATH.
# Both compile with warnings as errors and FLAGS (the build's sanitizers),
# and both must find the package at exactly VERSION and give their
# consumers no include directory but PREFIX/INCLUDEDIR.
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})
file(REAL_PATH ${PREFIX}/${INCLUDEDIR} installedIncludes)

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

if(MODE STREQUAL "find_package")
  run_step("configuring the host with find_package(antfac)"
           ${CMAKE_COMMAND} -S ${HOST_SOURCE} -B ${SCRATCH_DIR} -G ${GENERATOR}
           -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}"
           -DCMAKE_PREFIX_PATH=${PREFIX} -DANTFAC_EXPECTED_VERSION=${VERSION}
           -DANTFAC_EXPECTED_INCLUDE_DIR=${installedIncludes})
  run_step("building the host with find_package(antfac)" ${CMAKE_COMMAND} --build ${SCRATCH_DIR})
elseif(MODE STREQUAL "pkg-config")
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
  foreach(module antfac pcvlib)
    run_step("pkg-config --exact-version=${VERSION} ${module}" ${PKG_CONFIG} --exact-version=${VERSION} ${module})
  endforeach()
  run_step("pkg-config --cflags" ${PKG_CONFIG} --cflags antfac pcvlib)
  separate_arguments(cflags UNIX_COMMAND "${output}")
  foreach(flag IN LISTS cflags)
    set(directory "")
    if(flag MATCHES "^-I(.+)$")
      file(REAL_PATH "${CMAKE_MATCH_1}" directory)
    endif()
    if(NOT directory STREQUAL installedIncludes)
      message(FATAL_ERROR "pkg-config gives consumers \"${flag}\", not only -I${installedIncludes}")
    endif()
  endforeach()
  run_step("building the host with make and pkg-config"
           ${MAKE} -f ${HOST_SOURCE}/Makefile CXX=${CXX} "EXTRA_FLAGS=${FLAGS}" PKG_CONFIG=${PKG_CONFIG})
else()
  message(FATAL_ERROR "MODE must be find_package or pkg-config, not \"${MODE}\"")
endif()

# The default database's figures for the choke ring at elevation 30 and
# azimuth 45 degrees (README: `antfac pcc AOAD/M_T --el 30 --az 45`), and
# the library's view of the same antenna in the one table of that database.
run_step("the host" ${SCRATCH_DIR}/package_host "AOAD/M_T")
string(CONCAT expected
       "^component: AOAD/M_T        NONE 0\\.051961 0\\.063621\n"
       "library: 1 table\\(s\\), current \"NGS absolute\"\; "
       "AOAD/M_T        NONE: table \"NGS absolute\", [1-9][0-9]* x [1-9][0-9]* grid\n$")
if(NOT output MATCHES "${expected}")
  message(FATAL_ERROR "the host's answer is not the default database's:\n${output}")
endif()
message(STATUS "package host (${MODE}):\n${output}")

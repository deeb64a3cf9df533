# The installed package that hosts build on: the CMake package `antfac`
# (targets antfac::pcvlib and antfac::headers, and the plug-in's path) and
# the pkg-config files pcvlib.pc and antfac.pc. Every version in them is the
# project's, from project().
include(CMakePackageConfigHelpers)

# antfac_install_package(): installs the export set antfacTargets (each
# target joins it where it is installed), antfacConfig.cmake with its
# version file, and the pkg-config files. Call it once all targets exist.
function(antfac_install_package)
  set(generated ${PROJECT_BINARY_DIR}/package)
  set(cmakeDir ${CMAKE_INSTALL_LIBDIR}/cmake/antfac)
  install(EXPORT antfacTargets NAMESPACE antfac:: DESTINATION ${cmakeDir})

  # The plug-in's file name is the target's; the generator resolves it, so
  # the templates pass through file(GENERATE) after configuring. A DLL is
  # installed with the programs, in bin/ (shell/CMakeLists.txt).
  if(WIN32)
    set(ANTFAC_PLUGIN_INSTALL_FILE ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:antfac>)
  else()
    set(ANTFAC_PLUGIN_INSTALL_FILE ${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:antfac>)
  endif()
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/antfacConfig.cmake.in
                                ${generated}/antfacConfig.cmake.gen
                                INSTALL_DESTINATION ${cmakeDir}
                                PATH_VARS ANTFAC_PLUGIN_INSTALL_FILE)
  file(GENERATE OUTPUT ${generated}/antfacConfig.cmake INPUT ${generated}/antfacConfig.cmake.gen)
  # The library's SONAME changes with the major version, so a package of
  # another major version does not satisfy a request.
  write_basic_package_version_file(${generated}/antfacConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${generated}/antfacConfig.cmake ${generated}/antfacConfigVersion.cmake
          DESTINATION ${cmakeDir})

  # The pkg-config files find the prefix from their own place (${pcfiledir}),
  # so that `cmake --install --prefix` into any directory, or moving the
  # installed tree, gives files that point at it.
  set(pkgconfigDir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  file(RELATIVE_PATH ANTFAC_PREFIX_FROM_PKGCONFIG /${pkgconfigDir} /)
  string(REGEX REPLACE "/$" "" ANTFAC_PREFIX_FROM_PKGCONFIG "${ANTFAC_PREFIX_FROM_PKGCONFIG}")
  foreach(module pcvlib antfac)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${module}.pc.in ${generated}/${module}.pc.gen @ONLY)
    file(GENERATE OUTPUT ${generated}/${module}.pc INPUT ${generated}/${module}.pc.gen)
    install(FILES ${generated}/${module}.pc DESTINATION ${pkgconfigDir})
  endforeach()
endfunction()

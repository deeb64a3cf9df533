# The dependencies of a 32-bit build, from Debian's packages but built for
# the target: Debian compiles toml++ and GoogleTest for amd64 only.
# - toml++, CLI11 and nlohmann-json header-only, from a copy of their headers
#   alone (a cross compiler must not see the rest of /usr/include);
# - GoogleTest from Debian's googletest sources (/usr/src/googletest), whose
#   build names its targets GTest::gtest, GTest::gtest_main and so on.
# Each stands behind the target names that the project's find_package calls
# give on a native build; redirect files make those calls find these.

set(antfacHeaderOnly ${PROJECT_BINARY_DIR}/header-only/include)
foreach(headers toml++ CLI nlohmann)
  if(NOT EXISTS /usr/include/${headers})
    message(FATAL_ERROR "/usr/include/${headers} is missing: run scripts/install-dependencies.sh")
  endif()
  file(COPY /usr/include/${headers} DESTINATION ${antfacHeaderOnly})
endforeach()

# antfac_header_only(target package): an interface target over the copied headers.
function(antfac_header_only target package)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${antfacHeaderOnly})
  string(TOLOWER ${package} lower)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config.cmake
       "# ${package}: built from source by cmake/SourceDependencies.cmake\n")
endfunction()

antfac_header_only(tomlplusplus::tomlplusplus tomlplusplus)
target_compile_definitions(tomlplusplus::tomlplusplus INTERFACE TOML_HEADER_ONLY=1)
antfac_header_only(CLI11::CLI11 CLI11)
antfac_header_only(nlohmann_json::nlohmann_json nlohmann_json)

if(ANTFAC_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake
       "# GoogleTest: built from source by cmake/SourceDependencies.cmake\n")
endif()

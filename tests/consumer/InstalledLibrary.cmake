# The database library as installed in PREFIX/LIBDIR: the file carries the
# project's VERSION, its SONAME the major version (MAJOR), and both the
# SONAME and the link name libpcvlib.so, which the plug-in loads by file
# name from its own directory, are that same file beside the plug-in.
set(lib ${PREFIX}/${LIBDIR})
set(file ${lib}/libpcvlib.so.${VERSION})
if(NOT EXISTS ${file} OR IS_SYMLINK ${file})
  message(FATAL_ERROR "the library is not installed as the file ${file}")
endif()

execute_process(COMMAND ${READELF} -d ${file}
                RESULT_VARIABLE status OUTPUT_VARIABLE dynamic ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf -d ${file} failed: ${errors}")
endif()
if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[libpcvlib\\.so\\.${MAJOR}\\]")
  message(FATAL_ERROR "${file} does not have the SONAME libpcvlib.so.${MAJOR}:\n${dynamic}")
endif()

file(REAL_PATH ${file} real)
foreach(name libpcvlib.so.${MAJOR} libpcvlib.so)
  file(REAL_PATH ${lib}/${name} resolved)
  if(NOT EXISTS ${lib}/${name} OR NOT resolved STREQUAL real)
    message(FATAL_ERROR "${lib}/${name} is not the installed library ${file}")
  endif()
endforeach()
if(NOT EXISTS ${lib}/libantfac.so)
  message(FATAL_ERROR "the plug-in is not installed beside the library in ${lib}")
endif()

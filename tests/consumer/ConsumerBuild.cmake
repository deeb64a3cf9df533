# Compiles Consumer.cpp against the headers installed in PREFIX alone, with
# the project's warnings as errors (and FLAGS, the build's sanitizers), and
# runs it in SCRATCH_DIR on the installed plug-in.
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})

set(consumer ${SCRATCH_DIR}/consumer)
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
execute_process(COMMAND ${CXX} -std=c++17 -Wall -Wextra -Wpedantic -Werror ${flags}
                        -I${PREFIX}/include ${SOURCE} -o ${consumer} -ldl
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed headers do not build a host: ${output}${errors}")
endif()

execute_process(COMMAND ${consumer} ${PREFIX}/${LIBDIR}/libantfac.so "AOAD/M_T        NONE"
                WORKING_DIRECTORY ${SCRATCH_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "^AOAD/M_T        NONE -?[0-9]+\\.[0-9]+ -?[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "the consumer exited ${status}: ${output}${errors}")
endif()
message(STATUS "consumer: ${output}")

# Fails when the module MODULE holds a symbol of the component's platform
# layer (platform/: the namespace platform and its code page g_codePage).
# The database library is a product of its own and must not carry a second
# copy of that layer's state. Run as
#   cmake -DNM=<nm> -DMODULE=<file> -P NoPlatformSymbols.cmake
# It reads the full symbol table (nm -C, local symbols included), so that a
# hidden or internal symbol counts too.
foreach(variable NM MODULE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "NoPlatformSymbols.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND "${NM}" -C "${MODULE}"
                OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} -C ${MODULE} failed (${result}): ${errors}")
endif()

string(REPLACE "\n" ";" lines "${symbols}")
set(found 0)
foreach(line IN LISTS lines)
  # "platform::" opening a name or a template argument, not ending another
  # namespace's name; g_codePage anywhere.
  if(line MATCHES "(^|[^A-Za-z0-9_:])platform::" OR line MATCHES "g_codePage")
    message(NOTICE "platform layer symbol: ${line}")
    math(EXPR found "${found} + 1")
  endif()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${MODULE} holds ${found} symbols of the component's platform layer")
endif()

# A stripped module would pass the check above without proving anything: the
# symbol table must list the library's own code.
if(NOT symbols MATCHES "PcvOpen" OR NOT symbols MATCHES "antdb::")
  message(FATAL_ERROR "${NM} -C ${MODULE} lists neither PcvOpen nor antdb:: symbols; is the module stripped?")
endif()
message(STATUS "${MODULE}: no symbol of the platform layer")

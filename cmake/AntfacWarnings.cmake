# antfac_warnings(target): the project's warnings, private to the target.
function(antfac_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()

# antfac_skipped_test(name reason): a test that cannot run in this build
# (the Windows form, say), registered under its name all the same so that
# CTest lists it as skipped and its log says why, instead of leaving it out
# in silence.
function(antfac_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "^skipped: ")
endfunction()

# antfac_skipped_test(name reason): a test that cannot run in this build
# (the Windows form, say), registered under its name all the same so that
# CTest lists it as skipped and prints why, instead of leaving it out in
# silence. The build machine's shell reports it; 77 is CTest's skip code here.
function(antfac_skipped_test name reason)
  add_test(NAME ${name} COMMAND sh -c "echo 'skipped: ${reason}'; exit 77")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

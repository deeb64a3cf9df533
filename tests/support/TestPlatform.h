// What a test needs to know of the platform it runs on, in one place: the
// few tests that cannot run on Windows ask this and say why they skip.
#ifndef ANTFAC_TESTS_SUPPORT_TESTPLATFORM_H
#define ANTFAC_TESTS_SUPPORT_TESTPLATFORM_H

namespace testsupport {

#ifdef _WIN32
constexpr bool kOnWindows = true;
#else
constexpr bool kOnWindows = false;
#endif

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_TESTPLATFORM_H

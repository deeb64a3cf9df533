// A walk over the open database through every Pcv operation the component
// calls, checking the invariants the component relies on: every table made
// current in turn, every antenna of every naming system enumerated, found
// again by its name and read through every attribute, method, height
// reduction and grid. Buffers live on the heap at exactly their documented
// size, so AddressSanitizer sees any byte outside them, and are filled with
// a non-zero byte first, so a missing terminator shows.
//
// Shared by the database library's randomised bad-file test and its fuzz
// target: each says what a broken invariant does (a test failure, an abort).
#ifndef ANTFAC_TESTS_SUPPORT_DATABASEWALK_H
#define ANTFAC_TESTS_SUPPORT_DATABASEWALK_H

#include <functional>
#include <string>

namespace testsupport {

// Receives each broken invariant, described with the table and the antenna
// where it was found.
using BrokenInvariant = std::function<void(const std::string& what)>;

// Walks the database that is open now. Returns false when a broken
// invariant stopped the walk early (what would follow reads what is broken:
// an unterminated name, a grid header out of range, a list that does not
// end), true when it walked everything.
bool WalkOpenDatabase(const BrokenInvariant& broken);

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_DATABASEWALK_H

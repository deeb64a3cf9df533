// Random damage to a text file's bytes and lines, for tests that show a
// parser survives bad files: bit flips, inserted and deleted bytes,
// duplicated, deleted and cut lines, numbers replaced by odd ones (huge,
// tiny, not numbers), record labels shifted a column, a cut of the file.
#ifndef ANTFAC_TESTS_SUPPORT_TEXTDAMAGE_H
#define ANTFAC_TESTS_SUPPORT_TEXTDAMAGE_H

#include <random>
#include <string>

namespace testsupport {

// Applies 1..maxEdits random edits to `text` and returns what they were
// (byte offsets and line numbers), for a failure message that replays them.
std::string Damage(std::string& text, std::mt19937& random, int maxEdits);

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_TEXTDAMAGE_H

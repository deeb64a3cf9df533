// NamePattern: what `list --match` keeps. A pattern matches a name that
// contains it, ignoring ASCII case; '*' stands for any run of bytes and '?'
// for one byte. Blanks count like any other byte, so "LEIAR25*LEIT" finds
// "LEIAR25.R3      LEIT".
#ifndef ANTFAC_HOST_APP_NAMEPATTERN_H
#define ANTFAC_HOST_APP_NAMEPATTERN_H

#include <string>

namespace app {

class NamePattern {
 public:
  explicit NamePattern(std::string pattern);
  bool Matches(const std::string& name) const;

 private:
  std::string pattern_;  // wrapped in '*' and upper-cased
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_NAMEPATTERN_H

// The programs that a bash script runs, read from its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace packagestest {

// The command name of every simple command in a bash script, in order of
// appearance, repeats included: the first word that is not an assignment,
// a redirection or a reserved word, with bash's quoting (single and double
// quotes, backslashes, comments, line continuations) and nesting (command
// substitutions, also inside double quotes; subshells; pipelines; lists;
// if, while, for and case) applied. Left out: words with a parameter
// expansion (a variable names the program, so no text does), builtins and
// reserved words, the script's own functions, `command -v`/`-V` queries,
// and what `[[ ]]`, `(( ))` and array assignments hold. Text that bash only
// reads later (a quoted `trap` action, a `bash -c` string) is not a command.
std::vector<std::string> CommandNames(std::string_view script);

}  // namespace packagestest

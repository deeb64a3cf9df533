/*
 * Checks CommandNames against a table of small bash scripts, each paired with the exact list of
 * programs it must report. GoogleTest turns every row of the table into a test of its own, so one
 * wrong answer does not hide the others. The comparison is of whole vectors: a missing name, an
 * extra one, a wrong order or a lost repeat all fail.
 */
#include "tests/packages/ShellCommands.h"

#include <gtest/gtest.h>

namespace packagestest {
namespace {

struct ScriptCase {
  const char* what;
  const char* script;
  // In order of appearance, repeats included; empty when the script runs builtins, assignments or
  // variable-named programs only.
  std::vector<std::string> names;
};

class CommandNamesTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(CommandNamesTest, FindsTheCommandNamesAndNothingElse) {
  // The row's description is printed on failure, because the test's own name carries just an
  // index.
  EXPECT_EQ(CommandNames(GetParam().script), GetParam().names) << GetParam().what;
}

// Scripts are C strings, so quotes and backslashes are escaped once for C++ before bash's rules
// apply. In the row on command substitutions, cd, pwd and echo drop out as builtins, while the
// nested scans leave dirname, then basename, then uname from the backquotes.
const ScriptCase kScripts[] = {
    {"a simple command and its arguments", "cmake -S . -B build\n", {"cmake"}},
    {"lists and pipelines", "a x && b y || c; d | e |& f & g\n", {"a", "b", "c", "d", "e", "f", "g"}},
    {"assignments before the command", "ASAN_OPTIONS=detect_leaks=1 X+=2 ctest -j2\n", {"ctest"}},
    {"a bare assignment runs nothing", "jobs=${ANTFAC_JOBS:-4}\n", {}},
    {"command substitutions, also inside double quotes",
     "top=$(cd \"$(dirname \"$0\")/..\" && pwd)\necho \"$(basename x)\" `uname`\n",
     {"dirname", "basename", "uname"}},
    {"quoted text is not a command", "echo 'a; rm -rf /' \"b | sed\" c\\;d\n", {}},
    {"comments and line continuations", "# make all\ncmake -S . \\\n  -B build # rm x\nctest\n", {"cmake", "ctest"}},
    {"a program named by a variable is left out", "\"$top/stage/bin/$target\" -runs=1\n$CC -c x.c\n", {}},
    {"builtins are left out", "set -e; cd x; echo y; printf z; read -r w; test -f v; exit 1\n", {}},
    {"reserved words lead to commands",
     "if grep -q x f; then sed y; elif awk z; else tail; fi\nwhile ! id; do sleep 1; done\n",
     {"grep", "sed", "awk", "tail", "id", "sleep"}},
    {"for words are not commands", "for f in cmake ctest; do cat \"$f\"; done\n", {"cat"}},
    {"an arithmetic for holds no commands", "for ((t = 1; t <= n; ++t)); do nl; done\n", {"nl"}},
    {"case words and patterns are not commands",
     "case \"$1\" in\n  \"\") ;;\n  --a|--b) nproc ;;\n  *) uname; exit 2 ;;\nesac\nwc\n", {"nproc", "uname", "wc"}},
    {"conditionals hold no commands", "[[ $x =~ ^[0-9]+$ && -n y ]] && mkdir d\n", {"mkdir"}},
    {"redirections name files, not commands", "tee log >out 2>&1 </dev/null; grep x <<<word >&2; cat <&- rm\n",
     {"tee", "grep", "cat"}},
    {"a here-document's body is not a command", "cat <<'EOF'\nrm -rf x\nEOF\nwc\n", {"cat", "wc"}},
    {"subshells and groups", "(cd x && make) ; { head; }\n", {"make", "head"}},
    {"arithmetic is not a command", "(( n = n + 1 )); x=$(( 2 * 3 )); seq 3\n", {"seq"}},
    {"array assignments hold words", "memcheck=(valgrind --quiet)\nas_root=(sudo)\n", {}},
    {"command -v asks and runs nothing; exec and command run", "command -v sudo >/dev/null\nexec chroot r\ncommand nm\n",
     {"chroot", "nm"}},
    {"the script's functions are not programs", "run() {\n  du \"$@\"\n}\nrun x\nfunction other { df; }\nother\n",
     {"du", "df"}},
    {"process substitution", "mapfile -t lines < <(awk '{print}' f)\n", {"awk"}},
    {"a quoted trap action is not read", "trap 'wineserver --kill' EXIT\n", {}},
};

// Tests are numbered by position in the table, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Scripts, CommandNamesTest, testing::ValuesIn(kScripts));

}  // namespace
}  // namespace packagestest

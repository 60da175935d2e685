#!/usr/bin/env bash
# check_manpages.sh README MAN_DIR EXPORT_LIST
# The manual pages against what they document:
#  - each renders through man without a warning (as lintian checks it);
#  - each export is named on the NAME line of a section 3 page;
#  - the entries of the pages' DIFFERENCES FROM THE C LIBRARY sections,
#    function by function, are the rows of README's differences table, and
#    name only functions of their own page;
#  - the entries of libvexal_math_c99f(3)'s ERRORS section are the rows of
#    README's table of errors.
# An entry is the line after a .TP: "FUNCTIONS \(en INPUT: WHAT DIFFERS", or
# "ERROR \(en ERRNO: RETURNED".
set -euo pipefail
readme=$1 man_dir=$2 exports=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The text of a roff line: fonts dropped, escapes as the characters they print.
text() { sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\(+-/±/g' -e 's/\\(-+/∓/g' -e 's/\\(en/—/g'; }
# The entries (lines after .TP) of a section of a page.
entries() {  # entries PAGE SECTION
  awk -v section=".SH $2" '$0 == section {inside = 1; next} /^\.SH/ {inside = 0}
                           inside && previous == ".TP" {print} {previous = $0}' "$1" | text
}
# The names on a page's NAME line.
names() { awk 'found {print; exit} $0 == ".SH NAME" {found = 1}' "$1" | sed 's/ \\-.*//; s/, /\n/g'; }

pages=("$man_dir"/*.[0-9])
for page in "${pages[@]}"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot render $page"
  [ -z "$warnings" ] || fail "$page: $warnings"
done

section3=("$man_dir"/*.3)
named=$(for page in "${section3[@]}"; do names "$page"; done | sort -u)
for symbol in $(grep -v '^#' "$exports"); do
  name=$(c++filt "$symbol" | sed 's/^[a-z]* //; s/<.*//; s/(.*//')
  grep -q -x -F "$name" <<<"$named" || fail "no section 3 page names $name"
done

# README's differences table as function|input|what lines.
readme_differences=$(
  sed -n '/^<!-- differences -->$/,/^$/p' "$readme" | grep '^| `' |
    awk -F ' [|] ' '{sub(/^[|] /, "", $1); n = split($1, f, " ");
                     for (i = 1; i <= n; i++) {gsub(/`/, "", f[i]); print f[i] "|" $2 "|" $3}}' | sort)
man_differences=$(
  for page in "${section3[@]}"; do
    own=$(names "$page")
    entries "$page" "DIFFERENCES FROM THE C LIBRARY" | while IFS= read -r entry; do
      functions=${entry%% — *} rest=${entry#* — }
      for f in ${functions//,/ }; do
        grep -q -x -F "vexal_$f" <<<"$own" || echo "FOREIGN $f in $page"
        echo "$f|${rest%%: *}|${rest#*: }"
      done
    done
  done | sort)
if grep -q '^FOREIGN' <<<"$man_differences"; then
  fail "entries for another page's function: $(grep '^FOREIGN' <<<"$man_differences" | tr '\n' ' ')"
fi
if ! diff_out=$(diff <(echo "$readme_differences") <(grep -v '^FOREIGN' <<<"$man_differences")); then
  fail "README's differences (<) and the pages' (>) disagree:"; echo "$diff_out"
fi

# README's table of errors as error|errno|returned lines.
readme_errors=$(
  sed -n '/^| Error | `errno` | Returned |$/,/^$/p' "$readme" | tail -n +3 | grep '^|' |
    awk -F ' [|] ' '{sub(/^[|] /, "", $1); sub(/ [(].*/, "", $1); gsub(/`/, "", $2);
                     sub(/ [|]$/, "", $3); print $1 "|" $2 "|" $3}' | sort)
man_errors=$(entries "$man_dir/libvexal_math_c99f.3" ERRORS |
  awk -F ' — ' '{e = $2; sub(/: .*/, "", e); r = $2; sub(/^[^:]*: /, "", r); print $1 "|" e "|" r}' | sort)
[ -n "$readme_errors" ] || fail "README has no table of errors"
if ! diff_out=$(diff <(echo "$readme_errors") <(echo "$man_errors")); then
  fail "README's errors (<) and libvexal_math_c99f(3)'s (>) disagree:"; echo "$diff_out"
fi

pages_checked=${#pages[@]}
rows=$(wc -l <<<"$readme_differences")
echo "manual pages: $pages_checked pages, $rows differences and $(wc -l <<<"$readme_errors") errors as README lists them"
[ "$failures" -eq 0 ]

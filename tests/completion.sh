#!/usr/bin/env bash
# The completion of the options in bash: each row is the words typed so
# far, the last one being completed, and the completions offered, sorted.
# Usage: completion.sh COMPLETION-FILE
. "$1" || exit 1
failed=0 passed=0

# check WANT WORD...: completes the last WORD of "radix68 WORD...".
check() {
	local want=$1
	shift
	COMP_WORDS=(radix68 "$@")
	COMP_CWORD=$(($# ))
	COMPREPLY=()
	_radix68
	local got
	got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort -n | tr '\n' ' ')
	if [ "$got" = "$want " ] || { [ -z "$want" ] && [ "$got" = " " ]; }; then
		echo "ok    radix68 $*"
		passed=$((passed + 1))
	else
		echo "FAIL  radix68 $*: offered '$got', not '$want'"
		failed=$((failed + 1))
	fi
}

all=$(seq 2 68 | tr '\n' ' ')
check "${all% }" -i ""
check "${all% }" --outbase ""
check "6 60 61 62 63 64 65 66 67 68" -o 6
check "${all% }" --inbase = ""
check "16" --outbase = 16
check "--digits= --fields --help --inbase= --outbase= --packed --version --words" --
check "--digits=" --di
check "--inbase=" --inb
check "--packed" --pa
check "--digits= --fields --help --inbase= --outbase= --packed --version --words -V -d -f -h -i -o -p -w" -
check "" -d ""
check "" -o 16 -255
check "" -o 16 ff
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The completion of the options in bash: each row is the words typed so
# far, the last one being completed, and the completions offered, in the
# order offered; the options asked of bash with compopt are recorded, for
# bash sorts what is offered unless it is told not to.
# Usage: completion.sh COMPLETION-FILE
. "$1" || exit 1
failed=0 passed=0
opts=

# compopt works only while bash completes; here it only records.
compopt() {
	opts="$opts $*"
}

# check WANT WORD...: completes the last WORD of "radix68 WORD...", and
# WANT is what is offered, sorted unless -o nosort was asked for.
check() {
	local want=$1
	shift
	COMP_WORDS=(radix68 "$@")
	COMP_CWORD=$(($#))
	COMPREPLY=()
	opts=
	_radix68
	local got
	if [[ $opts == *nosort* ]]; then
		got=$(printf '%s\n' "${COMPREPLY[@]}" | tr '\n' ' ')
	else
		got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')
	fi
	if [ "$got" = "$want " ] || { [ -z "$want" ] && [ "$got" = " " ]; }; then
		echo "ok    radix68 $*"
		passed=$((passed + 1))
	else
		echo "FAIL  radix68 $*: offered '$got', not '$want'"
		failed=$((failed + 1))
	fi
}

all=$(seq 2 68 | tr '\n' ' ')
options="--all --big-endian --bytes --digits= --exponent --fields --float= \
--from-float= --group= --help --inbase= --json --outbase= --packed --prefix \
--repeat --saturate --shortest --signed --version --width= --words"
check "${all% }" -i ""
check "${all% }" --outbase ""
check "6 60 61 62 63 64 65 66 67 68" -o 6
check "2,16" -o 2,16
check "2,8,3 2,8,30 2,8,31 2,8,32 2,8,33 2,8,34 2,8,35 2,8,36 2,8,37 2,8,38 \
2,8,39" -o 2,8,3
check "-o16,6 -o16,60 -o16,61 -o16,62 -o16,63 -o16,64 -o16,65 -o16,66 \
-o16,67 -o16,68" -o16,6
check "$(seq -f '-o16,%g' 2 68 | tr '\n' ' ' | sed 's/ $//')" -o16,
check "-i6 -i60 -i61 -i62 -i63 -i64 -i65 -i66 -i67 -i68" -i6
check "-so2,8" -so2,8
check "" -i16,
check "${all% }" --inbase = ""
check "16" --outbase = 16
check "$options" --
check "--digits=" --di
check "--inbase=" --inb
check "--packed" --pa
check "--prefix" --pr
check "--width=" --wi
check "$options -F -P -V -d -f -g -h -i -o -p -r -s -t -w" -
check "b16" -P b
check "128 16 32 64 b16 e2m1 e2m3 e3m2 e4m3 e4m3fnuz e5m2 e5m2fnuz x87" -F ""
check "e4m3 e4m3fnuz" -P e4
check "--saturate" --sa
check "b16" --float = b
check "" -d ""
check "" -t ""
check "auto none" -g ""
check "auto" --group = a
check "" -g 4
check "" -o 16 -255
check "" -o 16 ff
check "" -- -
check "" -o 16 -- --
check "" -- ""
# File names after a redirection.
dir=$(mktemp -d)
touch "$dir/numbers" "$dir/other"
check "$dir/numbers" -o 16 "<" "$dir/nu"
check "$dir/numbers $dir/other" ">" "$dir/"
rm -r "$dir"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/bin/sh
# Runs the program on NAME.in and compares what it writes, byte for byte,
# with NAME.out; it must also end with exit status 0.
prog=$1 name=$2
tmp=$(mktemp) || exit 1
trap 'rm -f "$tmp"' EXIT
"$prog" < "$name.in" > "$tmp"
status=$?
if [ "$status" -ne 0 ]; then
	echo "exit status $status"
	exit 1
fi
if ! cmp -s "$tmp" "$name.out"; then
	diff "$name.out" "$tmp" | cat -A | head -40
	exit 1
fi

#!/bin/sh
# Runs the program on NAME.in and compares what it writes, byte for byte,
# with NAME.out; it must also end with exit status 0.  Built for Windows,
# the program must end every line with CR LF, and is compared with those
# made line feeds.
prog=$1 name=$2
tmp=$(mktemp) || exit 1
trap 'rm -f "$tmp" "$tmp.lf"' EXIT
"$prog" < "$name.in" > "$tmp"
status=$?
if [ "$status" -ne 0 ]; then
	echo "exit status $status"
	exit 1
fi
if [ "$TARGET_SYSTEM" = Windows ]; then
	if [ "$(tr -cd '\n' < "$tmp" | wc -c)" -ne "$(grep -c "$(printf '\r')\$" "$tmp")" ] ||
	    [ "$(tr -cd '\r' < "$tmp" | wc -c)" -ne "$(tr -cd '\n' < "$tmp" | wc -c)" ]; then
		echo "line ends other than CR LF"
		exit 1
	fi
	tr -d '\r' < "$tmp" > "$tmp.lf" && mv "$tmp.lf" "$tmp"
fi
if ! cmp -s "$tmp" "$name.out"; then
	diff "$name.out" "$tmp" | cat -A | head -40
	exit 1
fi

#!/usr/bin/env python3
"""The program at the edges of its platform: the command line, with the
conversions it asks for, standard input that cannot be read or is
nonblocking, and standard output that cannot be written.  Each row says how
the program is started and what it must write to standard output and
standard error, and its exit status.
Usage: platform.py PROGRAM VERSION"""

import fcntl
import os
import signal
import subprocess
import sys
import time

import target

USAGE = (b"usage: radix68 [-hVpwfsr] [-i base] [-o base,...] [-d digits] "
         b"[-t bits]\n"
         b"               [-g digits] [-F format] [-P format] [--shortest] "
         b"[--bytes]\n"
         b"               [--big-endian] [--saturate] [--all] [--prefix]\n"
         b"               [--exponent] [--json] [numeral ...]\n")
PROMPT = target.IN
ANSWERS = b"10 16 255.5 0 0\n"
CONVERSION = b"Base 16 equals: FF.80000000\nintout= 00 00 00 FF\n"


def refused(numeral, why):
    return b"radix68: " + numeral + b": " + why + b"\n"


def wrong(what):
    return b"radix68: " + what + b"\n" + USAGE


# The pictures of -f, worked out by hand from the layouts: 255.5 in base
# 10 fills both words with 4-bit fields; 124.68 in base 5 leaves 5 bits
# unused, the top ones of intout and the bottom ones of fracout; 1000.5 in
# base 68 has 7-bit fields and 4 bits unused.
FIELDS10 = b"""255.49999999
base 10: 8 fields of 4 bits, none unused
intout bits    0000 0000 0000 0000 0000 0010 0101 0101
intout digits     0    0    0    0    0    2    5    5
fracout bits   0100 1001 1001 1001 1001 1001 1001 1001
fracout digits    4    9    9    9    9    9    9    9

"""
FIELDS5 = b"""444.320000000
base 5: 9 fields of 3 bits, 5 bits unused
intout bits    00000 000 000 000 000 000 000 100 100 100
intout digits          0   0   0   0   0   0   4   4   4
fracout bits   011 010 000 000 000 000 000 000 000 00000
fracout digits   3   2   0   0   0   0   0   0   0

"""
FIELDS68 = b"""Eg.Y000
base 68: 4 fields of 7 bits, 4 bits unused
intout bits    0000 0000000 0000000 0001110 0110000
intout digits             0       0       E       g
fracout bits   0100010 0000000 0000000 0000000 0000
fracout digits       Y       0       0       0

"""

NOSIGN = b"a negative number has no packed form"

# (name, arguments, standard input, standard output, standard error,
# status) for the conversions asked for on the command line.  The exact
# values are worked out by hand: 0.1 in base 16 is 0.1999...,
# rounded up at 8 digits; in base 2, 0.000110011..., rounded up at 32.
CONVERSIONS = [
    # The exact value, the default.
    ("one numeral, both bases", ["-o", "16", "255.5"], b"",
     b"FF.8\n", b"", 0),
    ("both bases default to 10", ["255.5", "12.34", "0.5", "0.25"], b"",
     b"255.5\n12.34\n0.5\n0.25\n", b"", 0),
    ("long options", ["--inbase=2", "--outbase", "16", "1010.0101"], b"",
     b"A.5\n", b"", 0),
    ("options after numerals, a value joined to its option",
     ["1295.5", "-o36", "-i", "010"], b"", b"ZZ.I\n", b"", 0),
    ("0 and 1 are numbers like any other",
     ["-o", "16", "0", "1", "1.0", "0.", ".0"], b"", b"0\n1\n1\n0\n0\n",
     b"", 0),
    ("a lone point is no number, as a lone prefix is not",
     ["-o", "16", "--", ".", "-.", "0x.", "+0b."], b"", b"\n\n\n\n",
     refused(b".", b"no digits") + refused(b"-.", b"no digits") +
     refused(b"0x.", b"no digits after the prefix") +
     refused(b"+0b.", b"no digits after the prefix"), 1),
    ("a lone point through the filter too",
     ["-o", "16"], b".\n0x.\n.5\n", b"\n\n0.8\n",
     refused(b".", b"no digits") +
     refused(b"0x.", b"no digits after the prefix"), 1),
    ("32 bits and more, every digit", ["-i", "16", "FFFFFFFF",
                                       "10000000000000000"], b"",
     b"4294967295\n18446744073709551616\n", b"", 0),
    ("79 digits of base 68 into base 10", ["-i", "68", "z" * 79], b"",
     str(68 ** 79 - 1).encode() + b"\n", b"", 0),
    ("no point and no zeros at the end", ["-o", "2", "10", "2.5"], b"",
     b"1010\n10.1\n", b"", 0),
    ("rounded at the default 32 digits of base 2", ["-o", "2", "0.1"], b"",
     b"0.0001100110011001100110011001101\n", b"", 0),
    ("rounded at the default 8 digits of base 16", ["-o", "16", "0.1"], b"",
     b"0.1999999A\n", b"", 0),
    ("an expansion that ends within the digits", ["-i", "2", "0.0000001"],
     b"", b"0.0078125\n", b"", 0),
    ("negative numbers", ["-o", "16", "-255.5", "-.5", "+7"], b"",
     b"-FF.8\n-0.8\n7\n", b"", 0),
    ("digits chosen", ["-d", "3", "-o", "10", "-i", "3", "0.1"], b"",
     b"0.333\n", b"", 0),
    ("a thousand digits", ["--digits=1000", "-i", "3", "0.1"], b"",
     b"0." + b"3" * 1000 + b"\n", b"", 0),
    ("ties to even", ["-d", "0", "0.5", "1.5", "2.5", "-2.5", "3.49"], b"",
     b"0\n2\n2\n-2\n3\n", b"", 0),
    ("ties to even in an odd base, 1.5 and 2.5 both to 2",
     ["-d", "0", "-o", "3", "1.5", "2.5"], b"", b"2\n2\n", b"", 0),
    ("rounding carries into the integer part", ["-d", "2", "9.999",
                                                "-0.999", "0.995"], b"",
     b"10\n-1\n1\n", b"", 0),
    ("never -0", ["-d", "2", "-0.001", "-0", "-.0", "-0.005"], b"",
     b"0\n0\n0\n0\n", b"", 0),
    ("a numeral that starts with - and a letter follows --",
     ["-i", "68", "--", "-f", "-5"], b"", b"-47\n-5\n", b"", 0),
    # Each alone: the two together pass the 32767 characters of a
    # command line on Windows.
    ("a sign and the most digits",
     ["-" + "1" * target.MAXLEN], b"", b"-" + b"1" * target.MAXLEN + b"\n",
     b"", 0),
    ("a sign and one more than the most digits",
     ["+" + "1" * (target.MAXLEN + 1)], b"", b"\n",
     refused(b"+" + b"1" * 79 + b"...", b"more than %d characters" %
             target.MAXLEN), 1),
    ("a bad character before the limit is named first",
     ["1" * (target.MAXLEN - 1) + "x1"], b"", b"\n",
     refused(b"1" * 79 + b"...", b"'x' is not a digit of base 10"), 1),
    ("a lone sign", ["-", "+"], b"", b"\n\n",
     refused(b"-", b"no digits after the sign") +
     refused(b"+", b"no digits after the sign"), 1),
    # The packed digits, as the dialogue writes them.
    ("the packed digits", ["-p", "-o", "16", "255.5", "0.5"], b"",
     b"FF.80000000\n.80000000\n", b"", 0),
    ("the packed digits of base 10", ["--packed", "255.5", "12.34", "0.5"],
     b"", b"255.49999999\n12.33999999\n.49999999\n", b"", 0),
    ("no negative value in the packed form", ["-p", "-5", "+5", "5"], b"",
     b"\n5.00000000\n5.00000000\n", refused(b"-5", NOSIGN), 1),
    ("-0, a point with a sign, and +0 are packed as 0",
     ["-p", "--", "-0", "-.0", "+0"], b"",
     b".00000000\n.00000000\n.00000000\n", b"", 0),
    ("the packed form keeps 79 characters",
     ["-p", "1" * 79, "1" * 80], b"", b"\n\n",
     refused(b"1" * 79, b"integer part too large for base 10") +
     refused(b"1" * 79 + b"...", b"more than 79 characters"), 1),
    ("the words in hexadecimal", ["-w", "-o", "16", "255.5", "0.1"], b"",
     b"FF.80000000 000000FF 80000000\n.19999999 00000000 19999999\n",
     b"", 0),
    ("the words of base 10", ["--words", "-p", "255.5"], b"",
     b"255.49999999 00000255 49999999\n", b"", 0),
    ("integer parts too large for the words", ["-p", "-o", "8", "134217728",
                                               "4294967296", "134217727"],
     b"", b"\n\n777777777.000000000\n",
     refused(b"134217728", b"integer part too large for base 8") +
     refused(b"4294967296", b"integer part too large for base 8"), 1),
    # A line for every numeral, an empty one for those refused.
    ("a bad numeral among good ones", ["-i", "16", "FF", "FG", "10"], b"",
     b"255\n\n16\n",
     refused(b"FG", b"'G' is not a digit of base 16"), 1),
    ("lower case reads as upper case up to base 42",
     ["-i", "16", "ff", "deadbeef", "FF"], b"",
     b"255\n3735928559\n255\n", b"", 0),
    ("and in base 42", ["-i", "42", "zz", "ZZ"], b"", b"1505\n1505\n", b"",
     0),
    ("lower case is a digit of its own above base 42, hinted",
     ["-i", "43", "a", "b"], b"", b"42\n\n",
     refused(b"b", b"'b' is not a digit of base 43 (B is)"), 1),
    ("white space in an argument", ["-o", "16", " 12", "12 34", "12 ",
                                    "1\t2", "12"], b"", b"\n\n\n\nC\n",
     refused(b" 12", b"' ' is not a digit of base 10") +
     refused(b"12 34", b"' ' is not a digit of base 10") +
     refused(b"12 ", b"' ' is not a digit of base 10") +
     refused(b"1<U+0009>2", b"U+0009 is not a digit of base 10"), 1),
    ("white space in the packed form", ["-p", "1 2"], b"", b"\n",
     refused(b"1 2", b"' ' is not a digit of base 10"), 1),
    ("a numeral of 80 characters", ["1" * 80], b"", b"1" * 80 + b"\n",
     b"", 0),
    ("an empty numeral", ["", "5"], b"", b"\n5\n",
     b"radix68: an empty numeral\n", 1),
    ("bytes that would steer a terminal", ["\x1b[31m", "7\x7f"], b"",
     b"\n\n",
     refused(b"<U+001B>[31m", b"U+001B is not a digit of base 10") +
     refused(b"7<U+007F>", b"U+007F is not a digit of base 10"), 1),
    ("characters named as they were typed",
     ["\u2212255", "1\u200b2", "\u00e9", "\uff11"], b"", b"\n\n\n\n",
     refused("\u2212255".encode(),
             "'\u2212' (U+2212) is not a digit of base 10".encode()) +
     refused(b"1<U+200B>2", b"U+200B is not a digit of base 10") +
     refused("\u00e9".encode(),
             "'\u00e9' (U+00E9) is not a digit of base 10".encode()) +
     refused("\uff11".encode(),
             "'\uff11' (U+FF11) is not a digit of base 10".encode()), 1),
    ("a byte that begins no character", ["\udce2", "1\udcff"], b"",
     b"\n\n", refused(b"\\xE2", b"'\\xE2' is not a digit of base 10") +
     refused(b"1\\xFF", b"'\\xFF' is not a digit of base 10"), 1),
    ("a filter, in all kinds of white space", ["-o", "16"],
     b"255.5\t0.1\r\n ff\v\f7", b"FF.8\n0.1999999A\n\n7\n",
     refused(b"ff", b"'f' is not a digit of base 10"), 1),
    ("a filter pairs every numeral with a line", ["-o", "16"],
     b"10\n1F\n-20\n", b"A\n\n-14\n",
     refused(b"1F", b"'F' is not a digit of base 10"), 1),
    ("an empty or blank line of a filter's input is an empty line",
     ["-o", "16"], b"10\n\n \t\n1F\n\n", b"A\n\n\n\n\n",
     refused(b"1F", b"'F' is not a digit of base 10"), 1),
    ("a blank last line with no line feed is an empty line too",
     ["-o", "16"], b"5\n \t", b"5\n\n", b"", 0),
    ("a blank line as JSON: an object with no results",
     ["--json", "-i", "16", "-o", "2"], b"\n",
     b'{"numeral":"","inbase":16,"results":[]}\n', b"", 0),
    ("a filter with words", ["-w", "-i", "2", "-o", "4"], b"11.01\n",
     b"3.1000000000000000 00000003 40000000\n", b"", 0),
    ("a filter given nothing", ["-o", "2"], b"", b"", b"", 0),
    ("a word of 10 MB in a filter", ["-o", "16"],
     b"7" * 10000000 + b" 7", b"\n7\n",
     refused(b"7" * 79 + b"...", b"more than %d characters" %
             target.MAXLEN), 1),
    ("a byte-order mark at the start of a filter's input", ["-o", "16"],
     b"\xef\xbb\xbf255 \xef\xbb\xbf1", b"FF\n\n",
     refused("\ufeff1".encode().replace(b"\xef\xbb\xbf", b"<U+FEFF>"),
             b"U+FEFF is not a digit of base 10"), 1),
    ("several output bases, a tab between columns",
     ["-o", "2,8,10,16", "255", "x", "0.5"], b"",
     b"11111111\t377\t255\tFF\n\n0.1\t0.4\t0.5\t0.8\n",
     refused(b"x", b"'x' is not a digit of base 10"), 1),
    ("a column that cannot be packed is empty, and named",
     ["-w", "-o", "8,16", "134217728"], b"",
     b"\t8000000.00000000 08000000 00000000\n",
     refused(b"134217728", b"integer part too large for base 8"), 1),
    ("sixteen output bases", ["-o", ",".join(map(str, range(2, 18))),
                              "17"], b"",
     b"10001\t122\t101\t32\t25\t23\t21\t18\t17\t16\t15\t14\t13\t12\t11"
     b"\t10\n", b"", 0),
    ("every range at its bound, accepted",
     ["-i", "68", "-o", "68,2", "-d", "100000", "-g", "1000", "zz"], b"",
     b"zz\t1001000001111\n", b"", 0),
    ("the narrowest width and the smallest group", ["-i", "2", "-t", "1",
                                                    "-g", "1", "1", "10"],
     b"", b"1\n\n", refused(b"10", b"does not fit in 1 bit"), 1),
] + [
    (f"the packed forms as {' '.join(args)}", [*args, "5"], b"",
     b"5.00000000 00000005 00000000\n", b"", 0)
    for args in (["-p", "-w"], ["-pw"], ["-w", "-p"], ["-wp"])
] + [
    ("-p with -f", ["-p", "-f", "5"], b"",
     b"5.00000000\nbase 10: 8 fields of 4 bits, none unused\n"
     b"intout bits    0000 0000 0000 0000 0000 0000 0000 0101\n"
     b"intout digits     0    0    0    0    0    0    0    5\n"
     b"fracout bits   0000 0000 0000 0000 0000 0000 0000 0000\n"
     b"fracout digits    0    0    0    0    0    0    0    0\n\n", b"", 0),
    # The packed filter, its common numerals packed in one pass: a
    # refusal among them is named, each line pairs with its word, and an
    # exponent, a prefix and a repeat take the way that says why.
    ("the packed filter's refusals named", ["-p", "-o", "16"],
     b"1e3\n-5\n\n12x\n0x10 255.5\n1(3)\n" + b"7" * 80 + b"\n", b"3E8.00000000\n\n\n\n"
     b"10.00000000\nFF.80000000\n\n\n",
     refused(b"-5", NOSIGN) +
     refused(b"12x", b"'x' is not a digit of base 10") +
     refused(b"1(3)", b"'(' before the point") +
     refused(b"7" * 79 + b"...", b"more than 79 characters"), 1),
    ("a character after a separator is named",
     ["-i", "16", "93'jx", "1'", "1''2"], b"", b"\n\n\n",
     refused(b"93'jx", b"'j' is not a digit of base 16") +
     refused(b"1'", b"a ' goes only between two digits") +
     refused(b"1''2", b"a ' goes only between two digits"), 1),
    ("the last -o wins", ["-o", "2,8", "-o", "16", "255"], b"", b"FF\n",
     b"", 0),
    ("prefixes, read and written", ["--prefix", "-o", "16,8,2,10", "0x1F",
                                    "-0b101", "0o17"], b"",
     b"0x1F\t0o37\t0b11111\t31\n-0x5\t-0o5\t-0b101\t-5\n"
     b"0xF\t0o17\t0b1111\t15\n", b"", 0),
    ("a prefix that names another base than -i",
     ["-i", "16", "0o17", "0x1F"], b"", b"\n31\n",
     refused(b"0o17", b"'o' is not a digit of base 16 (0o names base 8)"),
     1),
    ("a prefix alone", ["0x", "-0b"], b"", b"\n\n",
     refused(b"0x", b"no digits after the prefix") +
     refused(b"-0b", b"no digits after the prefix"), 1),
    ("grouping, written and read back",
     ["-g", "3", "1234567.1234567", "1'234'567.123'456'7"], b"",
     b"1'234'567.123'456'7\n1'234'567.123'456'7\n", b"", 0),
    ("grouping after the sign and the prefix",
     ["-g", "2", "--prefix", "-o", "16", "--", "-65535", "255.5"], b"",
     b"-0xFF'FF\n0xFF.8\n", b"", 0),
    ("grouping of the packed digits",
     ["-p", "-g", "4", "-o", "16", "255.5"], b"", b"FF.8000'0000\n", b"",
     0),
    ("a separator only between two digits",
     ["1'000", "'1", "1'", "1''0", "1'.5"], b"", b"1000\n\n\n\n\n",
     refused(b"'1", b"a ' goes only between two digits") +
     refused(b"1'", b"a ' goes only between two digits") +
     refused(b"1''0", b"a ' goes only between two digits") +
     refused(b"1'.5", b"a ' goes only between two digits"), 1),
    ("a _ out of place named as _, the first separator out of place named",
     ["1_000", "_1", "1_", "1__0", "1_.5", "1_'0", "1'_0"], b"",
     b"1000\n\n\n\n\n\n\n",
     refused(b"_1", b"a _ goes only between two digits") +
     refused(b"1_", b"a _ goes only between two digits") +
     refused(b"1__0", b"a _ goes only between two digits") +
     refused(b"1_.5", b"a _ goes only between two digits") +
     refused(b"1_'0", b"a _ goes only between two digits") +
     refused(b"1'_0", b"a ' goes only between two digits"), 1),
    ("two's complement", ["-t", "8", "-o", "2,16,10", "--", "-5", "5",
                          "-0.5", "-128", "255"], b"",
     b"11111011\tFB\t251\n00000101\t05\t5\n11111111.1\tFF.8\t255.5\n"
     b"10000000\t80\t128\n11111111\tFF\t255\n", b"", 0),
    ("beyond the width", ["-t", "8", "--", "-129", "256", "-128.5"], b"",
     b"\n\n\n", refused(b"-129", b"does not fit in 8 bits") +
     refused(b"256", b"does not fit in 8 bits") +
     refused(b"-128.5", b"does not fit in 8 bits"), 1),
    ("signed reading", ["-i", "16", "-t", "8", "-s", "FF", "7F", "80",
                        "--", "-80", "-81", "100"], b"",
     b"-1\n127\n-128\n-128\n\n\n",
     refused(b"-81", b"does not fit in 8 bits") +
     refused(b"100", b"does not fit in 8 bits"), 1),
    ("the words of a two's complement",
     ["-w", "-t", "32", "-o", "16", "--", "-5"], b"",
     b"FFFFFFFB.00000000 FFFFFFFB 00000000\n", b"", 0),
    ("the digits a value ends with, in full, by default",
     ["0.000000001", "-i", "16", "-o", "16", "0.123456789ABC"], b"",
     b"0.000000001\n0.123456789ABC\n", b"", 0),
    ("JSON lines", ["--json", "-o", "2,16", "255.5", "ff", "0.1"], b"",
     b'{"numeral":"255.5","inbase":10,"results":[{"outbase":2,'
     b'"digits":"11111111.1","rounded":null,"repeat":null,'
     b'"packed":"11111111.10000000000000000000000000000000",'
     b'"intout":"000000FF","fracout":"80000000",'
     b'"missing":null},{"outbase":16,"digits":"FF.8","rounded":null,'
     b'"repeat":null,"packed":"FF.80000000","intout":"000000FF","fracout":"80000000",'
     b'"missing":null}]}\n'
     b'{"numeral":"ff","inbase":10,"error":{"kind":"digit","index":0,'
     b'"message":"\'f\' is not a digit of base 10"}}\n'
     b'{"numeral":"0.1","inbase":10,"results":[{"outbase":2,'
     b'"digits":"0.0001100110011001100110011001101","rounded":32,'
     b'"repeat":null,'
     b'"packed":".00011001100110011001100110011001","intout":"00000000",'
     b'"fracout":"19999999","missing":null},{"outbase":16,'
     b'"digits":"0.1999999A","rounded":8,"repeat":null,"packed":".19999999",'
     b'"intout":"00000000","fracout":"19999999","missing":null}]}\n',
     b"", 1),
    ("fields of base 10", ["-f", "255.5"], b"", FIELDS10, b"", 0),
    ("fields of base 5", ["--fields", "-o", "5", "124.68"], b"", FIELDS5,
     b"", 0),
    ("fields of base 68, and a refused numeral's empty line",
     ["-f", "-o", "68", "1000.5", "ff"], b"", FIELDS68 + b"\n",
     refused(b"ff", b"'f' is not a digit of base 10"), 1),
    # What is wrong on the command line.
    ("an unknown option", ["-x", "5"], b"", b"",
     wrong(b"unknown option '-x'"), 2),
    ("an unknown option among known ones", ["-wx", "5"], b"", b"",
     wrong(b"unknown option '-x'"), 2),
    ("an unknown long option", ["--verbose=2"], b"", b"",
     wrong(b"unknown option '--verbose'"), 2),
    ("an output base above 68", ["-o", "69", "5"], b"", b"",
     wrong(b"output base must be 2 to 68: 69"), 2),
    ("an input base above 68", ["-i", "69", "5"], b"", b"",
     wrong(b"input base must be 2 to 68: 69"), 2),
    ("an output base below 2", ["-o", "16,1", "5"], b"", b"",
     wrong(b"output base must be 2 to 68: 1"), 2),
    ("fewer than 0 digits", ["-d", "-1", "5"], b"", b"",
     wrong(b"digits after the point must be 0 to 100000: -1"), 2),
    ("a width of 0", ["-t", "0", "5"], b"", b"",
     wrong(b"width must be 1 to 65536 bits: 0"), 2),
    ("groups of 0 digits", ["-g", "0", "5"], b"", b"",
     wrong(b"digits in a group must be auto, none or 1 to 1000: 0"), 2),
    ("a group neither a number nor a word it knows", ["-g", "Auto", "5"],
     b"", b"", wrong(b"digits in a group must be auto, none or 1 to 1000: "
                     b"Auto"), 2),
    ("groups of 1001 digits", ["-g", "1001", "5"], b"", b"",
     wrong(b"digits in a group must be auto, none or 1 to 1000: 1001"), 2),
    ("an ambiguous long option names what it could be", ["--p", "5"], b"",
     b"", wrong(b"option '--p' is ambiguous: --prefix or --packed"), 2),
    ("an input base below 2", ["--inbase=1", "5"], b"", b"",
     wrong(b"input base must be 2 to 68: 1"), 2),
    ("an input base that is no number", ["-i", "0x10"], b"", b"",
     wrong(b"input base must be 2 to 68: 0x10"), 2),
    ("a base with a sign", ["-o", "+16"], b"", b"",
     wrong(b"output base must be 2 to 68: +16"), 2),
    ("an empty base, quoted", ["-o", ""], b"", b"",
     wrong(b"output base must be 2 to 68: ''"), 2),
    ("a negative base is no numeral", ["-o", "-16"], b"", b"",
     wrong(b"output base must be 2 to 68: -16"), 2),
    ("no base after -i", ["5", "-i"], b"", b"",
     wrong(b"option '-i' needs a base"), 2),
    ("no base after --outbase", ["5", "--outbase"], b"", b"",
     wrong(b"option '--outbase' needs a base"), 2),
    ("no number after -d", ["5", "-d"], b"", b"",
     wrong(b"option '-d' needs a number"), 2),
    ("more than 100000 digits", ["-d", "100001", "5"], b"", b"",
     wrong(b"digits after the point must be 0 to 100000: 100001"), 2),
    ("an unknown option that is a numeral is told of --",
     ["-i", "16", "-EF"], b"", b"",
     wrong(b"unknown option '-E'; to convert the numeral -EF, put -- "
           b"before it"), 2),
    ("-F with a numeral joined is told of --",
     ["-i", "16", "-FF"], b"", b"",
     wrong(b"float format must be 16, b16, 32, 64, 128, x87, e4m3fnuz, e5m2fnuz or eXmY: F; to convert "
           b"the numeral -FF, put -- before it"), 2),
    ("-F without a format", ["-F"], b"", b"",
     wrong(b"option '-F' needs a format"), 2),
    ("-s without -t", ["-s", "5"], b"", b"",
     wrong(b"-s needs -t, and cannot go with -p, -w or -f"), 2),
    ("-s with the packed form", ["-t", "8", "-s", "-p", "5"], b"", b"",
     wrong(b"-s needs -t, and cannot go with -p, -w or -f"), 2),
    ("-f with more than one base", ["-f", "-o", "2,16", "5"], b"", b"",
     wrong(b"-f takes one output base"), 2),
    ("more than 16 output bases", ["-o", ",".join(["2"] * 17), "5"], b"",
     b"", wrong(b"1 to 16 output bases: 17 given"), 2),
    ("a width beyond 65536", ["-t", "65537", "5"], b"", b"",
     wrong(b"width must be 1 to 65536 bits: 65537"), 2),
    ("-d with the packed form", ["-d", "3", "-w", "5"], b"", b"",
     wrong(b"-d cannot go with -p, -w or -f"), 2),
    ("a value for --words", ["--words=3", "5"], b"", b"",
     wrong(b"option '--words' takes no value"), 2),
    ("-w and -f together", ["-w", "-f", "5"], b"", b"",
     wrong(b"-w cannot go with -f"), 2),
]


# Rows whose arguments hold bytes that are no UTF-8.
BYTEARGS = ("a byte that begins no character",)


def run(prog, args=(), data=ANSWERS, stdin=subprocess.PIPE,
        stdout=subprocess.PIPE, before=None):
    if stdin is subprocess.PIPE:
        stdin = None
    else:
        data = None
    p = subprocess.run([prog, *args], input=data, stdin=stdin, stdout=stdout,
                       stderr=subprocess.PIPE, preexec_fn=before, timeout=20)
    return p.returncode, target.text(p.stdout or b""), target.text(p.stderr)


def nonblocking(prog):
    """Answers through a nonblocking pipe, in two parts 0.4 s apart."""
    r, w = os.pipe()
    fcntl.fcntl(r, fcntl.F_SETFL, fcntl.fcntl(r, fcntl.F_GETFL) | os.O_NONBLOCK)
    p = subprocess.Popen([prog], stdin=r, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    os.close(r)
    os.write(w, ANSWERS[:6])
    time.sleep(0.4)
    os.write(w, ANSWERS[6:])
    os.close(w)
    out, err = p.communicate(timeout=20)
    return p.returncode, out, err


def closed_pipe(prog, sigpipe):
    """Standard output a pipe that nobody reads any more."""
    r, w = os.pipe()
    os.close(r)

    def before():
        signal.signal(signal.SIGPIPE, sigpipe)
    try:
        return run(prog, stdout=w, before=before)
    finally:
        os.close(w)


def close(fd):
    return lambda: os.close(fd)


def cannot(what, reason):
    return b"radix68: cannot " + what + b": " + reason + b"\n"


def pasted(prog):
    """A column of numerals and the filter's answers side by side, with
    paste(1), as a script would pair them."""
    r = subprocess.run(["sh", "-c", 'printf "10\\n\\n1F\\n-20\\n" > "$1"; '
                        '"$2" -o 16 < "$1" 2>/dev/null | paste "$1" -',
                        "sh", os.path.join(os.environ.get("TMPDIR", "/tmp"),
                                           f"radix68-paste-{os.getpid()}"),
                        prog], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=20)
    return r.returncode, r.stdout, r.stderr


def posix(prog):
    """Descriptors that fail, or do not block."""
    return [
        ("a column pasted beside its answers", lambda: pasted(prog), 0,
         lambda o: o == b"10\tA\n\t\n1F\t\n-20\t-14\n", b""),
        ("standard input a directory",
         lambda: run(prog, stdin=os.open("/", os.O_RDONLY)), 1,
         lambda o: o.endswith(PROMPT + b"\n"),
         cannot(b"read standard input", b"Is a directory")),
        ("standard input closed", lambda: run(prog, stdin=None,
                                               before=close(0)), 1,
         lambda o: o.endswith(PROMPT + b"\n"),
         cannot(b"read standard input", b"Bad file descriptor")),
        ("standard input nonblocking, fed in two parts",
         lambda: nonblocking(prog), 0,
         lambda o: CONVERSION in o and o.endswith(PROMPT), b""),
        ("standard output full",
         lambda: run(prog, stdout=os.open("/dev/full", os.O_WRONLY)), 1,
         None, cannot(b"write standard output", b"No space left on device")),
        ("standard output closed", lambda: run(prog, stdout=None,
                                                before=close(1)), 1,
         None, cannot(b"write standard output", b"Bad file descriptor")),
        ("standard output a closed pipe, SIGPIPE ignored",
         lambda: closed_pipe(prog, signal.SIG_IGN), 1, None,
         cannot(b"write standard output", b"Broken pipe")),
        ("standard output a closed pipe, SIGPIPE as it comes",
         lambda: closed_pipe(prog, signal.SIG_DFL), -signal.SIGPIPE, None,
         b""),
    ]


def main():
    prog, version = sys.argv[1], sys.argv[2].encode()
    def helps(o):
        # Every line within 79 columns, as a terminal of 80 shows it.
        return o.startswith(USAGE) and all(
            len(line) <= 79 for line in o.split(b"\n")) and all(
            opt in o for opt in (b"--inbase", b"--outbase", b"--digits",
                                 b"--packed", b"--words", b"--fields",
                                 b"--exponent", b"--help", b"--version",
                                 b"man radix68"))
    rows = [
        # (name, how to run, status, what stdout holds or ends with, stderr)
        (f"argument {args!r}", lambda a=args: run(prog, a), 0, helps, b"")
        for args in (["--help"], ["-h"], ["--he"], ["-o", "16", "-h", "5"],
                     ["--help", "--version"])
    ] + [
        (f"argument {args!r}", lambda a=args: run(prog, a), 0,
         lambda o: o == b"radix68 " + version + b"\n", b"")
        for args in (["--version"], ["-V"], ["-V", "-x"])
    ] + [
        (name, lambda a=args, d=data: run(prog, a, d), status,
         lambda o, want=stdout: o == want, stderr)
        for name, args, data, stdout, stderr, status in CONVERSIONS
        if not (target.WINDOWS and name in BYTEARGS)
    ]
    # Windows passes arguments as UTF-16 text, which holds no stray byte.
    if target.WINDOWS:
        for name in BYTEARGS:
            print(f"skip  {name}: arguments are UTF-16 on Windows")
    # POSIX descriptors; Windows has none that fail or do not block so.
    if target.WINDOWS:
        print("skip  failing and nonblocking descriptors: not on Windows")
    else:
        rows += posix(prog)
    target.report(rows, check)


def check(row):
    name, how, status, stdout, stderr = row
    problems = []
    got, out, err = how()
    if got != status:
        problems.append(f"exit status {got}, not {status}")
    if stdout is not None and not stdout(out):
        problems.append(f"standard output {out[-200:]!r}")
    if err != stderr:
        problems.append(f"standard error {err[:200]!r}")
    return problems


if __name__ == "__main__":
    main()

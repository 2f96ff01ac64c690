#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "dialogue.h"
#include "internal.h"

static const char usageline[] =
    "usage: radix68 [-hV] [-d digits | -p | -w | -f] [-i base] [-o base] "
    "[numeral ...]\n";

static const char helptext[] =
    "\n"
    "Converts numbers, with an optional fraction, from any base 2 to 68 into\n"
    "any base 2 to 68, and shows the digits packed into two 32-bit words.\n"
    "\n"
    "Without arguments it leads through a dialogue: the bases and the\n"
    "numbers are answers read from standard input, after prompts written to\n"
    "standard output, and an input base of 0 ends it.  With options or\n"
    "numerals it converts each numeral given, or else each word of standard\n"
    "input, and writes one line for each, an empty one for a numeral it\n"
    "refuses; -f adds a picture of the words.  A numeral may have a sign;\n"
    "one that starts with - and a letter follows --.\n"
    "\n"
    "  -i, --inbase=BASE   the base of the numerals, 2 to 68 (default 10)\n"
    "  -o, --outbase=BASE  the base to convert to, 2 to 68 (default 10)\n"
    "  -d, --digits=N      round the exact value at N digits after the\n"
    "                      point, 0 to 1000 (default: as many as the\n"
    "                      dialogue shows for the output base)\n"
    "  -p, --packed        the digits as the dialogue packs them into two\n"
    "                      words, cut rather than rounded\n"
    "  -w, --words         those, and intout and fracout in hexadecimal\n"
    "  -f, --fields        those, and both words drawn bit by bit, field by\n"
    "                      field, on five more lines and an empty one\n"
    "  -h, --help          write this text and exit\n"
    "  -V, --version       write the version and exit\n"
    "\n"
    "Exit status: 0, or 1 if a numeral was refused or input or output\n"
    "failed, or 2 for a wrong argument.  The manual: man radix68\n";

static const struct option longopts[] = {
	{ "inbase", required_argument, nullptr, 'i' },
	{ "outbase", required_argument, nullptr, 'o' },
	{ "digits", required_argument, nullptr, 'd' },
	{ "packed", no_argument, nullptr, 'p' },
	{ "words", no_argument, nullptr, 'w' },
	{ "fields", no_argument, nullptr, 'f' },
	{ "help", no_argument, nullptr, 'h' },
	{ "version", no_argument, nullptr, 'V' },
	{ nullptr, 0, nullptr, 0 },
};

/* The options that take no value. */
static const char novalue[] = "pwfhV";

/*
 * Names what was wrong on the command line, then gives the usage, on
 * standard error; returns the exit status 2.
 */
static int
usage(const char *what, const char *name, const char *after)
{
	char line[256];
	int n = std::snprintf(line, sizeof line, "radix68: %s%s%s\n", what,
	    name, after);

	if (n < 0 || (size_t)n >= sizeof line) {
		n = (int)sizeof line - 1;
		line[n - 1] = '\n';
	}
	errline(line, (size_t)n);
	errline(usageline, sizeof usageline - 1);
	return 2;
}

/* An option's value that is wrong; an empty one is shown quoted. */
static int
badvalue(const char *what, const char *arg)
{
	return usage(what, *arg != '\0' ? arg : "''", "");
}

/*
 * A number given as an option's value: decimal digits, leading zeros
 * allowed, of value lo to hi (at most 9999); returns 0, or -1.
 */
static int
optnumber(const char *arg, int lo, int hi, int &v)
{
	size_t n = std::strspn(arg, "0123456789");

	if (n == 0 || arg[n] != '\0')
		return -1;
	while (n > 1 && *arg == '0') {
		arg++;
		n--;
	}
	if (n > 4)
		return -1;
	for (v = 0; *arg != '\0'; arg++)
		v = v * 10 + (*arg - '0');
	return v >= lo && v <= hi ? 0 : -1;
}

/*
 * The option that getopt_long() stopped at, as it was typed: a long one,
 * up to any '=', or a short one alone.  A long one is known by optopt: 0
 * for a name not known at all, an option that takes no value (which as a
 * short one cannot fail), or one that needs a value and was given none as
 * the last argument, in its long form (c is ':').
 */
static const char *
optname(int c, char *const *argv, char *buf)
{
	const char *arg = argv[optind - 1];

	if (optopt == 0 || std::strchr(novalue, optopt) != nullptr ||
	    (c == ':' && std::strncmp(arg, "--", 2) == 0)) {
		std::snprintf(buf, 64, "%.*s", (int)std::strcspn(arg, "="), arg);
		return buf;
	}
	buf[0] = '-';
	buf[1] = (char)optopt;
	buf[2] = '\0';
	return buf;
}

/* What getopt_long() reported that is wrong, named; returns 2. */
static int
wrong(int c, char *const *argv)
{
	char name[64];		/* an option's name, cut short if need be */

	/* A value given to an option that takes none comes as ':' from
	 * some getopt_long()s and as '?' from others. */
	if (optopt != 0 && std::strchr(novalue, optopt) != nullptr)
		return usage("option '", optname(c, argv, name),
		    "' takes no value");
	if (c == ':')
		return usage("option '", optname(c, argv, name),
		    optopt == 'd' ? "' needs a number" : "' needs a base");
	return usage("unknown option '", optname(c, argv, name), "'");
}

/*
 * Whether an argument is a numeral rather than options: it does not
 * start with '-', or it is "-" alone, or a '-' before a decimal digit or
 * a point, as in a negative number.
 */
static int
numeral(const char *arg)
{
	return arg[0] != '-' || arg[1] == '\0' || arg[1] == '.' ||
	    (arg[1] >= '0' && arg[1] <= '9');
}

/*
 * Reads the options into r and moves the numerals, in their order, to
 * argv[1] on, setting count to their number; returns 0, 2 for a wrong
 * argument, or 'h' or 'V' for the first of -h and -V, which is answered
 * at once.  getopt_long() is told to stop at anything that is not an
 * option ('+'), and is only asked about arguments that are options: a
 * numeral, and everything after "--", is taken here.
 */
static int
options(int argc, char **argv, request &r, int &count)
{
	int c, show = 0;

	opterr = 0;
	count = 0;
	while (optind < argc) {
		if (std::strcmp(argv[optind], "--") == 0) {
			for (optind++; optind < argc; optind++)
				argv[1 + count++] = argv[optind];
			break;
		}
		if (numeral(argv[optind])) {
			argv[1 + count++] = argv[optind++];
			continue;
		}
		c = getopt_long(argc, argv, "+:i:o:d:pwfhV", longopts, nullptr);
		switch (c) {
		case -1:
			break;
		case 'i':
			if (optnumber(optarg, MINBASE, MAXBASE, r.inbase) != 0)
				return badvalue("input base must be 2 to 68: ",
				    optarg);
			break;
		case 'o':
			if (optnumber(optarg, MINBASE, MAXBASE, r.outbase) != 0)
				return badvalue("output base must be 2 to 68: ",
				    optarg);
			break;
		case 'd':
			if (optnumber(optarg, 0, MAXPLACES, r.places) != 0)
				return badvalue("digits after the point must "
				    "be 0 to 1000: ", optarg);
			break;
		case 'p':
		case 'w':
		case 'f':
			if (c != 'p' && show != 0 && show != c)
				return usage("-w and -f cannot go together",
				    "", "");
			if (r.mode == PACKED || r.mode == EXACT)
				r.mode = c == 'w' ? WORDS : c == 'f' ? FIELDS :
				    PACKED;
			if (c != 'p')
				show = c;
			break;
		case 'h':
		case 'V':
			return c;
		default:
			return wrong(c, argv);
		}
		if (c == -1)
			break;
	}
	if (r.places >= 0 && r.mode != EXACT)
		return usage("-d cannot go with -p, -w or -f", "", "");
	return 0;
}

int
command(int argc, char **argv)
{
	request r = { 10, 10, EXACT, -1 };
	int count;

	if (argc <= 1)
		return dialogue();
	switch (options(argc, argv, r, count)) {
	case 'h':
		outstr(usageline);
		outstr(helptext);
		return 0;
	case 'V':
		outstr("radix68 " RADIX68_VERSION "\n");
		return 0;
	case 2:
		return 2;
	}
	/* By default, as many fraction digits as the dialogue shows. */
	if (r.places < 0)
		r.places = layout(r.outbase).ndigits;
	return filter(r, argv + 1, count);
}

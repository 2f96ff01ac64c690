#include "cli.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "console/console.h"

/*
 * The options.  One loop over getopt_long() reads them, twice: first to
 * check them all and settle the request, then, with the request settled,
 * to convert the numerals among them in their order.  So options may
 * follow numerals, and nothing is kept of the arguments in between.
 */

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

static const char shortopts[] = "+:i:o:d:pwfhV";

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

void
resetoptions(void)
{
	/*
	 * optind 0 makes getopt_long() forget where it was; a call with
	 * nothing to read then sets optind to 1.
	 */
	static char name[] = "radix68";
	char *none[] = { name, nullptr };

	optind = 0;
	opterr = 0;
	getopt_long(1, none, shortopts, longopts, nullptr);
}

/*
 * Names what was wrong on the command line, what + name + after, then
 * gives the usage, on standard error; returns the exit status 2.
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

/*
 * Reads an option's value, decimal digits of value lo to hi, leading
 * zeros allowed, into v; returns 0, or 2 after saying what is wrong, with
 * an empty value shown quoted.
 */
static int
number(const char *arg, int lo, int hi, const char *what, int &v)
{
	size_t n = std::strspn(arg, "0123456789");
	long long x = 0;

	for (size_t i = 0; i < n && x <= hi; i++)
		x = x * 10 + (arg[i] - '0');
	if (n == 0 || arg[n] != '\0' || x < lo || x > hi)
		return usage(what, *arg != '\0' ? arg : "''", "");
	v = (int)x;
	return 0;
}

/* Whether an option takes no value. */
static int
novalue(int opt)
{
	for (const struct option *o = longopts; o->name != nullptr; o++)
		if (o->val == opt)
			return o->has_arg == no_argument;
	return 0;
}

/*
 * What getopt_long() found wrong, named as it was typed: a long option,
 * the argument before optind, up to any '='; or a short one alone, which
 * may stand inside a group.  optopt is the option, or 0 for a long one not
 * known at all; an option that takes no value only fails in its long
 * form, given one.
 */
static int
wrong(int c, const char *arg)
{
	char name[64];		/* an option's name, cut short if need be */

	if (optopt == 0 || novalue(optopt) ||
	    (c == ':' && std::strncmp(arg, "--", 2) == 0))
		std::snprintf(name, sizeof name, "%.*s",
		    (int)std::strcspn(arg, "="), arg);
	else
		std::snprintf(name, sizeof name, "-%c", optopt);
	if (c == ':')
		return usage("option '", name, optopt == 'd' ?
		    "' needs a number" : "' needs a base");
	if (optopt != 0 && novalue(optopt))
		return usage("option '", name, "' takes no value");
	return usage("unknown option '", name, "'");
}

/*
 * Whether an argument is a numeral rather than options: it does not start
 * with '-', or it is "-" alone, or a '-' before a decimal digit or a
 * point, as in a negative number.
 */
static int
isnumeral(const char *arg)
{
	return arg[0] != '-' || arg[1] == '\0' || arg[1] == '.' ||
	    (arg[1] >= '0' && arg[1] <= '9');
}

/*
 * One pass over the arguments: reads the options into r and, if convert
 * is not null, converts each numeral as it asks, adding whether any was
 * refused to refused.  Returns 0; 2 for a wrong argument; or 'h' or 'V'
 * for the first of -h and -V, which is answered at once.  count is the
 * number of numerals.
 */
static int
pass(int argc, char **argv, struct request &r, const struct request *convert,
    int &count, int &refused)
{
	int c, st, show = 0, dashes = 0;

	resetoptions();
	count = 0;
	for (;;) {
		/* A numeral is taken here: getopt_long() would read "-5" as
		 * an option. */
		if (optind < argc && (dashes || isnumeral(argv[optind]))) {
			const char *arg = argv[optind++];
			count++;
			if (convert != nullptr)
				refused |= oneshot(*convert, arg,
				    std::strlen(arg));
			continue;
		}
		if (dashes || (c = getopt_long(argc, argv, shortopts, longopts,
		    nullptr)) == -1) {
			/* The end, or "--", after which all are numerals. */
			if (optind >= argc)
				break;
			dashes = 1;
			continue;
		}
		switch (c) {
		case 'i':
			st = number(optarg, MINBASE, MAXBASE,
			    "input base must be 2 to 68: ", r.ask.inbase);
			break;
		case 'o':
			st = number(optarg, MINBASE, MAXBASE,
			    "output base must be 2 to 68: ", r.outbase);
			break;
		case 'd':
			st = number(optarg, 0, MAXPLACES, "digits after the "
			    "point must be 0 to 1000: ", r.ask.places);
			break;
		case 'p':
		case 'w':
		case 'f':
			if (c != 'p' && show != 0 && show != c)
				return usage("-w and -f cannot go together",
				    "", "");
			if (c != 'p')
				show = c;
			r.mode = show == 'w' ? WORDS : show == 'f' ? FIELDS :
			    PACKED;
			st = 0;
			break;
		case 'h':
		case 'V':
			return c;
		default:
			return wrong(c, argv[optind - 1]);
		}
		if (st != 0)
			return st;
	}
	if (r.ask.places >= 0 && r.mode != EXACT)
		return usage("-d cannot go with -p, -w or -f", "", "");
	return 0;
}

/* The parts of the answer that each mode writes. */
static const int parts[] = {
	WANTEXACT,
	WANTPACKED | NEEDPACKED,
	WANTPACKED | NEEDPACKED | WANTWORDS,
	WANTPACKED | NEEDPACKED | WANTFIELDS,
};

int
commandline(int argc, char **argv)
{
	struct request r = { { 10, -1, 0 }, 10, EXACT }, again = r;
	int count, refused = 0;

	switch (pass(argc, argv, r, nullptr, count, refused)) {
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
	r.ask.parts = parts[r.mode];
	if (count == 0)
		return filter(r);
	/* The options read again, to no effect, between the numerals. */
	pass(argc, argv, again, &r, count, refused);
	return refused;
}

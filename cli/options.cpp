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

static const char usagetext[] =
    "usage: radix68 [-hVpwfs] [-i base] [-o base,...] [-d digits] [-t bits]\n"
    "               [-g digits] [--prefix] [--json] [numeral ...]\n";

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
    "one that starts with - and a letter follows --.  0x, 0o and 0b before\n"
    "the digits read base 16, 8 or 2, and a ' may stand between two digits.\n"
    "\n"
    "  -i, --inbase=BASE     the base of the numerals, 2 to 68 (default 10)\n"
    "  -o, --outbase=BASES   the bases to convert to, 2 to 68, up to 16 with\n"
    "                        commas between them, a column each (default 10)\n"
    "  -d, --digits=N        round at N digits after the point, 0 to 100000\n"
    "                        (default: every digit of a fraction that ends,\n"
    "                        otherwise the fewest that give the numeral back,\n"
    "                        and no fewer than a word of the base holds)\n"
    "  -t, --width=BITS      write a negative value as BITS-bit two's\n"
    "                        complement, 1 to 65536\n"
    "  -s, --signed          read numerals as two's complement of -t bits\n"
    "  -g, --group=N         a ' between groups of N digits, 1 to 1000\n"
    "      --prefix          0x, 0o or 0b before digits of base 16, 8 or 2\n"
    "  -p, --packed          the digits as the dialogue packs them into two\n"
    "                        words, cut rather than rounded\n"
    "  -w, --words           those, and intout and fracout in hexadecimal\n"
    "  -f, --fields          those, and both words drawn bit by bit: a line\n"
    "                        for the layout, four for the words, an empty one\n"
    "      --json            a JSON object a line, with every part\n"
    "  -h, --help            write this text and exit\n"
    "  -V, --version         write the version and exit\n"
    "\n"
    "Exit status: 0, or 1 if a numeral was refused or input or output\n"
    "failed, or 2 for a wrong argument.  The manual: man radix68\n";

static const char shortopts[] = "+:i:o:d:t:g:spwfhV";

/* The long options without a short one. */
enum { PREFIX = 256, JSONOPT };

static const struct option longopts[] = {
	{ "inbase", required_argument, nullptr, 'i' },
	{ "outbase", required_argument, nullptr, 'o' },
	{ "digits", required_argument, nullptr, 'd' },
	{ "width", required_argument, nullptr, 't' },
	{ "signed", no_argument, nullptr, 's' },
	{ "group", required_argument, nullptr, 'g' },
	{ "prefix", no_argument, nullptr, PREFIX },
	{ "packed", no_argument, nullptr, 'p' },
	{ "words", no_argument, nullptr, 'w' },
	{ "fields", no_argument, nullptr, 'f' },
	{ "json", no_argument, nullptr, JSONOPT },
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
	errline(usagetext, sizeof usagetext - 1);
	return 2;
}

/*
 * Reads a value of n bytes at arg, decimal digits of value lo to hi,
 * leading zeros allowed, into v; returns 0, or 2 after saying what is
 * wrong, with an empty value shown quoted.
 */
static int
number(const char *arg, size_t n, long lo, long hi, const char *what, long &v)
{
	char shown[64];
	size_t k = std::strspn(arg, "0123456789");
	long x = 0;

	for (size_t i = 0; i < k && i < n && x <= hi; i++)
		x = x * 10 + (arg[i] - '0');
	if (n > 0 && k >= n && x >= lo && x <= hi) {
		v = x;
		return 0;
	}
	std::snprintf(shown, sizeof shown, "%.*s", (int)n, arg);
	return usage(what, n > 0 ? shown : "''", "");
}

/* The same, for an int of a whole argument. */
static int
intnumber(const char *arg, long lo, long hi, const char *what, int &v)
{
	long x = 0;
	int st = number(arg, std::strlen(arg), lo, hi, what, x);

	v = (int)x;
	return st;
}

/* The output bases, from a list with a comma between each two. */
static int
bases(const char *arg, struct request &r)
{
	long b;

	r.nout = 0;
	for (;;) {
		size_t n = std::strcspn(arg, ",");
		if (r.nout == MAXOUT)
			return usage("at most 16 output bases: ", arg, "");
		if (number(arg, n, MINBASE, MAXBASE,
		    "output base must be 2 to 68: ", b) != 0)
			return 2;
		r.outbase[r.nout++] = (int)b;
		if (arg[n] == '\0')
			return 0;
		arg += n + 1;
	}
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

/* Whether an argument reads whole as a numeral of the base asked. */
static int
readsas(const char *arg, const struct request &r)
{
	static struct numeral n;
	size_t len = std::strlen(arg), bad;

	return readnumeral(arg, len, 1, answerrules(r.ask), n, bad) == NUMOK &&
	    n.len == len && n.count > 0;
}

/*
 * What getopt_long() found wrong in the argument arg, named as it was
 * typed: a long option up to any '=', or a short one alone, which may
 * stand inside a group.  optopt is the option, or 0 for a long one not
 * known at all; an option that takes no value only fails in its long
 * form, given one.  An unknown option in an argument that is a numeral
 * of the input base, such as -FF in base 16, is told how to convert it.
 */
static int
wrong(int c, const char *arg, const struct request &r)
{
	char name[64], hint[160];	/* cut short if need be */

	if (optopt == 0 || novalue(optopt) ||
	    (c == ':' && std::strncmp(arg, "--", 2) == 0))
		std::snprintf(name, sizeof name, "%.*s",
		    (int)std::strcspn(arg, "="), arg);
	else
		std::snprintf(name, sizeof name, "-%c", optopt);
	/* Some getopt_long()s report a value given to an option that takes
	 * none as ':', others as '?'. */
	if (optopt != 0 && novalue(optopt))
		return usage("option '", name, "' takes no value");
	if (c == ':')
		return usage("option '", name, optopt == 'i' || optopt == 'o' ?
		    "' needs a base" : "' needs a number");
	if (readsas(arg, r)) {
		std::snprintf(hint, sizeof hint, "'; to convert the numeral "
		    "%.80s, put -- before it", arg);
		return usage("unknown option '", name, hint);
	}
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
 * What cannot go together, once every option is read; returns 0, or 2
 * after saying so.
 */
static int
together(const struct request &r, int show)
{
	const char *wrongly = nullptr;

	if (show == 'b')
		wrongly = "-w and -f cannot go together";
	else if (r.ask.places >= 0 && r.mode != EXACT && r.mode != JSON)
		wrongly = "-d cannot go with -p, -w or -f";
	else if (r.ask.issigned && r.ask.width == 0)
		wrongly = "-s needs -t";
	else if (r.ask.issigned && r.mode != EXACT && r.mode != JSON)
		wrongly = "-s cannot go with -p, -w or -f";
	else if (r.mode == FIELDS && r.nout > 1)
		wrongly = "-f takes one output base";
	else if (r.mode == JSON && show != 0)
		wrongly = "--json cannot go with -p, -w or -f";
	return wrongly != nullptr ? usage(wrongly, "", "") : 0;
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
	int c, st, at, show = 0, json = 0, dashes = 0;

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
		/* The argument at hand, an option's or a group's. */
		at = optind;
		if (dashes || (c = getopt_long(argc, argv, shortopts, longopts,
		    nullptr)) == -1) {
			/* The end, or "--", after which all are numerals. */
			if (optind >= argc)
				break;
			dashes = 1;
			continue;
		}
		st = 0;
		switch (c) {
		case 'i':
			st = intnumber(optarg, MINBASE, MAXBASE,
			    "input base must be 2 to 68: ", r.ask.inbase);
			break;
		case 'o':
			st = bases(optarg, r);
			break;
		case 'd':
			st = number(optarg, std::strlen(optarg), 0, MAXPLACES,
			    "digits after the point must be 0 to 100000: ",
			    r.ask.places);
			break;
		case 't':
			st = intnumber(optarg, 1, MAXWIDTH,
			    "width must be 1 to 65536 bits: ", r.ask.width);
			break;
		case 'g':
			st = intnumber(optarg, 1, MAXGROUP,
			    "digits in a group must be 1 to 1000: ", r.ask.group);
			break;
		case 's':
			r.ask.issigned = 1;
			break;
		case PREFIX:
			r.ask.prefix = 1;
			break;
		case JSONOPT:
			json = 1;
			break;
		case 'p':
		case 'w':
		case 'f':
			if (c != 'p')
				show = show != 0 && show != c ? 'b' : c;
			else if (show == 0)
				show = 'p';
			break;
		case 'h':
		case 'V':
			return c;
		default:
			return wrong(c, argv[at], r);
		}
		if (st != 0)
			return st;
	}
	r.mode = json ? JSON : show == 'w' ? WORDS : show == 'f' ? FIELDS :
	    show == 'p' ? PACKED : EXACT;
	return together(r, show);
}

/* The parts of the answer that each mode writes. */
static const int parts[] = {
	WANTEXACT,
	WANTPACKED | NEEDPACKED,
	WANTPACKED | NEEDPACKED | WANTWORDS,
	WANTPACKED | NEEDPACKED | WANTFIELDS,
	WANTEXACT | WANTPACKED | WANTWORDS,
};

int
commandline(int argc, char **argv)
{
	struct request r = {}, again;
	int count, refused = 0;

	r.ask.places = -1;
	r.outbase[0] = 10;
	r.nout = 1;
	again = r;
	switch (pass(argc, argv, r, nullptr, count, refused)) {
	case 'h':
		outstr(usagetext);
		outstr(helptext);
		return 0;
	case 'V':
		outstr("radix68 " RADIX68_VERSION "\n");
		return 0;
	case 2:
		return 2;
	}
	r.ask.parts = parts[r.mode];
	/* JSON has digits without separators or a prefix. */
	if (r.mode == JSON)
		r.ask.group = r.ask.prefix = 0;
	if (count == 0)
		return filter(r);
	/* The options read again, to no effect, between the numerals. */
	pass(argc, argv, again, &r, count, refused);
	return refused;
}

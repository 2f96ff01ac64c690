#include "cli.h"

#include <getopt.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/console.h"

/*
 * The options.  One loop over getopt_long() collects them, and the
 * numerals among them, in their order; the request is then judged, and
 * only then are the numerals converted.  So options may follow numerals.
 */

static const char usagetext[] =
    "usage: radix68 [-hVpwfsr] [-i base] [-o base,...] [-d digits] [-t bits]\n"
    "               [-g digits] [-F format] [-P format] [--shortest] [--bytes]\n"
    "               [--big-endian] [--saturate] [--all] [--prefix]\n"
    "               [--exponent] [--json] [numeral ...]\n";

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
    "refuses and for an input line with none; a line of several numerals\n"
    "gives a line each.  -f adds a picture of the words.  A numeral may\n"
    "have a sign; one that starts with - and a letter follows --.  0x, 0o\n"
    "and 0b before the digits read base 16, 8 or 2, and a ' may stand\n"
    "between two digits, and up to base 40 a _ (1_000_000, 0xDEAD_BEEF).\n"
    "In base 10 an exponent, e and a decimal integer, multiplies by that\n"
    "power of 10 (1e-7, 6.02E23, -1.5e+3), after 0x, p and a decimal\n"
    "integer by that power of 2 (0x1.8p3 is 12), and in any base, @ and a\n"
    "decimal integer by that power of the base (1.2@3 is 1200).\n"
    "Repeating digits end a fraction in parentheses, 0.(3) for a third, and\n"
    "are written so unless -d is given; a fraction may be typed as p/q,\n"
    "1/3.  A numeral may have 16496 characters.  inf, infinity and nan, in\n"
    "any case, are read up to base 23, and @inf@ and @nan@ in any base.\n"
    "\n"
    "  -i, --inbase=BASE     the base of the numerals, 2 to 68 (default 10)\n"
    "  -o, --outbase=BASES   the bases to convert to, 2 to 68, up to 16 with\n"
    "                        commas between them, a column each (default 10)\n"
    "  -d, --digits=N        round at N digits after the point, 0 to 100000,\n"
    "                        and write at most N, the zeros that end them\n"
    "                        dropped (default: every digit of a fraction\n"
    "                        that ends, otherwise the fewest that give the\n"
    "                        numeral back, and no fewer than a word holds)\n"
    "  -t, --width=BITS      write a negative value as BITS-bit two's\n"
    "                        complement, 1 to 65536: a value and that value\n"
    "                        + 2^BITS alike\n"
    "  -s, --signed          read numerals as two's complement of -t bits\n"
    "  -r, --repeat          a fraction that does not end written exactly,\n"
    "                        its repeating digits in parentheses: 0.1 in\n"
    "                        base 2 is 0.0(0011); past 100000 digits, the\n"
    "                        default digits and a note on standard error\n"
    "  -F, --float=FORMAT    each numeral rounded to the nearest float of\n"
    "                        FORMAT, ties to even, and its bit pattern\n"
    "                        written as an unsigned number, padded to the\n"
    "                        format's bits in bases 2, 4, 8, 16, 32 and 64\n"
    "                        (default output base 16): -F 32 0.1 is\n"
    "                        3DCCCCCD; past the largest finite value, the\n"
    "                        format's infinity, else its NaN, else that\n"
    "                        largest value\n"
    "  -P, --from-float=FORMAT\n"
    "                        each numeral a bit pattern of FORMAT (default\n"
    "                        input base 16), and the float's exact value\n"
    "                        written: -P 32 3DCCCCCD is\n"
    "                        0.100000001490116119384765625\n"
    "      --shortest        with -P, the shortest numeral of the output\n"
    "                        base that reads back to the same float: 0.1\n"
    "      --bytes           with -F, the pattern's bytes as memory holds\n"
    "                        them, the lowest first, a space between two:\n"
    "                        -F 32 --bytes 0.1 is CD CC CC 3D\n"
    "      --big-endian      the same, the highest byte first\n"
    "      --saturate        with -F, past the largest finite value that\n"
    "                        value, inf too: -F e4m3 --saturate 1000 is 7E\n"
    "      --all             with -P and a format of 16 bits or fewer, and\n"
    "                        no numeral: every pattern, a line each, with\n"
    "                        its class, exact value and shortest numeral\n"
    "  -g, --group=N         a ' between groups of N digits, 1 to 1000; auto\n"
    "                        for 4 in bases 2 and 16, 3 in 8 and 10, none in\n"
    "                        the others; none for none, the default\n"
    "      --prefix          0x, 0o or 0b before digits of base 16, 8 or 2\n"
    "      --exponent        a value, and a float's, written with an exponent\n"
    "                        where that is shorter: 5e-324 in base 10, the C\n"
    "                        hexadecimal float 0x1p-1074 in base 16, and\n"
    "                        1.2@-5, times the base to the -5, in others\n"
    "  -p, --packed          the digits as the dialogue packs them into two\n"
    "                        words, cut rather than rounded\n"
    "  -w, --words           those, and intout and fracout in hexadecimal\n"
    "  -f, --fields          those, and both words drawn bit by bit: a line\n"
    "                        for the layout, four for the words, an empty one\n"
    "      --json            a JSON object a line, with every part\n"
    "  -h, --help            write this text and exit\n"
    "  -V, --version         write the version and exit\n"
    "\n"
    "FORMAT is 16, b16 (bfloat16), 32, 64 or 128 (IEEE binary16 to 128);\n"
    "e5m2 and e4m3, 8 bits, e4m3 without infinity and with one NaN;\n"
    "e4m3fnuz and e5m2fnuz, without infinity or -0 and with one NaN, 80;\n"
    "e3m2, e2m3 (6 bits) and e2m1 (4), without infinity or NaN; x87, the\n"
    "80-bit extended format; or eXmY, a sign, X exponent bits (2 to 15) and\n"
    "Y fraction bits (1 to 112), as IEEE's: e8m23 is 32.\n"
    "\n"
    "Exit status: 0, or 1 if a numeral was refused or input or output\n"
    "failed, or 2 for a wrong argument.  The manual: man radix68\n";

static const char shortopts[] = "+:i:o:d:t:g:F:P:srpwfhV";

/* The long options without a short one. */
enum { PREFIX = 256, JSONOPT, SHORTESTOPT, BYTESOPT, BIGENDIAN, SATURATE,
	ALL, EXPONENTOPT };

static const struct option longopts[] = {
	{ "inbase", required_argument, nullptr, 'i' },
	{ "outbase", required_argument, nullptr, 'o' },
	{ "digits", required_argument, nullptr, 'd' },
	{ "width", required_argument, nullptr, 't' },
	{ "signed", no_argument, nullptr, 's' },
	{ "repeat", no_argument, nullptr, 'r' },
	{ "float", required_argument, nullptr, 'F' },
	{ "from-float", required_argument, nullptr, 'P' },
	{ "shortest", no_argument, nullptr, SHORTESTOPT },
	{ "bytes", no_argument, nullptr, BYTESOPT },
	{ "big-endian", no_argument, nullptr, BIGENDIAN },
	{ "saturate", no_argument, nullptr, SATURATE },
	{ "all", no_argument, nullptr, ALL },
	{ "group", required_argument, nullptr, 'g' },
	{ "prefix", no_argument, nullptr, PREFIX },
	{ "exponent", no_argument, nullptr, EXPONENTOPT },
	{ "packed", no_argument, nullptr, 'p' },
	{ "words", no_argument, nullptr, 'w' },
	{ "fields", no_argument, nullptr, 'f' },
	{ "json", no_argument, nullptr, JSONOPT },
	{ "help", no_argument, nullptr, 'h' },
	{ "version", no_argument, nullptr, 'V' },
	{ nullptr, 0, nullptr, 0 },
};

/*
 * Names what was wrong on the command line, what + name + after, then
 * gives the usage, on standard error; returns the exit status 2.
 */
static int
usage(const char *what, const char *name, const char *after)
{
	char line[VERDICTSHOWN + 256];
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
 * The value of a setting given as the n bytes at arg: decimal digits,
 * leading zeros allowed; NOTNUMBER for anything else, or for a number of
 * 64 bits or more.  Its range is the core's to judge.
 */
static int64_t
setting(const char *arg, size_t n)
{
	int64_t v = 0;

	if (n == 0)
		return NOTNUMBER;
	for (size_t i = 0; i < n; i++) {
		if (arg[i] < '0' || arg[i] > '9' || v > (INT64_MAX - 9) / 10)
			return NOTNUMBER;
		v = v * 10 + (arg[i] - '0');
	}
	return v;
}

/*
 * The output bases, from a list with a comma between each two: every one
 * counted, and the first MAXOUT kept, with their texts.
 */
static void
bases(const char *arg, struct request &r)
{
	r.ask.nout = 0;
	for (;;) {
		size_t n = std::strcspn(arg, ",");
		if (r.ask.nout < MAXOUT) {
			r.ask.outbase[r.ask.nout] = setting(arg, n);
			r.otext[r.ask.nout] = arg;
			r.olen[r.ask.nout] = n;
		}
		r.ask.nout++;
		if (arg[n] == '\0')
			return;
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

/*
 * Whether an argument reads whole as a numeral of the base asked, or as
 * a word of a float that is no number, -inf or -nan, in any base where
 * it is one.
 */
static int
readsas(const char *arg, const struct request &r)
{
	static struct numeral n;
	size_t len = std::strlen(arg), bad;
	int base = r.ask.inbase != UNSET && r.ask.inbase >= MINBASE &&
	    r.ask.inbase <= MAXBASE ? (int)r.ask.inbase : 10;

	return (readnumeral(arg, len, 1, answerrules(r.ask), n, bad) ==
	    NUMOK && n.len == len && n.count > 0) || floatword(arg, len, base);
}

/*
 * The long options that the n bytes at name, after the "--", begin: put
 * at p as "--a, --b or --c", at most the room's end; returns how many.
 */
static int
matches(const char *name, size_t n, char *p, const char *end)
{
	int count = 0, total = 0;
	const struct option *last = nullptr;

	for (const struct option *o = longopts; o->name != nullptr; o++)
		total += std::strncmp(o->name, name, n) == 0;
	for (const struct option *o = longopts; o->name != nullptr; o++) {
		if (std::strncmp(o->name, name, n) != 0)
			continue;
		last = o;
		if (++count == total)
			break;
		p += std::snprintf(p, (size_t)(end - p), "%s--%s",
		    count > 1 ? ", " : "", o->name);
		if (p >= end)
			p = (char *)end - 1;
	}
	if (last != nullptr)
		std::snprintf(p, (size_t)(end - p), "%s--%s", count > 1 ?
		    " or " : "", last->name);
	return total;
}

/*
 * What getopt_long() found wrong in the argument arg, named as it was
 * typed: a long option up to any '=', or a short one alone, which may
 * stand inside a group.  optopt is the option, or 0 for a long one not
 * known at all, or the start of more than one; an option that takes no
 * value only fails in its long form, given one.  An unknown option in an
 * argument that is a numeral of the input base, such as -FF in base 16,
 * is told how to convert it.
 */
static int
wrong(int c, const char *arg, const struct request &r)
{
	char name[64], hint[160];	/* cut short if need be */
	int islong = std::strncmp(arg, "--", 2) == 0;

	if (optopt == 0 || novalue(optopt) || (c == ':' && islong))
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
		    "' needs a base" : optopt == 'F' || optopt == 'P' ?
		    "' needs a format" :
		    "' needs a number");
	if (optopt == 0 && islong && matches(arg + 2, std::strcspn(arg + 2,
	    "="), hint + 16, hint + sizeof hint) > 1) {
		std::memcpy(hint, "' is ambiguous: ", 16);
		return usage("option '", name, hint);
	}
	if (readsas(arg, r)) {
		std::snprintf(hint, sizeof hint, "'; to convert the numeral "
		    "%.80s, put -- before it", arg);
		return usage("unknown option '", name, hint);
	}
	return usage("unknown option '", name, "'");
}

/*
 * -F with a format joined to it that is none, where the whole argument
 * is a numeral of the input base, such as -FF in base 16: the verdict,
 * and how to convert the numeral.
 */
static int
notformat(const char *arg)
{
	char line[VERDICTSHOWN], hint[160];
	const struct verdict v = { BADFLOAT, -1, NOTNUMBER };

	*putverdict(line, v, arg + 2, std::strlen(arg + 2)) = '\0';
	std::snprintf(hint, sizeof hint, "; to convert the numeral %.80s, put "
	    "-- before it", arg);
	return usage(line, "", hint);
}

/*
 * An option of a float format given twice with two formats, which is no
 * request the core can take: returns 2 after saying so.
 */
static int
twoformats(const char *option, const char *first, const char *second)
{
	char line[160];

	std::snprintf(line, sizeof line, "%s is given two formats, %.40s and "
	    "%.40s", option, *first != '\0' ? first : "''",
	    *second != '\0' ? second : "''");
	return usage(line, "", "");
}

/*
 * Whether an argument is a numeral rather than options: it does not start
 * with '-', or it is "-" alone, or a '-' before a decimal digit or a
 * point, as in a negative number, or before an @, as in -@inf@, for no
 * option is @.
 */
static int
isnumeral(const char *arg)
{
	return arg[0] != '-' || arg[1] == '\0' || arg[1] == '.' ||
	    arg[1] == '@' || (arg[1] >= '0' && arg[1] <= '9');
}

/*
 * The core's verdict on the request, with the text of the setting at
 * fault as it was typed; returns 0, or 2 after saying what is wrong.
 */
static int
judged(const struct request &r)
{
	struct verdict v;
	char line[VERDICTSHOWN];
	const char *typed = nullptr;
	size_t len = 0;

	if (checkask(r.ask, v) == NOREASON)
		return 0;
	switch (v.why) {
	case BADINBASE:
		typed = r.itext;
		break;
	case BADOUTBASE:
		typed = r.otext[v.which];
		len = r.olen[v.which];
		break;
	case BADPLACES:
		typed = r.dtext;
		break;
	case BADWIDTH:
		typed = r.ttext;
		break;
	case BADGROUP:
		typed = r.gtext;
		break;
	case BADFLOAT:
		typed = v.which == 0 ? r.ftext : r.fromtext;
		break;
	}
	if (typed != nullptr && v.why != BADOUTBASE)
		len = std::strlen(typed);
	*putverdict(line, v, typed, len) = '\0';
	/* -inf is -i with nf, where a numeral was meant. */
	if (v.why == BADINBASE && r.ijoined != nullptr &&
	    floatword(r.ijoined, std::strlen(r.ijoined), BAREWORDS)) {
		char hint[160];
		std::snprintf(hint, sizeof hint, "; to convert the numeral "
		    "%.80s, put -- before it", r.ijoined);
		return usage(line, "", hint);
	}
	return usage(line, "", "");
}

/* The command line's forms, as bits beside the core's settings. */
enum {
	FORMPACKED = ASKFRONT << 0,
	FORMWORDS = ASKFRONT << 1,
	FORMFIELDS = ASKFRONT << 2,
	FORMJSON = ASKFRONT << 3,
	FORMALL = ASKFRONT << 4,
	SHOWN = FORMPACKED | FORMWORDS | FORMFIELDS
};

/* The option of each setting and form, in the order a message names
 * them. */
static const struct {
	int		 bit;
	const char	*name;
} optionof[] = {
	{ ASKWIDTH, "-t" }, { ASKSIGNED, "-s" }, { ASKREADFLOAT, "-P" },
	{ ASKWRITEFLOAT, "-F" }, { ASKPLACES, "-d" }, { ASKREPEAT, "-r" },
	{ FORMPACKED, "-p" }, { FORMWORDS, "-w" }, { FORMFIELDS, "-f" },
	{ ASKSHORTEST, "--shortest" }, { ASKBYTES, "--bytes" },
	{ ASKSATURATE, "--saturate" }, { ASKEXPONENT, "--exponent" },
	{ FORMALL, "--all" },
	{ FORMJSON, "--json" },
};

/*
 * The command line's rules of which options go together, in the order
 * they are judged: for a setting of the core, its rule (togethers[],
 * answer.h) with the forms here added to what it cannot go with; for a
 * form, a rule of its own.
 */
static const struct {
	int	setting, needs, without;
} ownrules[] = {
	{ FORMWORDS, 0, FORMFIELDS },
	{ ASKWRITEFLOAT, 0, FORMPACKED | FORMWORDS },
	{ ASKREADFLOAT, 0, SHOWN },
	{ ASKSHORTEST, 0, 0 },
	{ ASKBYTES, 0, 0 },
	{ ASKSATURATE, 0, 0 },
	{ ASKEXPONENT, 0, FORMPACKED | FORMWORDS },
	{ FORMALL, ASKREADFLOAT, ASKWRITEFLOAT },
	{ ASKREPEAT, 0, SHOWN },
	{ ASKPLACES, 0, SHOWN },
	{ ASKSIGNED, 0, SHOWN },
	{ FORMJSON, 0, SHOWN },
};

/* The text s at p: where it ends. */
static char *
put(char *p, const char *s)
{
	size_t n = std::strlen(s);

	std::memcpy(p, s, n);
	return p + n;
}

/* The options of bits at p, with commas and an "or": where they end. */
static char *
putoptions(char *p, int bits)
{
	int left = 0;

	for (const auto &o : optionof)
		left += (bits & o.bit) != 0;
	for (const auto &o : optionof)
		if (bits & o.bit) {
			left--;
			p = put(put(p, o.name), left > 1 ? ", " : left == 1 ?
			    " or " : "");
		}
	return p;
}

/*
 * The forms the command line shows, and which of the options go
 * together, once every option is read: sets r.mode; returns 0, or 2
 * after saying what is wrong, as "-X needs -Y, and cannot go with -Z".
 */
static int
forms(struct request &r, const struct flags &f)
{
	const int given = asked(r.ask) | (f.packed ? FORMPACKED : 0) |
	    (f.words ? FORMWORDS : 0) | (f.fields ? FORMFIELDS : 0) |
	    (f.json ? FORMJSON : 0) | (f.all ? FORMALL : 0);

	for (const auto &rule : ownrules) {
		int needs = rule.needs, without = rule.without;
		for (const struct together &t : togethers)
			if (t.setting == rule.setting) {
				needs |= t.needs;
				without |= t.without;
			}
		if (!(given & rule.setting) || ((given & needs) == needs &&
		    !(given & without)))
			continue;
		char line[256], *p = putoptions(line, rule.setting);
		if (needs != 0)
			p = putoptions(put(p, " needs "), needs);
		if (needs != 0 && without != 0)
			p = put(p, ", and");
		if (without != 0)
			p = putoptions(put(p, " cannot go with "), without);
		*p = '\0';
		return usage(line, "", "");
	}
	if (f.fields && r.ask.nout > 1)
		return usage("-f takes one output base", "", "");
	if (f.all && r.ask.nout > 1)
		return usage("--all takes one output base", "", "");
	r.all = f.all;
	r.mode = f.json ? JSON : f.fields ? FIELDS : f.words ? WORDS :
	    f.packed ? PACKED : EXACT;
	return 0;
}

/*
 * Reads the arguments: the options into r and f, and the numerals among
 * them moved, in their order, to argv[1] to argv[count], which getopt_long()
 * has passed by.  Returns 0; 2 for a wrong argument; or 'h' or 'V' for
 * the first of -h and -V, which is answered at once.
 */
static int
collect(int argc, char **argv, struct request &r, struct flags &f,
    int &count)
{
	int c, at, dashes = 0;

	opterr = 0;
	count = 0;
	for (;;) {
		/* A numeral is taken here: getopt_long() would read "-5" as
		 * an option. */
		if (optind < argc && (dashes || isnumeral(argv[optind]))) {
			argv[++count] = argv[optind++];
			continue;
		}
		/* The argument at hand, an option's or a group's. */
		at = optind;
		if (dashes || (c = getopt_long(argc, argv, shortopts, longopts,
		    nullptr)) == -1) {
			/* The end, or "--", after which all are numerals. */
			if (optind >= argc)
				return 0;
			dashes = 1;
			continue;
		}
		switch (c) {
		case 'i':
			r.ask.inbase = setting(optarg, std::strlen(optarg));
			r.itext = optarg;
			r.ijoined = optarg == argv[at] + 2 ? argv[at] : nullptr;
			break;
		case 'o':
			bases(optarg, r);
			break;
		case 'd':
			r.ask.places = setting(optarg, std::strlen(optarg));
			r.dtext = optarg;
			break;
		case 't':
			r.ask.width = setting(optarg, std::strlen(optarg));
			r.ttext = optarg;
			break;
		case 'g':
			r.ask.group = std::strcmp(optarg, "auto") == 0 ?
			    AUTOGROUP : std::strcmp(optarg, "none") == 0 ?
			    UNSET : setting(optarg, std::strlen(optarg));
			r.gtext = optarg;
			break;
		case 'F':
			if (r.ftext != nullptr && std::strcmp(r.ftext, optarg) != 0)
				return twoformats("-F", r.ftext, optarg);
			/* The core judges a name it does not know. */
			r.ask.writefloat = findformat(optarg);
			if (r.ask.writefloat < 0) {
				r.ask.writefloat = NOTNUMBER;
				if (optarg == argv[at] + 2 && readsas(argv[at], r))
					return notformat(argv[at]);
			}
			r.ftext = optarg;
			break;
		case 'P':
			if (r.fromtext != nullptr &&
			    std::strcmp(r.fromtext, optarg) != 0)
				return twoformats("-P", r.fromtext, optarg);
			r.ask.readfloat = findformat(optarg);
			if (r.ask.readfloat < 0)
				r.ask.readfloat = NOTNUMBER;
			r.fromtext = optarg;
			break;
		case SHORTESTOPT:
			r.ask.shortest = 1;
			break;
		case BYTESOPT:
			if (r.ask.bytes == 0)
				r.ask.bytes = BYTESLITTLE;
			break;
		case BIGENDIAN:
			r.ask.bytes = BYTESBIG;
			break;
		case SATURATE:
			r.ask.saturate = 1;
			break;
		case ALL:
			f.all = 1;
			break;
		case 's':
			r.ask.issigned = 1;
			break;
		case 'r':
			r.ask.repeat = 1;
			break;
		case PREFIX:
			r.ask.prefix = 1;
			break;
		case EXPONENTOPT:
			r.ask.exponent = 1;
			break;
		case JSONOPT:
			f.json = 1;
			break;
		case 'p':
			f.packed = 1;
			break;
		case 'w':
			f.words = 1;
			break;
		case 'f':
			f.fields = 1;
			break;
		case 'h':
		case 'V':
			return c;
		default:
			return wrong(c, argv[at], r);
		}
	}
}

/* The parts of the answer that each mode writes. */
static const int parts[] = {
	WANTEXACT,
	WANTPACKED | NEEDPACKED,
	WANTPACKED | NEEDPACKED | WANTWORDS,
	WANTPACKED | NEEDPACKED | WANTFIELDS,
	WANTEXACT | WANTPACKED | WANTWORDS,
};

/*
 * Converts the count numerals at numerals, or without any each word of
 * standard input, as r asks; returns 1 if any was refused, otherwise 0.
 */
static int
convert(const struct request &r, char **numerals, int count)
{
	int refused = 0;

	if (r.all)
		return allpatterns(r);
	if (count == 0)
		return filter(r);
	for (int i = 0; i < count; i++)
		refused |= oneshot(r, numerals[i], std::strlen(numerals[i]));
	return refused;
}

int
commandline(int argc, char **argv)
{
	struct request r = {};
	struct flags f = {};
	int count;

	r.ask.inbase = r.ask.places = r.ask.width = r.ask.group = UNSET;
	r.ask.outbase[0] = 10;
	r.ask.nout = 1;
	switch (collect(argc, argv, r, f, count)) {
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
	/* Which options go together first, in the options' words; then the
	 * core's ranges. */
	if (forms(r, f) != 0)
		return 2;
	/* Bit patterns are written and read in hexadecimal. */
	if (r.ask.writefloat != 0 && r.otext[0] == nullptr)
		r.ask.outbase[0] = 16;
	if (r.ask.readfloat != 0 && r.itext == nullptr)
		r.ask.inbase = 16;
	if (judged(r) != 0)
		return 2;
	/* Every pattern of a small format, and no numeral. */
	if (r.all && count > 0)
		return usage("--all takes no numeral", "", "");
	if (r.all && formatof((int)r.ask.readfloat).bits > ALLBITS)
		return usage("--all takes a format of 16 bits or fewer", "", "");
	r.ask.parts = parts[r.mode];
	/* -f with -F draws the float, not the words. */
	if (r.mode == FIELDS && r.ask.writefloat != 0)
		r.ask.parts = WANTEXACT | WANTFLOATIN;
	if ((r.mode == JSON || r.all) && (r.ask.writefloat != 0 ||
	    r.ask.readfloat != 0))
		r.ask.parts |= WANTFLOAT;
	/* JSON has digits without separators or a prefix. */
	if (r.mode == JSON) {
		r.ask.group = UNSET;
		r.ask.prefix = 0;
	}
	return convert(r, argv + 1, count);
}

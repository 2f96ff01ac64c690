#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "dialogue.h"

static const char usageline[] =
    "usage: radix68 [-hV] [-w | -f] [-i base] [-o base] [numeral ...]\n";

static const char helptext[] =
    "\n"
    "Converts numbers, with an optional fraction, from any base 2 to 68 into\n"
    "any base 2 to 68, and shows the digits packed into two 32-bit words.\n"
    "\n"
    "Without arguments it leads through a dialogue: the bases and the\n"
    "numbers are answers read from standard input, after prompts written to\n"
    "standard output, and an input base of 0 ends it.  With options or\n"
    "numerals it converts each numeral given, or else each word of standard\n"
    "input, and writes one line of digits for each.\n"
    "\n"
    "  -i, --inbase=BASE   the base of the numerals, 2 to 68 (default 10)\n"
    "  -o, --outbase=BASE  the base to convert to, 2 to 68 (default 10)\n"
    "  -w, --words         write intout and fracout in hexadecimal too\n"
    "  -f, --fields        draw intout and fracout bit by bit, field by field\n"
    "  -h, --help          write this text and exit\n"
    "  -V, --version       write the version and exit\n"
    "\n"
    "Exit status: 0, or 1 if a numeral was refused or input or output\n"
    "failed, or 2 for a wrong argument.  The manual: man radix68\n";

static const struct option longopts[] = {
	{ "inbase", required_argument, nullptr, 'i' },
	{ "outbase", required_argument, nullptr, 'o' },
	{ "words", no_argument, nullptr, 'w' },
	{ "fields", no_argument, nullptr, 'f' },
	{ "help", no_argument, nullptr, 'h' },
	{ "version", no_argument, nullptr, 'V' },
	{ nullptr, 0, nullptr, 0 },
};

/* Names what was wrong on the command line, then gives the usage. */
static int
usage(const char *what, const char *name, const char *after)
{
	std::fprintf(stderr, "radix68: %s%s%s\n", what, name, after);
	std::fputs(usageline, stderr);
	return 2;
}

/* A base given as an option: decimal digits, of value 2 to 68. */
static int
optbase(const char *arg, int &base)
{
	size_t n = std::strspn(arg, "0123456789");

	if (n == 0 || arg[n] != '\0')
		return -1;
	while (n > 1 && *arg == '0') {
		arg++;
		n--;
	}
	if (n > 2)
		return -1;
	base = n == 1 ? arg[0] - '0' : (arg[0] - '0') * 10 + arg[1] - '0';
	return base >= 2 && base <= 68 ? 0 : -1;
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

	if (optopt == 0 || std::strchr("wfhV", optopt) != nullptr ||
	    (c == ':' && std::strncmp(arg, "--", 2) == 0)) {
		std::snprintf(buf, 64, "%.*s", (int)std::strcspn(arg, "="), arg);
		return buf;
	}
	buf[0] = '-';
	buf[1] = (char)optopt;
	buf[2] = '\0';
	return buf;
}

int
main(int argc, char **argv)
{
	int inbase = 10, outbase = 10, show = SHOWDIGITS, asked = 0, status;
	int err, c;
	char name[64];		/* an option's name, cut short if need be */
	const char *what;

	/* The messages are our own; the first of -h and -V is answered. */
	opterr = 0;
	while (asked == 0 && (c = getopt_long(argc, argv, ":i:o:wfhV",
	    longopts, nullptr)) != -1) {
		switch (c) {
		case 'i':
			if (optbase(optarg, inbase) != 0)
				return usage("input base must be 2 to 68: ",
				    optarg, "");
			break;
		case 'o':
			if (optbase(optarg, outbase) != 0)
				return usage("output base must be 2 to 68: ",
				    optarg, "");
			break;
		case 'w':
		case 'f':
			if (show != SHOWDIGITS &&
			    show != (c == 'w' ? SHOWWORDS : SHOWFIELDS))
				return usage("-w and -f cannot go together",
				    "", "");
			show = c == 'w' ? SHOWWORDS : SHOWFIELDS;
			break;
		case 'h':
		case 'V':
			asked = c;
			break;
		default:
			/* A value given to an option that takes none comes as
			 * ':' from some getopt_long()s and as '?' from others. */
			if (optopt != 0 && std::strchr("wfhV", optopt) != nullptr)
				return usage("option '", optname(c, argv, name),
				    "' takes no value");
			if (c == ':')
				return usage("option '", optname(c, argv, name),
				    "' needs a base");
			return usage("unknown option '", optname(c, argv, name),
			    "'");
		}
	}
	constd();
	if (asked == 'h') {
		outstr(usageline);
		outstr(helptext);
		status = 0;
	} else if (asked == 'V') {
		outstr("radix68 " RADIX68_VERSION "\n");
		status = 0;
	} else if (argc == 1)
		status = dialogue();
	else
		status = filter(inbase, outbase, show, argv + optind,
		    argc - optind);
	/* Output that could not be written, or input that could not be
	 * read, is a failure, not a success. */
	if ((err = conclose(&what)) != 0) {
		std::fprintf(stderr, "radix68: cannot %s: %s\n", what,
		    std::strerror(err));
		return 1;
	}
	return status;
}

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "dialogue.h"

static const char usageline[] = "usage: radix68 [--help | --version]\n";

static const char helptext[] =
    "Converts numbers, with an optional fraction, from any base 2 to 68 into\n"
    "any base 2 to 68, and shows the digits packed into two 32-bit words.\n"
    "The bases and the numbers are answers read from standard input, after\n"
    "the prompts written to standard output; an input base of 0 ends it.\n"
    "\n"
    "  --help     write this text and exit\n"
    "  --version  write the version and exit\n"
    "\n"
    "The manual: man radix68\n";

static int
usage(void)
{
	std::fputs(usageline, stderr);
	return 2;
}

int
main(int argc, char **argv)
{
	const char *what;
	int status = 0, err;

	if (argc > 2)
		return usage();
	constd();
	if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
		outstr(usageline);
		outstr(helptext);
	} else if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
		outstr("radix68 " RADIX68_VERSION "\n");
	else if (argc == 2)
		return usage();
	else
		status = dialogue();
	/* Output that could not be written, or input that could not be
	 * read, is a failure, not a success. */
	if ((err = conclose(&what)) != 0) {
		std::fprintf(stderr, "radix68: cannot %s: %s\n", what,
		    std::strerror(err));
		return 1;
	}
	return status;
}

#include <cstdio>
#include <cstring>

#include "cli/cli.h"
#include "console/console.h"
#include "dialogue/dialogue.h"

/*
 * The program: the dialogue without arguments, or the conversions the
 * command line asks for, over standard input and output, and the one
 * place that reports a failure of either.
 */
int
main(int argc, char **argv)
{
	const char *what;
	int status, err;

	constd();
	status = argc > 1 ? commandline(argc, argv) : dialogue();
	/* Output that could not be written, or input that could not be
	 * read, is a failure, not a success. */
	if ((err = conclose(&what)) != 0) {
		std::fprintf(stderr, "radix68: cannot %s: %s\n", what,
		    std::strerror(err));
		return 1;
	}
	return status;
}

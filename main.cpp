#include <cstdio>
#include <cstring>

#include "cli/cli.h"
#include "console/console.h"
#include "dialogue/dialogue.h"

#ifdef _WIN32
#include <windows.h>
#endif

/*
 * The program: the dialogue without arguments, or the conversions the
 * command line asks for, over standard input and output, and the one
 * place that reports a failure of either.
 */
static int
run(int argc, char **argv)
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

#ifdef _WIN32
/*
 * Windows gives main() its arguments in the system's code page, where a
 * character outside it becomes '?', and could not be named as it was
 * typed; wmain() has them as the UTF-16 of the command line, which the
 * program takes in UTF-8, as everywhere else.  The command line has at
 * most CMDLINE - 1 units, each of them at most 3 bytes of UTF-8 (a pair
 * of surrogates 4), and a unit (a space) between each two arguments, a
 * null after each in UTF-8: the bytes fit in 3 CMDLINE.  An argument
 * takes at least one unit besides its space (an empty one, "", two), so
 * there are at most CMDLINE / 2 + 1 of them.
 */
enum { CMDLINE = 32768 };
static char argbytes[3 * CMDLINE];
static char *args[CMDLINE / 2 + 2];

int
wmain(int argc, wchar_t **wargv)
{
	char *p = argbytes, *end = argbytes + sizeof argbytes;

	if (argc < 0 || argc > CMDLINE / 2 + 1) {
		std::fprintf(stderr, "radix68: too many arguments\n");
		return 2;
	}
	for (int i = 0; i < argc; i++) {
		int n = WideCharToMultiByte(CP_UTF8, 0, wargv[i], -1, p,
		    (int)(end - p), nullptr, nullptr);
		if (n <= 0) {
			std::fprintf(stderr, "radix68: arguments too long\n");
			return 2;
		}
		args[i] = p;
		p += n;
	}
	args[argc] = nullptr;
	return run(argc, args);
}
#else
int
main(int argc, char **argv)
{
	return run(argc, argv);
}
#endif

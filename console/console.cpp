#include "console.h"

#include <cerrno>

#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif

#include "internal.h"

/*
 * The console as a whole: where it reads and writes, and the first
 * failure to do either, which ends the input and is reported once, when
 * the console is closed.
 */

static const char *failed;	/* what could not be done, or null */
static int failerr;		/* and its error number */

void
constd(void)
{
	inopen(STDIN_FILENO, nullptr, 0);
	outopen(STDOUT_FILENO, nullptr, nullptr);
	failed = nullptr;
}

void
conmem(const char *data, size_t len, void (*sink)(const char *, size_t),
    void (*errsink)(const char *, size_t))
{
	inopen(-1, data, len);
	outopen(-1, sink, errsink);
	failed = nullptr;
}

int
conclose(const char **what)
{
	flush();
	inclose();
	if (failed == nullptr)
		return 0;
	*what = failed;
	return failerr;
}

void
fail(const char *what, int err)
{
	if (failed == nullptr) {
		failed = what;
		failerr = err;
	}
	inend();
}

/*
 * A descriptor that was opened nonblocking answers EAGAIN where others
 * would wait; this waits instead.  Windows has no such descriptors, and
 * nothing to wait with.
 */
int
waitfor(int fd, int out)
{
#ifdef _WIN32
	(void)fd;
	(void)out;
	return -1;
#else
	struct pollfd p;

	p.fd = fd;
	p.events = out ? POLLOUT : POLLIN;
	while (poll(&p, 1, -1) < 0)
		if (errno != EINTR)
			return -1;
	return 0;
#endif
}

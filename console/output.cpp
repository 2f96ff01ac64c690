#include "console.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "internal.h"

/*
 * The output buffer.  Output is held here and pushed out when the program
 * is about to wait for input, when the buffer is full and when the
 * program ends, so that a batch of answers costs few writes while every
 * prompt is on the device before the program waits.  64 KiB is what a
 * pipe holds on Linux: a full buffer goes out in one write.
 */
static char outbuf[65536];
/* The room left, from outnext to outlast: inline in console.h. */
char *outnext = outbuf;
char *const outlast = outbuf + sizeof outbuf;
static int outfd = -1;
static void (*outsink)(const char *, size_t);
static void (*errsink)(const char *, size_t);
static int outdead;		/* a write failed: nothing more is written */

void
outopen(int fd, void (*sink)(const char *, size_t),
    void (*err)(const char *, size_t))
{
	outfd = fd;
	outsink = sink;
	errsink = err;
	outnext = outbuf;
	outdead = 0;
}

int
outfailed(void)
{
	return outdead;
}

/* Writes out n bytes of outbuf from the start; returns 0, or -1 on failure. */
static int
writeout(size_t n)
{
	size_t done = 0;

	if (outdead)
		return -1;
	if (outsink != nullptr) {
		outsink(outbuf, n);
		return 0;
	}
	while (done < n) {
		ssize_t k = write(outfd, outbuf + done, n - done);
		if (k > 0) {
			done += (size_t)k;
			continue;
		}
		if (k < 0 && errno == EINTR)
			continue;
		if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
		    waitfor(outfd, 1) == 0)
			continue;
		fail("write standard output", k < 0 ? errno : EIO);
		outdead = 1;
		return -1;
	}
	return 0;
}

void
flush(void)
{
	writeout((size_t)(outnext - outbuf));
	outnext = outbuf;
}

const char *
outheld(size_t &n)
{
	n = (size_t)(outnext - outbuf);
	return outbuf;
}

int
outsend(size_t n)
{
	int st = writeout(n);

	outnext = outbuf;
	return st;
}

void
errline(const char *line, size_t n)
{
	flush();
	if (errsink != nullptr) {
		errsink(line, n);
		return;
	}
	while (n > 0) {
		ssize_t k = write(STDERR_FILENO, line, n);
		if (k < 0 && errno == EINTR)
			continue;
		if (k <= 0)
			return;
		line += k;
		n -= (size_t)k;
	}
}

char *
outflush(void)
{
	flush();
	return outnext;
}

void
outlong(const char *p, size_t n)
{
	while (n > 0) {
		if (outnext == outlast)
			flush();
		size_t k = (size_t)(outlast - outnext);
		if (k > n)
			k = n;
		std::memcpy(outnext, p, k);
		outnext += k;
		p += k;
		n -= k;
	}
}

void
outint(int v)
{
	outdone(putint(outroom(INTSHOWN), v));
}

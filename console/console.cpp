#include "console.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif

#include "edit.h"

static char inbuf[1 << 18];
static const char *in;		/* the unread input is in[inpos] to in[inlen - 1] */
static size_t inpos, inlen;
static int infd = -1;		/* -1 once nothing more can be read */
static int editing = -1;	/* lines come from the editor; -1 until known */
static int terminal;		/* both ends are terminals, once known */
static int prompted;		/* the words read are answers to prompts */
static int fresh;		/* the next word begins a line typed after its
				   prompt was shown */

static char outbuf[65536];
static size_t outlen;
static int outfd = -1;
static void (*outsink)(const char *, size_t);
static int outdead;		/* a write failed: nothing more is written */

/* The first failure to read or write, as what failed and its errno. */
static const char *failed;
static int failerr;

void
constd(void)
{
	in = inbuf;
	inpos = inlen = 0;
	infd = STDIN_FILENO;
	outfd = STDOUT_FILENO;
	editing = -1;
	terminal = prompted = fresh = 0;
	outsink = nullptr;
	outlen = 0;
	outdead = 0;
	failed = nullptr;
}

void
conmem(const char *data, size_t len, void (*sink)(const char *, size_t))
{
	in = data;
	inpos = 0;
	inlen = len;
	infd = -1;
	outfd = -1;
	editing = 0;
	terminal = prompted = fresh = 0;
	outsink = sink;
	outlen = 0;
	outdead = 0;
	failed = nullptr;
}

/* Keeps the first failure; the input counts as ended from now on. */
static void
fail(const char *what, int err)
{
	if (failed == nullptr) {
		failed = what;
		failerr = err;
	}
	infd = -1;
}

void
conprompts(void)
{
	prompted = 1;
}

/*
 * Waits until fd can be read (out 0) or written (out 1).  A descriptor
 * that was opened nonblocking answers EAGAIN where others would wait.
 * Windows has no such descriptors, and nothing to wait with.
 */
static int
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

/*
 * Whether a line typed at a terminal is there to be read already, that is,
 * whether it was typed before the prompt about to be shown.
 */
static int
typedahead(int fd)
{
#ifdef _WIN32
	(void)fd;
	return 0;
#else
	struct pollfd p;

	p.fd = fd;
	p.events = POLLIN;
	return poll(&p, 1, 0) > 0;
#endif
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

static void
flush(void)
{
	writeout(outlen);
	outlen = 0;
}

int
conclose(const char **what)
{
	flush();
	if (editing == 1)
		edclose();
	editing = 0;
	if (failed == nullptr)
		return 0;
	*what = failed;
	return failerr;
}

void
errline(const char *line, size_t n)
{
	flush();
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
outroom(size_t n)
{
	if (sizeof outbuf - outlen < n)
		flush();
	return outbuf + outlen;
}

void
outdone(const char *end)
{
	outlen = (size_t)(end - outbuf);
}

void
outch(int c)
{
	if (outlen == sizeof outbuf)
		flush();
	outbuf[outlen++] = (char)c;
}

void
outmem(const char *p, size_t n)
{
	if (n <= sizeof outbuf - outlen) {
		std::memcpy(outbuf + outlen, p, n);
		outlen += n;
		return;
	}
	while (n > 0) {
		if (outlen == sizeof outbuf)
			flush();
		size_t k = sizeof outbuf - outlen < n ? sizeof outbuf - outlen : n;
		std::memcpy(outbuf + outlen, p, k);
		outlen += k;
		p += k;
		n -= k;
	}
}

char *
putint(char *p, int v)
{
	char digits[12];
	char *d = digits + sizeof digits;
	unsigned int u = v < 0 ? 0u - (unsigned int)v : (unsigned int)v;

	do {
		*--d = (char)('0' + u % 10);
		u /= 10;
	} while (u != 0);
	if (v < 0)
		*--d = '-';
	while (d < digits + sizeof digits)
		*p++ = *d++;
	return p;
}

void
outint(int v)
{
	outdone(putint(outroom(11), v));
}

char *
putbyte(char *p, char c)
{
	static const char hex[] = "0123456789ABCDEF";
	unsigned char u = (unsigned char)c;

	if (u >= ' ' && u <= '~') {
		*p++ = (char)u;
		return p;
	}
	*p++ = '\\';
	*p++ = 'x';
	*p++ = hex[u >> 4];
	*p++ = hex[u & 15];
	return p;
}

/*
 * Reads the next line through the editor.  What is held back is written
 * out up to its last line break; the unfinished line after it, the
 * prompt, goes to the editor instead, which shows it and redraws it.
 * When nothing was written since the last line, as after an empty one,
 * the same prompt is shown again.
 */
static int
editline(void)
{
	static char prompt[256];
	size_t keep = outlen;
	const char *line;
	long n;

	if (outlen > 0) {
		while (keep > 0 && outbuf[keep - 1] != '\n')
			keep--;
		if (outlen - keep >= sizeof prompt)
			keep = outlen;
		std::memcpy(prompt, outbuf + keep, outlen - keep);
		prompt[outlen - keep] = '\0';
		if (writeout(keep) < 0)
			return 0;
		outlen = 0;
	}
	n = edline(prompt, &line);
	if (n <= 0) {
		if (n < 0)
			fail("read standard input", errno);
		infd = -1;
		return 0;
	}
	in = line;
	inpos = 0;
	inlen = (size_t)n;
	fresh = 1;
	return 1;
}

/*
 * Makes sure that at least one unread byte is there and returns 1, or
 * returns 0 at the end of the input.  The program may now have to wait, so
 * whatever output is held back goes out first.  Once output can no longer
 * be written there is no one to answer, and the input counts as ended.
 */
static int
fill(void)
{
	if (inpos < inlen)
		return 1;
	if (infd < 0)
		return 0;
	if (editing < 0) {
		terminal = isatty(infd) && isatty(outfd);
		editing = terminal && edopen();
	}
	if (editing)
		return editline();
	/* A terminal reads a line at a time. */
	int ahead = terminal && typedahead(infd);
	flush();
	if (outdead)
		return 0;
	for (;;) {
		ssize_t n = read(infd, inbuf, sizeof inbuf);
		if (n > 0) {
			in = inbuf;
			inpos = 0;
			inlen = (size_t)n;
			fresh = !ahead;
			return 1;
		}
		if (n == 0) {
			infd = -1;
			return 0;
		}
		if (errno == EINTR)
			continue;
		if ((errno == EAGAIN || errno == EWOULDBLOCK) &&
		    waitfor(infd, 0) == 0)
			continue;
		fail("read standard input", errno);
		return 0;
	}
}

/* The next byte, not taken, or -1 at the end of the input. */
static int
peek(void)
{
	return fill() ? (unsigned char)in[inpos] : -1;
}

/* Space, or one of tab, line feed, vertical tab, form feed, return. */
static int
white(int c)
{
	return c == ' ' || (unsigned int)(c - '\t') <= '\r' - '\t';
}

/* Skips white space; returns 0 if the input ends first. */
static int
skipwhite(void)
{
	while (fill()) {
		while (inpos < inlen && white((unsigned char)in[inpos]))
			inpos++;
		if (inpos < inlen)
			return 1;
	}
	return 0;
}

/*
 * Marks the eight bytes at p that are below 33, as white space is: taking
 * 33 from each byte borrows from its top bit exactly for a byte below 33,
 * since one of 128 or more has that bit set already.  A borrow only ever
 * runs up from a byte that is below 33 itself, so marks above the lowest
 * may be wrong but the lowest is right.  The bytes are put together first
 * byte lowest, whatever the machine's own order.
 */
static uint64_t
below33(const char *p)
{
	const uint64_t ones = 0x0101010101010101;
	uint64_t w;

	std::memcpy(&w, p, sizeof w);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	w = __builtin_bswap64(w);
#endif
	return (w - 33 * ones) & ~w & 128 * ones;
}

/* Which of eight bytes the lowest mark is on. */
static size_t
firstmark(uint64_t marks)
{
#if defined(__GNUC__)
	return (size_t)__builtin_ctzll(marks) / 8;
#else
	size_t i = 0;

	while (!(marks & 128)) {
		marks >>= 8;
		i++;
	}
	return i;
#endif
}

/*
 * Where the word at in[i] ends: at white space, or at the end of the input
 * read.  Long words are passed over 32 bytes at a time.
 */
static size_t
wordend(size_t i)
{
	while (i + 32 <= inlen && (below33(in + i) | below33(in + i + 8) |
	    below33(in + i + 16) | below33(in + i + 24)) == 0)
		i += 32;
	while (i + 8 <= inlen) {
		uint64_t marks = below33(in + i);
		if (marks == 0) {
			i += 8;
			continue;
		}
		i += firstmark(marks);
		if (white((unsigned char)in[i]))
			return i;
		i++;
	}
	while (i < inlen && !white((unsigned char)in[i]))
		i++;
	return i;
}

/*
 * Whether the answer about to be read was typed before its prompt was
 * shown: at a terminal, every word of a line but its first, and the first
 * too if the whole line was typed ahead.  Such an answer is shown after
 * its prompt, followed by a line break, as if it had been typed there.
 * Called once for each answer, as it begins.
 */
static int
echoing(void)
{
	int typed = fresh;

	fresh = 0;
	return terminal && prompted && !typed;
}

/* Shows n bytes of an answer, each in a form that is safe to show. */
static void
echo(const char *p, size_t n)
{
	while (n-- > 0)
		outdone(putbyte(outroom(BYTESHOWN), *p++));
}

/*
 * Takes the rest of a word, up to the next white space or the end of the
 * input, copying what fits into buf (of size bytes, none when size is 0)
 * and showing all of it if show is set; returns the word's whole length.
 */
static size_t
takeword(char *buf, size_t size, int show)
{
	size_t n = 0;

	while (fill()) {
		size_t end = wordend(inpos), k = end - inpos;
		if (n < size)
			std::memcpy(buf + n, in + inpos, size - n < k ? size - n : k);
		if (show)
			echo(in + inpos, k);
		n += k;
		inpos = end;
		if (end < inlen)
			break;
	}
	return n;
}

/*
 * Reads a base: an optional sign and the decimal digits after it.  The read
 * stops before the first byte that is no digit, which stays in the input.
 * A value beyond the range of int counts by its sign.  An answer with no
 * digit is discarded up to the next white space.
 */
int
readbase(int &base)
{
	long long v = 0;
	int c, neg = 0, any = 0, show;

	if (!skipwhite())
		return CON_END;
	show = echoing();
	c = peek();
	if (c == '+' || c == '-') {
		neg = c == '-';
		inpos++;
		if (show)
			outch(c);
	}
	while ((c = peek()) >= '0' && c <= '9') {
		if (v <= INT_MAX)
			v = v * 10 + (c - '0');
		any = 1;
		inpos++;
		if (show)
			outch(c);
	}
	if (!any)
		takeword(nullptr, 0, show);
	if (show)
		outch('\n');
	if (!any)
		return CON_BAD;
	if (neg)
		base = v > INT_MAX ? INT_MIN : (int)-v;
	else
		base = v > INT_MAX ? INT_MAX : (int)v;
	return CON_OK;
}

/*
 * Reads one word into buf, which holds size bytes with the terminating
 * NUL, and sets len to its length.  A longer word is consumed whole but
 * not stored, and CON_LONG says so.
 */
int
readword(char *buf, size_t size, size_t &len)
{
	if (!skipwhite())
		return CON_END;
	int show = echoing();
	len = takeword(buf, size - 1, show);
	if (show)
		outch('\n');
	if (len > size - 1)
		return CON_LONG;
	buf[len] = '\0';
	return CON_OK;
}

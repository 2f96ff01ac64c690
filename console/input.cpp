#include "console.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>
#ifndef _WIN32
#include <poll.h>
#endif

#include "edit.h"
#include "internal.h"

/*
 * The input: read a block at a time from a pipe or a file, a line at a
 * time at a terminal, through the line editor where there is one, and
 * taken word by word.  256 KiB a read keeps the system calls few on a
 * batch of answers, while the program's peak memory stays well under
 * 2 MB.
 */
static char inbuf[1 << 18];
static const char *in;		/* the unread input is in[inpos] to in[inlen - 1] */
static size_t inpos, inlen;
static int infd = -1;		/* -1 once nothing more can be read */
static int editing = -1;	/* lines come from the editor; -1 until known */
static int terminal;		/* both ends are terminals, once known */
static int prompted;		/* the words read are answers to prompts */
static int fresh;		/* the next word begins a line typed after its
				   prompt was shown */
static int asking = ANSWORD;	/* the kind of answer being read */
static int lineword;		/* a word stands on the line at hand */
static int linespace;		/* the line at hand has bytes before it */

void
inopen(int fd, const char *data, size_t len)
{
	in = fd < 0 ? data : inbuf;
	inpos = 0;
	inlen = fd < 0 ? len : 0;
	infd = fd;
	editing = fd < 0 ? 0 : -1;
	terminal = prompted = fresh = 0;
	lineword = linespace = 0;
}

void
inend(void)
{
	infd = -1;
}

void
inclose(void)
{
	if (editing == 1)
		edclose();
	editing = 0;
}

void
conprompts(void)
{
	prompted = 1;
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
		terminal = isatty(infd) && isatty(STDOUT_FILENO);
		editing = terminal && edopen();
	}
	if (editing) {
		const char *line;
		size_t n;
		if (!editline(line, n, asking)) {
			infd = -1;
			return 0;
		}
		in = line;
		inpos = 0;
		inlen = n;
		fresh = 1;
		return 1;
	}
	/* A terminal reads a line at a time. */
	int ahead = terminal && typedahead(infd);
	flush();
	if (outfailed())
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

void
skipmark(void)
{
	static const char bom[] = "\xEF\xBB\xBF";

	if (fill() && inlen - inpos >= 3 && std::memcmp(in + inpos, bom, 3) == 0)
		inpos += 3;
}

int
skipblank(void)
{
	/* The common way, in short: a word's line break, and the next
	 * line's word at hand. */
	if (lineword && inpos + 1 < inlen && in[inpos] == '\n' &&
	    !white((unsigned char)in[inpos + 1])) {
		inpos++;
		lineword = linespace = 0;
		return 0;
	}
	while (fill()) {
		for (; inpos < inlen; inpos++) {
			unsigned char c = (unsigned char)in[inpos];
			if (!white(c))
				return 0;
			if (c != '\n') {
				linespace = 1;
				continue;
			}
			int blank = !lineword;
			lineword = linespace = 0;
			if (blank) {
				inpos++;
				return 1;
			}
		}
	}
	/* A last line of white space alone, with no line break. */
	int blank = linespace && !lineword;
	linespace = 0;
	return blank;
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
		size_t end = wordend(in, inpos, inlen), k = end - inpos;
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
 * An answer taken a byte at a time, by a reader with a syntax of its own.
 * Whether it is shown, as typed ahead, is known as it begins.
 */
static int showing;

int
beginanswer(int kind)
{
	asking = kind;
	int st = skipwhite();
	asking = ANSWORD;
	if (st)
		showing = echoing();
	return st;
}

int
peekbyte(void)
{
	return peek();
}

void
takebyte(void)
{
	if (showing)
		echo(in + inpos, 1);
	inpos++;
}

void
skipword(void)
{
	takeword(nullptr, 0, showing);
}

void
endanswer(void)
{
	if (showing)
		outch('\n');
	showing = 0;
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
	lineword = 1;
	len = takeword(buf, size - 1, show);
	if (show)
		outch('\n');
	if (len > size - 1)
		return CON_LONG;
	buf[len] = '\0';
	return CON_OK;
}

const char *
wordat(size_t &n)
{
	if (!skipwhite())
		return nullptr;
	n = inlen - inpos;
	return in + inpos;
}

void
tookword(size_t len)
{
	int show = echoing();

	lineword = 1;
	if (show) {
		echo(in + inpos, len);
		outch('\n');
	}
	inpos += len;
}

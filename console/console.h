#ifndef CONSOLE_H
#define CONSOLE_H

#include <cstddef>
#include <cstring>

#include "bytes/bytes.h"

/*
 * Console input and output.  Output is held in one buffer and pushed out
 * whenever the program is about to wait for more input, when the buffer is
 * full and when the program ends.  So every prompt is on the device before
 * the program waits, while answers typed ahead are taken without a write
 * for every prompt.  When standard input and standard output are both
 * terminals, answers are read a line at a time through a line editor with
 * a history, and the unfinished last line of output is its prompt.
 */

/*
 * At a terminal the editor shows the unfinished last line of output as
 * the prompt of the line it reads, if it has fewer bytes than this.
 */
enum { PROMPTROOM = 256 };

/* What a read of one answer found. */
enum {
	CON_OK,		/* an answer was read */
	CON_BAD,	/* an answer that its reader refuses, by a syntax of its
			   own: the console itself refuses none */
	CON_LONG,	/* a word too long for its buffer; it was consumed whole */
	CON_END		/* the input ended, or failed, before an answer began */
};

/*
 * The kinds of answer, each with a history of its own at a terminal: the
 * words, and the answers that a reader of its own takes a byte at a time.
 */
enum { ANSWORD, ANSBYTES, ANSKINDS };

/* Reads standard input and writes standard output. */
void	constd(void);
/*
 * The words read are answers to prompts: at a terminal, an answer typed
 * before its prompt was shown is written after that prompt, as if it had
 * been typed there.
 */
void	conprompts(void);
/*
 * Reads the given bytes and hands every output to sink, and every line
 * for standard error to errsink, if it is not null.
 */
void	conmem(const char *in, size_t len, void (*sink)(const char *, size_t),
	    void (*errsink)(const char *, size_t) = nullptr);
/*
 * Pushes out what is held and ends the console.  Returns 0, or the error
 * number of the first read or write that failed, with *what set to what
 * could not be done ("read standard input").  After such a failure the
 * input counts as ended.
 */
int	conclose(const char **what);

/*
 * Writes n bytes, whole lines, to standard error, after pushing out what
 * is held for standard output, so that both reach a terminal or a file
 * they share in the order they were written.
 */
void	errline(const char *line, size_t n);

/*
 * The output buffer's free room, from outnext to outlast, for the inline
 * functions below: they are called for every few bytes written, and
 * inline, the length of a string literal is known when built.
 */
extern char *outnext;
extern char *const outlast;
/* What the functions below call when the room is short. */
char	*outflush(void);
void	outlong(const char *p, size_t n);

/*
 * Room for n more bytes of output, n at most a few hundred: returns where
 * they go; outdone() keeps what was put there, up to end.
 */
inline char *
outroom(size_t n)
{
	return (size_t)(outlast - outnext) >= n ? outnext : outflush();
}

inline void
outdone(char *end)
{
	outnext = end;
}

inline void
outch(int c)
{
	*outroom(1) = (char)c;
	outnext++;
}

inline void
outmem(const char *p, size_t n)
{
	if ((size_t)(outlast - outnext) >= n) {
		std::memcpy(outnext, p, n);
		outnext += n;
	} else
		outlong(p, n);
}

inline void
outstr(const char *s)
{
	outmem(s, std::strlen(s));
}

void	outint(int v);

/*
 * Reads one word into buf, which holds size bytes with the terminating
 * NUL, and sets len to its length; returns CON_OK, CON_END, or CON_LONG
 * for a longer word, which is consumed whole but not stored.
 */
int	readword(char *buf, size_t size, size_t &len);

/*
 * An answer read a byte at a time, by a reader with a syntax of its own:
 * beginanswer() skips white space and returns 1 where the answer begins,
 * or 0 at the end of the input, reading a line at a terminal into the
 * history of its kind.  peekbyte() is the next byte, not taken, or -1 at
 * the end of the input; takebyte() takes it; skipword() takes the rest of
 * the word, up to white space; endanswer() ends the answer.  An answer
 * typed before its prompt is shown as it is taken.
 */
int	beginanswer(int kind);
int	peekbyte(void);
void	takebyte(void);
void	skipword(void);
void	endanswer(void);

/*
 * For a reader that finds the end of a word itself, in the same pass as
 * the rest of its work: wordat() skips white space and returns where the
 * next word begins, with n set to the number of bytes read from there on,
 * at least 1, or returns null at the end of the input.  The word ends at
 * the first white space among them; where there is none, it may run on,
 * and readword() takes it.  tookword() then takes the first len bytes
 * there as the answer, which must be the whole word.
 */
const char	*wordat(size_t &n);
void	tookword(size_t len);

/*
 * For a filter that answers line by line: skips white space up to the
 * next word, as wordat() does, but stops after a line that holds no word,
 * white space alone or nothing: returns 1 there, or 0 at a word or at the
 * end of the input.  A last line of white space without a line break
 * counts too; an input that ends with a line break has no line after it.
 */
int	skipblank(void);
/* Takes a byte-order mark where the input begins with one: no word. */
void	skipmark(void);

#endif

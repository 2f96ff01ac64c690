#ifndef CONSOLE_INTERNAL_H
#define CONSOLE_INTERNAL_H

#include <cstddef>

#include "bytes/bytes.h"

/*
 * What the console's own files share, and nothing else uses: the output
 * buffer (output.cpp), the input (input.cpp), the scan for the end of a
 * word (scan.cpp), the hand-off of a prompt to the line editor
 * (handoff.cpp), and the record of the first failure (console.cpp).
 */

/*
 * Output: starts writing to fd, or to sink when it is not null, and the
 * lines for standard error to errsink when it is not null.
 */
void	outopen(int fd, void (*sink)(const char *, size_t),
	    void (*errsink)(const char *, size_t));
/* Writes out all that is held. */
void	flush(void);
/* Whether a write has failed, after which nothing more is written. */
int	outfailed(void);
/* What is held back for output, n bytes at the result. */
const char	*outheld(size_t &n);
/*
 * Writes out the first n bytes held and drops the rest, which the caller
 * has taken over; returns 0, or -1 if the output failed.
 */
int	outsend(size_t n);

/* Input: starts reading fd, or the len bytes at data when fd is -1. */
void	inopen(int fd, const char *data, size_t len);
/* Nothing more is read: the input counts as ended. */
void	inend(void);
/* Gives a terminal back the modes it had, if the editor took it. */
void	inclose(void);

/*
 * Where the word at in[i] ends: at the first white space at or after i,
 * or at len.
 */
size_t	wordend(const char *in, size_t i, size_t len);


/*
 * Shows the unfinished last line of what is held back for output as the
 * prompt of one line read through the editor, after writing out the rest;
 * sets line to the line read, with its line break, and len to its length.
 * which is the history it goes to (edit.h).  Returns 1, or 0 at the end
 * of the input or when reading or writing failed.
 */
int	editline(const char *&line, size_t &len, int which);

/* Keeps the first failure to read or write; the input ends with it. */
void	fail(const char *what, int err);
/*
 * Waits until fd can be read (out 0) or written (out 1); returns 0, or -1
 * where there is nothing to wait with.
 */
int	waitfor(int fd, int out);

#endif

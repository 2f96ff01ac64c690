#ifndef EDIT_H
#define EDIT_H

#include "console.h"

/*
 * Line editing at a terminal, with a history of the answers given in this
 * run.  Used only by the console, and only when standard input and
 * standard output are both terminals that can be driven.
 */

/* Starts editing and returns 1, or returns 0 if lines are read plainly. */
int	edopen(void);
/*
 * The histories, one for each kind of answer (console.h), so that Up
 * recalls answers of the kind asked for: bases at a base prompt, numerals
 * at the number prompt.
 */
enum { HISTORIES = ANSKINDS };

/*
 * Shows prompt and reads one edited line, which *line then points to,
 * with its line break; valid until the next call.  The line is recalled
 * from, and kept in, the history which.  Returns its length, 0 at the end
 * of the input, or -1 with errno set if reading failed.
 */
long	edline(const char *prompt, const char **line, int which);
/* Gives the terminal back the modes it had before editing began. */
void	edclose(void);

#endif

#ifndef DIALOGUE_H
#define DIALOGUE_H

/*
 * Runs the whole dialogue over the console (see console.h) and returns the
 * program's exit status.  It returns when an input base below 2 is given
 * or when the input ends.
 */
int	dialogue(void);

#endif

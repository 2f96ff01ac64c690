#include "edit.h"

/* Built without a line editor: lines are always read plainly. */

int
edopen(void)
{
	return 0;
}

long
edline(const char *, const char **, int)
{
	return 0;
}

void
edclose(void)
{
}

#include <cerrno>
#include <cstring>

#include "edit.h"
#include "internal.h"

/*
 * The hand-off of a prompt to the line editor.  At a terminal the editor
 * reads each line, and it must show the prompt itself, to draw it again
 * with the line.  What is held back for output is written out up to its
 * last line break; the unfinished line after it is the prompt.  When
 * nothing was written since the last line, as after an empty one, the
 * same prompt is shown again.
 *
 * An unfinished line of PROMPTROOM bytes or more, which the program never
 * writes, is written out whole and the editor shows none.
 */
int
editline(const char *&line, size_t &len, int which)
{
	static char prompt[PROMPTROOM];
	size_t held, keep;
	const char *out = outheld(held);
	long n;

	if (held > 0) {
		keep = held;
		while (keep > 0 && out[keep - 1] != '\n')
			keep--;
		if (held - keep >= sizeof prompt)
			keep = held;
		std::memcpy(prompt, out + keep, held - keep);
		prompt[held - keep] = '\0';
		if (outsend(keep) < 0)
			return 0;
	}
	n = edline(prompt, &line, which);
	if (n <= 0) {
		if (n < 0)
			fail("read standard input", errno);
		return 0;
	}
	len = (size_t)n;
	return 1;
}

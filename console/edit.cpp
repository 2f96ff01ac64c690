#include "edit.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <histedit.h>
#include <termios.h>
#include <unistd.h>

static EditLine *el;
static History *hist;
static const char *shown = "";	/* the prompt of the line being read */
static struct termios before;	/* the terminal's modes when editing began */

/* The signals that end the program, and the one that suspends it. */
static const int endsigs[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

static char *
prompt(EditLine *)
{
	return (char *)shown;
}

static void
handle(int sig, void (*handler)(int))
{
	struct sigaction sa;

	std::memset(&sa, 0, sizeof sa);
	sa.sa_handler = handler;
	sigemptyset(&sa.sa_mask);
	sa.sa_flags = SA_RESTART;
	sigaction(sig, &sa, nullptr);
}

/*
 * A signal that ends the program may come while the editor holds the
 * terminal in its own modes: give the terminal back its modes, then end
 * of the signal as the program would without an editor.
 */
static void
die(int sig)
{
	tcsetattr(STDIN_FILENO, TCSADRAIN, &before);
	signal(sig, SIG_DFL);
	raise(sig);
}

/*
 * Ctrl-Z: the shell gets the terminal in its modes while the program is
 * stopped, and the editor gets its own back when the program goes on.
 */
static void
suspend(int sig)
{
	struct termios editing;
	sigset_t set;
	int saved = errno;

	tcgetattr(STDIN_FILENO, &editing);
	tcsetattr(STDIN_FILENO, TCSADRAIN, &before);
	signal(sig, SIG_DFL);
	sigemptyset(&set);
	sigaddset(&set, sig);
	sigprocmask(SIG_UNBLOCK, &set, nullptr);
	raise(sig);
	/* Stopped here until continued. */
	handle(sig, suspend);
	tcsetattr(STDIN_FILENO, TCSADRAIN, &editing);
	errno = saved;
}

/*
 * Editing needs both ends at a terminal that can be driven: with TERM
 * unset or "dumb" there are no cursor controls to redraw a line with.
 */
int
edopen(void)
{
	const char *term = getenv("TERM");
	HistEvent ev;

	if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) ||
	    term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0 ||
	    tcgetattr(STDIN_FILENO, &before) != 0)
		return 0;
	/* Characters beyond ASCII are edited as the terminal shows them. */
	setlocale(LC_CTYPE, "");
	el = el_init("radix68", stdin, stdout, stderr);
	hist = history_init();
	if (el == nullptr || hist == nullptr)
		return 0;
	history(hist, &ev, H_SETSIZE, 1000);
	el_set(el, EL_HIST, history, hist);
	el_set(el, EL_EDITOR, "emacs");
	el_set(el, EL_PROMPT, prompt);
	/* The handlers below restore the terminal; libedit's own would
	 * pass the signal on to the whole process group. */
	el_set(el, EL_SIGNAL, 0);
	for (int sig : endsigs)
		handle(sig, die);
	handle(SIGTSTP, suspend);
	/*
	 * The terminal stays in the editor's modes from here to the end.
	 * libedit would switch to them for each line only after showing
	 * its prompt, and a key struck in between, Ctrl-D say, would go to
	 * the terminal's own line editing and be lost; edline() takes them
	 * back as soon as each line is read.
	 */
	el_set(el, EL_PREP_TERM, 1);
	return 1;
}

long
edline(const char *text, const char **line)
{
	HistEvent ev;
	int n;

	shown = text;
	/* The window may have changed size since the last line. */
	el_resize(el);
	*line = el_gets(el, &n);
	/* el_gets() leaves the terminal in the modes it had before editing. */
	el_set(el, EL_PREP_TERM, 1);
	if (*line == nullptr || n <= 0)
		return n < 0 ? -1 : 0;
	/* Lines of nothing but white space are not worth recalling. */
	if ((*line)[std::strspn(*line, " \t\n\v\f\r")] != '\0')
		history(hist, &ev, H_ENTER, *line);
	return n;
}

void
edclose(void)
{
	tcsetattr(STDIN_FILENO, TCSADRAIN, &before);
}

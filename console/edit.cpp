#include "edit.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <histedit.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

static EditLine *el;
static History *hist[HISTORIES];
static const char *shown = "";	/* the prompt of the line being read */
static struct termios before;	/* the terminal's modes when editing began */
static struct termios modes;	/* the editor's own modes */
static const char *up, *down;	/* the terminal's cursor up and clear below */

/*
 * The program is continued after a stop, or the window changes size: the
 * handlers only note it, and the line is drawn again while the editor
 * waits for a key.  Both signals are blocked but for that wait, so that
 * neither can come between a look at these flags and the wait.
 */
static volatile sig_atomic_t continued, resized;
static sigset_t waiting;	/* the signal mask during the wait */

/* The signals that end the program. */
static const int endsigs[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

/*
 * Control keys that the editor would swallow without a trace, as keys it
 * ignores or has nothing bound to.  They go into the line instead, where
 * they can be seen (as ^G and the like) and are read as they would be from
 * a pipe: Tab as white space between two answers, the others as bytes that
 * no numeral may hold.
 */
static const char *const inserted[] = { "^I", "^G", "^O", "^]", "^^", "^_" };

static char *
prompt(EditLine *)
{
	return (char *)shown;
}

static void
handle(int sig, void (*handler)(int))
{
	struct sigaction sa = {};

	sa.sa_handler = handler;
	sigemptyset(&sa.sa_mask);
	sa.sa_flags = SA_RESTART;
	sigaction(sig, &sa, nullptr);
}

/*
 * Whether a signal is ignored, as it was when the program was started:
 * by nohup, say, or by a shell for a program in a script's background.
 * Such a signal stays ignored, as the one who started the program meant.
 */
static int
ignored(int sig)
{
	struct sigaction sa;

	return sigaction(sig, nullptr, &sa) == 0 && sa.sa_handler == SIG_IGN;
}

/*
 * The handlers below run between any two steps of the program, so they
 * must stay async-signal-safe.  Between them, directly or through
 * handle(), they call only tcgetattr, tcsetattr, signal, sigaction,
 * sigemptyset, sigaddset, sigprocmask and raise; the one that returns
 * after a call, suspend(), gives errno back the value it found; and the
 * others set nothing but flags of type sig_atomic_t.
 */

/*
 * A signal that ends the program may come while the editor holds the
 * terminal in its own modes: the terminal gets its modes back, and then
 * the program ends by the signal, as it would without an editor.
 */
static void
die(int sig)
{
	/* At once: waiting for output to drain could wait for ever while
	 * it is stopped with Ctrl-S. */
	tcsetattr(STDIN_FILENO, TCSANOW, &before);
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
	tcsetattr(STDIN_FILENO, TCSANOW, &before);
	signal(sig, SIG_DFL);
	sigemptyset(&set);
	sigaddset(&set, sig);
	sigprocmask(SIG_UNBLOCK, &set, nullptr);
	raise(sig);
	/* Stopped here until continued. */
	handle(sig, suspend);
	tcsetattr(STDIN_FILENO, TCSANOW, &editing);
	errno = saved;
}

static void
oncont(int)
{
	continued = 1;
}

static void
onwinch(int)
{
	resized = 1;
}

/* The columns that the editor gives a character of the line. */
static int
width(wchar_t c)
{
	int w;

	if (c == L'\t')
		return 1;		/* at least; it runs to a tab stop */
	if ((unsigned long)c < 0x20 || c == 0x7F)
		return 2;		/* ^X */
	w = wcwidth(c);
	if (w >= 0)
		return w;
	return (unsigned long)c > 0xFFFF ? 8 : 7;	/* \U+XXXX */
}

/*
 * How many rows the cursor is below the start of the prompt: the prompt
 * and the line up to the cursor wrapped at the window's width, as a
 * terminal that rewraps its lines on a resize has them.
 */
static int
rowsabove(void)
{
	const LineInfoW *li = el_wline(el);
	int cols = 0;
	long col = (long)std::strlen(shown);

	if (el_get(el, EL_GETTC, "co", &cols) != 0 || cols <= 0)
		return 0;
	for (const wchar_t *c = li->buffer; c < li->cursor; c++)
		col += *c == L'\t' ? 8 - col % 8 : width(*c);
	return (int)(col / cols);
}

static void
put(const char *s)
{
	size_t n = std::strlen(s);

	while (n > 0) {
		ssize_t k = write(STDOUT_FILENO, s, n);
		if (k <= 0 && errno != EINTR)
			return;
		if (k > 0) {
			s += k;
			n -= (size_t)k;
		}
	}
}

/*
 * Draws the prompt and the line again after a stop or a resize, with the
 * cursor where it was.  After a stop the shell has moved to a line of its
 * own, so the line is drawn afresh from the start of the cursor's row;
 * after a resize the rows the line took are cleared first, so that one
 * prompt stands on the screen.
 */
static void
redraw(void)
{
	int cont = continued, winch = resized, rows = 0;

	continued = resized = 0;
	if (cont)
		tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
	if (winch) {
		el_resize(el);
		if (!cont)
			rows = rowsabove();
	}
	if (cont || winch) {
		put("\r");
		while (rows-- > 0)
			put(up);
		put(down);
		el_set(el, EL_REFRESH);
	}
}

/*
 * Reads one character for the editor: waits for a byte with the stop and
 * resize signals let through, and puts the bytes of a multibyte character
 * together.  A byte that cannot start or go on a character is dropped, as
 * the editor's own reader does.  Returns 1, 0 at the end of the input, or
 * -1 with errno set.
 */
static int
getkey(EditLine *, wchar_t *wc)
{
	static mbstate_t state;
	fd_set fds;
	char c;

	for (;;) {
		FD_ZERO(&fds);
		FD_SET(STDIN_FILENO, &fds);
		if (pselect(STDIN_FILENO + 1, &fds, nullptr, nullptr, nullptr,
		    &waiting) < 0) {
			if (errno != EINTR)
				return -1;
			redraw();
			continue;
		}
		ssize_t n = read(STDIN_FILENO, &c, 1);
		if (n == 0)
			return 0;
		if (n < 0) {
			if (errno == EINTR || errno == EAGAIN ||
			    errno == EWOULDBLOCK)
				continue;
			return -1;
		}
		int midway = !mbsinit(&state);
		size_t k = std::mbrtowc(wc, &c, 1, &state);
		if (k == (size_t)-1) {
			/* The byte may still start a character of its own. */
			std::memset(&state, 0, sizeof state);
			if (midway)
				k = std::mbrtowc(wc, &c, 1, &state);
		}
		if (k == (size_t)-1)
			std::memset(&state, 0, sizeof state);
		else if (k != (size_t)-2)
			return 1;
	}
}

/*
 * Editing needs both ends at a terminal that can be driven: with TERM
 * unset or "dumb" there are no cursor controls to redraw a line with.
 */
int
edopen(void)
{
	const char *term = getenv("TERM");
	sigset_t blocked;
	HistEvent ev;

	if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) ||
	    term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0 ||
	    tcgetattr(STDIN_FILENO, &before) != 0)
		return 0;
	/* Characters beyond ASCII are edited as the terminal shows them. */
	setlocale(LC_CTYPE, "");
	el = el_init("radix68", stdin, stdout, stderr);
	if (el == nullptr)
		return 0;
	for (History *&h : hist) {
		if ((h = history_init()) == nullptr)
			return 0;
		/* Far more answers than a person gives in one run. */
		history(h, &ev, H_SETSIZE, 1000);
	}
	el_set(el, EL_EDITOR, "emacs");
	el_set(el, EL_PROMPT, prompt);
	el_set(el, EL_GETCFN, getkey);
	for (const char *key : inserted)
		el_set(el, EL_BIND, key, "ed-insert", nullptr);
	if (el_get(el, EL_GETTC, "up", &up) != 0 || up == nullptr)
		up = "\033[A";
	if (el_get(el, EL_GETTC, "cd", &down) != 0 || down == nullptr)
		down = "\033[J";
	/* The handlers here restore the terminal; libedit's own would
	 * pass the signal on to the whole process group. */
	el_set(el, EL_SIGNAL, 0);
	for (int sig : endsigs)
		if (!ignored(sig))
			handle(sig, die);
	if (!ignored(SIGTSTP))
		handle(SIGTSTP, suspend);
	handle(SIGCONT, oncont);
	handle(SIGWINCH, onwinch);
	sigemptyset(&blocked);
	sigaddset(&blocked, SIGCONT);
	sigaddset(&blocked, SIGWINCH);
	sigprocmask(SIG_BLOCK, &blocked, &waiting);
	sigdelset(&waiting, SIGCONT);
	sigdelset(&waiting, SIGWINCH);
	/*
	 * The terminal stays in the editor's modes from here to the end.
	 * libedit would switch to them for each line only after showing
	 * its prompt, and a key struck in between, Ctrl-D say, would go to
	 * the terminal's own line editing and be lost; edline() takes them
	 * back as soon as each line is read.
	 */
	el_set(el, EL_PREP_TERM, 1);
	tcgetattr(STDIN_FILENO, &modes);
	return 1;
}

long
edline(const char *text, const char **line, int which)
{
	HistEvent ev;
	int n;

	shown = text;
	el_set(el, EL_HIST, history, hist[which]);
	/* The end of the input, as against a failure, leaves errno 0. */
	errno = 0;
	*line = el_gets(el, &n);
	int err = errno;
	/* el_gets() leaves the terminal in the modes it had before editing. */
	el_set(el, EL_PREP_TERM, 1);
	if (*line == nullptr || n <= 0) {
		errno = err;
		return n < 0 && err != 0 ? -1 : 0;
	}
	/* Lines of nothing but white space are not worth recalling. */
	if ((*line)[std::strspn(*line, " \t\n\v\f\r")] != '\0')
		history(hist[which], &ev, H_ENTER, *line);
	return n;
}

void
edclose(void)
{
	tcsetattr(STDIN_FILENO, TCSADRAIN, &before);
}

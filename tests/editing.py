#!/usr/bin/env python3
"""Line editing at a terminal.  The program runs in a pseudo-terminal of
its own, as the controlling terminal of a new session, with a window size
and TERM=xterm; the test types keys as a person would, after each prompt,
and checks what the program writes, how it ends and the terminal's modes
(tcgetattr) after it.  Usage: editing.py PROGRAM EDITOR, where EDITOR is
what the program was built with, or "none" and why."""

import fcntl
import os
import resource
import signal
import struct
import subprocess
import sys
import termios
import time

import target
from target import IN, OUT, WAIT

UP, DOWN, LEFT = b"\x1b[A", b"\x1b[B", b"\x1b[D"
BACKSPACE, CTRL_C, CTRL_D, CTRL_U, CTRL_W = b"\x7f", b"\x03", b"\x04", b"\x15", b"\x17"
CTRL_BACKSLASH = b"\x1c"
NUM = target.number(10)
FF = b"Base 16 equals: FF.80000000"
ONE = b"Base 16 equals: 1.00000000"
# Where the line is drawn again: from the start of its row, cleared to the
# end of the screen (xterm's cursor up and clear below).
REDRAW, UPROW = b"\r\x1b[J", b"\x1b[A"


class Session:
    def __init__(self, prog, term="xterm", cols=80, session=True,
                 ignored=()):
        self.master, self.slave = target.openpty(24 if cols else 0, cols)
        self.before = termios.tcgetattr(self.slave)
        env = dict(os.environ)
        env.pop("TERM", None)
        if term is not None:
            env["TERM"] = term
        if session:
            # The terminal's keys send their signals to the program, which
            # leaves no core file when one of them ends it.
            def controlled():
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                fcntl.ioctl(0, termios.TIOCSCTTY, 0)
                # Signals ignored by whoever starts the program, as
                # nohup does.
                for sig in ignored:
                    signal.signal(sig, signal.SIG_IGN)
            how = dict(start_new_session=True, preexec_fn=controlled)
        else:
            # A process group of its own within this session, which a
            # stop signal can stop.
            how = dict(process_group=0)
        self.proc = subprocess.Popen(
            [prog], stdin=self.slave, stdout=self.slave, stderr=self.slave,
            env=env, **how)
        self.seen = b""
        self.all = bytearray()

    def wait(self, text):
        """Waits for text to be written, and forgets what came before it."""
        self.seen = target.waitfor(self.master, self.seen, text, self.all)

    def type(self, *keys):
        for k in keys:
            os.write(self.master, k)
            time.sleep(0.05)

    def end(self, status):
        """The program must end with status (a negative number for a
        signal) and leave the terminal in the modes it had before."""
        try:
            got = self.proc.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise AssertionError("did not end")
        finally:
            after = termios.tcgetattr(self.slave)
            os.close(self.slave)
            os.close(self.master)
        if got != status:
            raise AssertionError(f"exit status {got}, not {status}")
        if after != self.before:
            raise AssertionError("the terminal's modes were changed")

    def bases(self):
        self.wait(IN)
        self.type(b"10\r")
        self.type(b"16\r")
        self.wait(NUM)


def recall(s):
    s.bases()
    s.type(b"255.5\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(b"1.5\r")
    s.wait(b"1.80000000")
    s.wait(NUM)
    # Empty lines are not kept: Up after one still finds 1.5, and Up Up
    # finds 255.5.
    s.type(b"\r")
    s.type(UP, UP, b"\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(UP, UP, UP, DOWN, b"\r")
    s.wait(b"1.80000000")
    s.wait(NUM)
    s.type(CTRL_D)
    s.end(0)


def histories(s):
    """The bases and the numerals have a history each: Up at a base
    prompt recalls bases, not the 0 that left the numbers."""
    s.bases()
    s.type(b"255.5\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(b"0\r")
    s.wait(IN)
    # 16 was the last base given, 10 the one before; then 10 is the
    # last and 16 the one before.
    s.type(UP, UP, b"\r")
    s.wait(OUT)
    s.type(UP, UP, b"\r")
    s.wait(NUM)
    s.type(UP, UP, b"\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(CTRL_D)
    s.end(0)


def edit(s):
    s.bases()
    s.type(b"25.5", LEFT, LEFT, b"5\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(b"2555", BACKSPACE, b".5\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(b"999", CTRL_U, b"255.5\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(b"255.5 999", CTRL_W, b"\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(b"0\r", b"0\r")
    s.end(0)


def typed_ahead(s):
    s.wait(IN)
    s.type(b"10 16 255.5 1.5\r")
    s.wait(FF)
    s.wait(b"1.80000000")
    s.wait(NUM)
    # A block of lines pasted at once.
    os.write(s.master, b"255.5\r0\r10 16 1\r\r0 0\r")
    s.wait(FF)
    s.wait(IN)
    s.wait(NUM)
    s.wait(IN)
    s.end(0)


def stopped(s):
    """Stopped and continued with the cursor inside the line: the prompt
    and the line are drawn again, and Enter converts what they show."""
    s.bases()
    s.type(b"45", LEFT)
    s.proc.send_signal(signal.SIGSTOP)
    waitstop(s)
    s.proc.send_signal(signal.SIGCONT)
    s.wait(REDRAW + NUM + b"45")
    s.type(b"7\r")
    s.wait(b"Base 16 equals: 1DB.00000000")
    s.wait(NUM)
    s.type(CTRL_D)
    s.end(0)


def resize(cols, typed, redraw, converts):
    """The window is made cols wide while typed is on the line: the line
    is drawn again as redraw has it, and Enter converts it."""
    def run(s):
        s.bases()
        s.type(typed)
        fcntl.ioctl(s.master, termios.TIOCSWINSZ,
                    struct.pack("HHHH", 24, cols, 0, 0))
        s.wait(redraw)
        s.type(b"\r")
        s.wait(converts)
        s.wait(NUM)
        s.type(CTRL_D)
        s.end(0)
    return run


def separators(s):
    """Tab separates two answers, as white space does in a pipe; the
    control keys the editor has no use for go into the line, to be named
    like any other byte that is no digit; and 1 is converted."""
    s.bases()
    s.type(b"7\t8\r")
    s.wait(b"Base 16 equals: 7.00000000")
    s.wait(NUM + b"8\r\nBase 16 equals: 8.00000000")
    s.wait(NUM)
    s.type(b"7\x07\r")
    s.wait(b"'digit' \\x07 too big for base 10")
    s.wait(NUM)
    s.type(b"\x1d5\r")
    s.wait(b"'digit' \\x1D too big for base 10")
    s.wait(NUM)
    s.type(b"1\r")
    s.wait(ONE)
    s.wait(NUM)
    s.type(CTRL_D)
    s.end(0)


def shown_ahead(block):
    """Answers typed before their prompts are written after them."""
    def run(s):
        s.wait(IN)
        s.type(block)
        s.wait(OUT + b"16\r\nLast Input digit is 9")
        s.wait(NUM + b"255.5\r\n" + FF)
        s.wait(NUM + b"1\r\n" + ONE)
        s.wait(NUM + b"ff\r\n'digit' f too big")
        s.wait(NUM + b"0\r\n" + IN + b"0\r\n")
        s.end(0)
    return run


def ended_by(sig, key=None, ends=True):
    """The signal, sent or from its key while a line is typed, ends the
    program; or, where it was ignored when the program was started, it
    stays ignored and the line goes on as typed."""
    def run(s):
        s.bases()
        s.type(b"12")
        if key:
            s.type(key)
        else:
            s.proc.send_signal(sig)
        if ends:
            s.end(-sig)
            return
        s.type(b"\r")
        s.wait(b"Base 16 equals: C.00000000")
        s.wait(NUM)
        s.type(CTRL_D)
        s.end(0)
    return run


def survives(sig, key=None):
    return ended_by(sig, key, ends=False)


def waitstop(s):
    deadline = time.monotonic() + WAIT
    while True:
        pid, status = os.waitpid(s.proc.pid, os.WUNTRACED | os.WNOHANG)
        if pid and os.WIFSTOPPED(status):
            return
        if time.monotonic() > deadline:
            raise AssertionError("did not stop")
        time.sleep(0.05)


def suspended(s):
    s.bases()
    s.type(b"25")
    s.proc.send_signal(signal.SIGTSTP)
    waitstop(s)
    if termios.tcgetattr(s.slave) != s.before:
        raise AssertionError("stopped with the editor's modes")
    s.proc.send_signal(signal.SIGCONT)
    s.type(b"5.5\r")
    s.wait(FF)
    s.wait(NUM)
    s.type(CTRL_D)
    s.end(0)


def plain(s):
    """Without a terminal that can be driven, lines are read plainly, as
    the terminal itself edits them, and nothing but text is written."""
    s.bases()
    s.type(b"255.5\r", b"0\r", b"0\r")
    s.wait(FF)
    s.end(0)
    if b"\x1b" in s.all:
        raise AssertionError("escape sequences written")


def no_window_size(s):
    s.bases()
    s.type(b"1.5", LEFT, LEFT, BACKSPACE, b"\r")
    s.wait(b"Base 16 equals: .80000000")
    s.wait(NUM)
    s.type(CTRL_D)
    s.end(0)


CASES = [
    ("Up and Down recall answers", recall, {}),
    ("Left, Backspace, Ctrl-U and Ctrl-W edit an answer", edit, {}),
    ("several answers on a line, and a pasted block", typed_ahead, {}),
    ("Ctrl-C", ended_by(signal.SIGINT, CTRL_C), {}),
    ("Ctrl-\\", ended_by(signal.SIGQUIT, CTRL_BACKSLASH), {}),
    ("SIGTERM", ended_by(signal.SIGTERM), {}),
    ("SIGHUP", ended_by(signal.SIGHUP), {}),
    ("Ctrl-C ignored by whoever started the program",
     survives(signal.SIGINT, CTRL_C), {"ignored": [signal.SIGINT]}),
    ("SIGTERM and SIGHUP ignored, as under nohup",
     survives(signal.SIGTERM), {"ignored": [signal.SIGTERM, signal.SIGHUP]}),
    ("SIGHUP ignored, as under nohup", survives(signal.SIGHUP),
     {"ignored": [signal.SIGTERM, signal.SIGHUP]}),
    ("a history for the bases and one for the numerals", histories, {}),
    ("stopped, then going on", suspended, {"session": False}),
    ("SIGSTOP and SIGCONT redraw the line", stopped, {}),
    ("a resize redraws the line", resize(60, b"45", REDRAW + NUM + b"45",
                                         b"Base 16 equals: 2D.00000000"), {}),
    ("a resize redraws a line over two rows",
     resize(32, b"1234567890", b"\r" + UPROW + b"\x1b[J" + NUM + b"1234",
            b"Base 16 equals: 499602D2.00000000"), {}),
    ("Tab and other control keys, and 1", separators, {}),
    ("answers typed ahead on one line",
     shown_ahead(b"10 16 255.5 1 ff 0 0\r"), {}),
    ("answers pasted as lines", shown_ahead(b"10\r16\r255.5\r1\rff\r0\r0\r"),
     {}),
    ("answers typed ahead without the editor",
     shown_ahead(b"10 16 255.5 1 ff 0 0\r"), {"term": "dumb"}),
    ("answers pasted as lines without the editor",
     shown_ahead(b"10\r16\r255.5\r1\rff\r0\r0\r"), {"term": "dumb"}),
    ("TERM unset", plain, {"term": None}),
    ("TERM=dumb", plain, {"term": "dumb"}),
    ("a window of no size", no_window_size, {"cols": 0}),
]


def main():
    prog = sys.argv[1]
    if sys.argv[2].startswith("none"):
        why = sys.argv[2][len("none"):].lstrip(": ") or \
            "the program was built without a line editor"
        print(f"skipped: {why}")
        sys.exit(77)

    def check(row):
        name, case, opts = row
        s = Session(prog, **opts)
        try:
            case(s)  # raises what goes wrong
        finally:
            if s.proc.poll() is None:
                s.proc.kill()
                s.proc.wait()
        return []

    target.report(CASES, check)


if __name__ == "__main__":
    main()

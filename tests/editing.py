#!/usr/bin/env python3
"""Line editing at a terminal.  The program runs in a pseudo-terminal of
its own, as the controlling terminal of a new session, with a window size
and TERM=xterm; the test types keys as a person would, after each prompt,
and checks what the program writes, how it ends and the terminal's modes
(tcgetattr) after it.  Usage: editing.py PROGRAM EDITOR, where EDITOR is
what the program was built with, or "none" and why."""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time

import target

WAIT = 5.0
UP, DOWN, LEFT = b"\x1b[A", b"\x1b[B", b"\x1b[D"
BACKSPACE, CTRL_C, CTRL_D, CTRL_U, CTRL_W = b"\x7f", b"\x03", b"\x04", b"\x15", b"\x17"
IN = b"Enter Input Base (In decimal):"
NUM = b"Enter Base 10 Input Number: "
FF = b"Base 16 equals: FF.80000000"
ONE = b"Base 16 equals: 1.00000000"


class Session:
    def __init__(self, prog, term="xterm", cols=80, session=True):
        self.master, self.slave = pty.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", 24 if cols else 0, cols, 0, 0))
        self.before = termios.tcgetattr(self.slave)
        env = dict(os.environ)
        env.pop("TERM", None)
        if term is not None:
            env["TERM"] = term
        if session:
            # The terminal's keys send their signals to the program.
            how = dict(start_new_session=True, preexec_fn=lambda:
                       fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        else:
            # A process group of its own within this session, which a
            # stop signal can stop.
            how = dict(process_group=0)
        self.proc = subprocess.Popen(
            [prog], stdin=self.slave, stdout=self.slave, stderr=self.slave,
            env=env, **how)
        self.seen = b""
        self.all = b""

    def wait(self, text):
        """Waits for text to be written, and forgets what came before it."""
        deadline = time.monotonic() + WAIT
        while text not in self.seen:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                raise AssertionError(f"{text!r} did not arrive; last output "
                                     f"{self.seen[-120:]!r}")
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError(f"output ended before {text!r}")
            self.seen += chunk
            self.all += chunk
        self.seen = self.seen[self.seen.index(text) + len(text):]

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


def ended_by(sig, key=None):
    def run(s):
        s.bases()
        s.type(b"12")
        if key:
            s.type(key)
        else:
            s.proc.send_signal(sig)
        s.end(-sig)
    return run


def suspended(s):
    s.bases()
    s.type(b"25")
    s.proc.send_signal(signal.SIGTSTP)
    deadline = time.monotonic() + WAIT
    while True:
        pid, status = os.waitpid(s.proc.pid, os.WUNTRACED | os.WNOHANG)
        if pid and os.WIFSTOPPED(status):
            break
        if time.monotonic() > deadline:
            raise AssertionError("did not stop")
        time.sleep(0.05)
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
    ("SIGTERM", ended_by(signal.SIGTERM), {}),
    ("SIGHUP", ended_by(signal.SIGHUP), {}),
    ("stopped, then going on", suspended, {"session": False}),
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

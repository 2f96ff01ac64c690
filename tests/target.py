"""What the test scripts need to know of the system the program is built
for, which CTest tells them in TARGET_SYSTEM (CMake's system name)."""

import os

WINDOWS = os.environ.get("TARGET_SYSTEM") == "Windows"


def text(out):
    """The program's output with its line ends as line feeds.  Windows
    writes every line break as CR LF, and nothing else as CR."""
    if not WINDOWS:
        return out
    if out.count(b"\n") != out.count(b"\r\n") or \
            out.count(b"\r") != out.count(b"\r\n"):
        raise AssertionError("line ends other than CR LF")
    return out.replace(b"\r\n", b"\n")

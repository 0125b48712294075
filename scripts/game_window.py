# What the scripts that play the game in a real window share (imported by the
# Python the shell scripts run): a command's output, the game's window found
# by its title, and that window's size.
import subprocess
import sys
import time


def sh(*a):
    return subprocess.run(a, capture_output=True, text=True).stdout.strip()


def find_window(title="Dress Up"):
    """The window's id, waited for up to 20 s; ends the script when it never opens."""
    for _ in range(400):
        out = sh("xdotool", "search", "--name", title)
        if out:
            return out.split()[0]
        time.sleep(0.05)
    sys.exit("the game's window did not open")


def size(wid):
    """(width, height) of the window; (400, 700) when xwininfo cannot tell."""
    g = {}
    for line in sh("xwininfo", "-id", wid).splitlines():
        k, _, v = line.strip().partition(":")
        if k in ("Width", "Height"):
            g[k] = int(v)
    return g.get("Width", 400), g.get("Height", 700)

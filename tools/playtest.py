"""Starting the desktop program for scripted play: data folders, prepared saves, one launch at a time.

Shared by scripts/replay and scripts/monkey (python3, standard library only)."""

import os
import re
import shlex
import shutil
import sqlite3
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SANITIZER_PROGRAM = ROOT / "build-test" / "makeover"
RELEASE_PROGRAM = ROOT / "build" / "makeover"

# What the sanitizers print when they find something; each such line is one report.
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")


def default_program():
    """The sanitizer build when it exists, else the release build."""
    return SANITIZER_PROGRAM if SANITIZER_PROGRAM.exists() else RELEASE_PROGRAM


def environment(extra=None):
    """The program's environment: no screen or sound card needed, leaks checked against tests/lsan.supp."""
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("LSAN_OPTIONS", f"suppressions={ROOT / 'tests' / 'lsan.supp'}:print_suppressions=0")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    # llvmpipe draws on the program's own thread: LeakSanitizer's exit check sometimes crashes on a busy
    # machine among its rasteriser threads, and parallel runs spread over the cores anyway.
    env.setdefault("LP_NUM_THREADS", "0")
    env.update(extra or {})
    return env


def fresh_data_folder(prefix):
    return Path(tempfile.mkdtemp(prefix=prefix))


def load_save(sql_file, data):
    """Loads a prepared save (SQL text) into the data folder's settings.db."""
    with sqlite3.connect(data / "settings.db") as db:
        db.executescript(Path(sql_file).read_text())
    db.close()


def read_store(data):
    """Every key of the data folder's settings.db with its value."""
    db = sqlite3.connect(data / "settings.db")
    try:
        return dict(db.execute("SELECT key, value FROM settings"))
    finally:
        db.close()


def launch_lines(args_file):
    """The extra command line of each launch: one a line of the .args file, one empty launch without it."""
    if not args_file.exists():
        return [[]]
    lines = [shlex.split(line) for line in args_file.read_text().splitlines() if line.strip()]
    return lines or [[]]


def replay_frames(replay_events, tail_seconds=2.0):
    """Enough frames to play every event and see what follows."""
    last = max((event["t"] for event in replay_events), default=0.0)
    return int((last + tail_seconds) * 60) + 1


class Outcome:
    def __init__(self, code, log, hung):
        self.code = code
        self.log = log
        self.hung = hung

    @property
    def reports(self):
        return sum(1 for line in self.log.splitlines() if SANITIZER_REPORT.search(line))


def write_stacks(pid, stacks_file):
    """Every thread's stack of a hung program, when gdb is there to take them."""
    if shutil.which("gdb"):
        with open(stacks_file, "w") as out:
            subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 30"], stdout=out,
                           stderr=subprocess.STDOUT, timeout=60, check=False)


def cpu_seconds(pid):
    """The processor time a running program has used so far."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def play(program, arguments, env, log_file, watch_folder=None, hang_seconds=10.0, stalled_seconds=120.0):
    """Runs the program to its end with its output in log_file. With watch_folder (the run's screenshot
    folder), a run that writes no new picture while it uses hang_seconds of processor time (a loop), or for
    stalled_seconds at all (a deadlock), is taken as hung and killed. Processor time, not the clock, so that
    a machine busy with other work does not make a slow run look hung."""
    with open(log_file, "w") as log:
        child = subprocess.Popen([str(program)] + arguments, stdout=log, stderr=subprocess.STDOUT, env=env)
        hung = False
        if watch_folder is None:
            child.wait()
        else:
            last_change, last_cpu = time.monotonic(), 0.0
            newest = None
            while child.poll() is None:
                time.sleep(0.5)
                pictures = sorted(Path(watch_folder).glob("frame-*.png"))
                if pictures and pictures[-1] != newest:
                    newest = pictures[-1]
                    last_change, last_cpu = time.monotonic(), cpu_seconds(child.pid)
                    # Only the newest picture matters; long runs would fill the disk.
                    for old in pictures[:-1]:
                        old.unlink(missing_ok=True)
                elif (cpu_seconds(child.pid) - last_cpu > hang_seconds or
                      time.monotonic() - last_change > stalled_seconds):
                    hung = True
                    write_stacks(child.pid, Path(log_file).with_suffix(".stacks"))
                    child.kill()
                    child.wait()
    return Outcome(child.returncode, Path(log_file).read_text(errors="replace"), hung)

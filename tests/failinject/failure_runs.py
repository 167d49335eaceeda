#!/usr/bin/env python3
"""Runs the real game under Xvfb and openbox with the allocation-failure
injector preloaded, and classifies every run:

  box        the error box came and the game played on, its screen in step
  absorbed   the failure left no trace and the game played on
  clean      the game ended at once: status 1, a Finnish line on stderr
  unreached  the planned allocation never came
  crash      a signal ended it in the game's code or at its calls into Qt
  freeze     nothing moved, or the process hung
  qt-crash   in the malloc mode, a signal ended it inside Qt or a library
             under it (their use of a null pointer); the backtrace is printed
  qt-freeze  in the malloc mode, the process hung inside libxcb waiting for
             a reply it lost
  out-of-step  a pile, hand card, the marker or a button differed from the rules
  unexpected   any other end (status 0 or another status, no Finnish line)

--short runs a small table for the suite, --sweep every allocation of each
box kind, of a pass and of the timer restart, --random N runs armed at a
random moment of random play, --random-box N runs that fail the rules' own
first allocation of a random box at a random moment of play. --mode picks
how an allocation fails (the injector's TIPSU_FAIL_MODE: new, throw or
malloc); --offscreen runs the game on Qt's offscreen platform, no X server.
Crashes, freezes, screens out of step and unexpected ends fail the run; the
counts are printed.
"""

import argparse
import collections
import concurrent.futures
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

BAD = ("crash", "freeze", "out-of-step", "unexpected")
THEIRS = ("qt-crash", "qt-freeze")
FINNISH_END = "peli suljetaan."
# Frames that say nothing of who used the pointer: the crash handler's, the
# C library's copying and the like.
NEUTRAL_FRAMES = ("libtipsu-failinject", "libc.so", "linux-vdso", "libgcc_s", "libstdc++")
FOREIGN_LIBRARIES = re.compile(r"lib(Qt6|xcb|X11|xkbcommon|fontconfig|freetype|harfbuzz|glib|png|EGL|GL)")


def inline_chain(binary, offset):
    """The source lines of the functions at an offset of a binary, the
    innermost inlined one first."""
    if shutil.which("addr2line") is None:
        return []
    out = subprocess.run(["addr2line", "-i", "-e", binary, offset], capture_output=True, text=True).stdout
    return out.splitlines()


def crash_owner(lines, game):
    """'qt' where the crash's innermost telling frame is Qt's or a library's
    under it: Qt's own code, or Qt's inline container code compiled into the
    game (the innermost source outside the C++ library's headers is in Qt's)
    using a null pointer; 'game' otherwise. Also the backtrace, each of the
    game's frames with its source line."""
    trace = []
    for line in lines:
        if line.startswith("crash "):
            trace = []
        elif "+0x" in line and "[0x" in line:
            trace.append(line)
    name = os.path.basename(game) + "("
    shown = []
    owner = None
    for index, frame in enumerate(trace):
        if any(part in frame for part in NEUTRAL_FRAMES):
            continue
        if name in frame:
            match = re.search(r"\((\+0x[0-9a-f]+)\)", frame)
            # A return address, but for the frame that crashed.
            offset = int(match.group(1)[1:], 16) - (1 if shown else 0) if match else 0
            chain = [line for line in inline_chain(game, "0x%x" % offset) if "/usr/include/c++/" not in line]
            shown.append(frame + "  " + " < ".join(chain[:3]))
            foreign = bool(chain) and "/qt6/" in chain[0]
        else:
            shown.append(frame)
            foreign = bool(FOREIGN_LIBRARIES.search(frame))
        if owner is None:
            owner = "qt" if foreign else "game"
        if len(shown) >= 16:
            break
    return owner or "game", shown


class Offscreen:
    """Qt's offscreen platform: no X server."""

    def __init__(self, work):
        self.work = work
        self.env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            self.env.pop(name, None)
        self.env["QT_QPA_PLATFORM"] = "offscreen"
        self.env["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)

    def close(self):
        pass


class Session:
    """A private X server with a window manager, one per worker."""

    def __init__(self, work):
        self.work = work
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            display += chunk
        os.close(read_fd)
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            self.env.pop(name, None)
        self.env["DISPLAY"] = ":" + display.decode().strip()
        self.env["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["wmctrl", "-m"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.1)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def no_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def run_game(session, args, plan, index):
    """One run; plan: (target, fail_at, seed). Returns (class, detail)."""
    target, fail_at, seed = plan
    report = os.path.join(session.work, "report-%d" % index)
    if os.path.exists(report):
        os.remove(report)
    env = dict(session.env)
    env.update({
        "LD_PRELOAD": args.inject,
        "TIPSU_FAIL_AT": fail_at,
        "TIPSU_FAIL_TARGET": target,
        "TIPSU_FAIL_SEED": str(seed),
        "TIPSU_FAIL_WARMUP": str(random.Random(seed).randint(5, 60) if target == "random"
                                 else random.Random(seed).randint(5, 400) if target == "anybox" else 10),
        "TIPSU_FAIL_REPORT": report,
        "TIPSU_FAIL_MODE": args.mode,
    })
    game = subprocess.Popen([args.game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            preexec_fn=no_core)
    errors = []
    reader = threading.Thread(target=lambda: errors.append(game.stderr.read()))
    reader.start()
    if target == "random":
        # Armed at a random moment of play, as memory would run out.
        time.sleep(random.Random(seed).uniform(1.5, 6))
        if game.poll() is None:
            game.send_signal(signal.SIGUSR1)
    try:
        status = game.wait(args.hang_seconds)
    except subprocess.TimeoutExpired:
        where = ""
        if shutil.which("gdb"):
            trace = subprocess.run(["gdb", "-batch", "-p", str(game.pid), "-ex", "thread apply all bt 30"],
                                   capture_output=True, text=True, errors="replace").stdout
            where = "\n" + "\n".join(line for line in trace.splitlines() if line.startswith(("#", "Thread")))
        game.kill()
        game.wait()
        reader.join()
        report_lines = open(report, errors="replace").read() if os.path.exists(report) else ""
        # The main thread waiting in libxcb for a reply that a failed
        # allocation inside libxcb lost.
        main_thread = where.split("\nThread ")[-1].splitlines()[:8] if where else []
        kind = "qt-freeze" if args.mode == "malloc" and any("xcb_wait_for_reply" in line for line in main_thread) \
            else "freeze"
        return kind, "no end within %d s; report: %s%s" % (args.hang_seconds, report_lines.strip(), where)
    reader.join()
    stderr = (errors[0] if errors else b"").decode("utf-8", "replace")
    lines = open(report, encoding="utf-8", errors="replace").read().splitlines() if os.path.exists(report) else []
    fired = any(line.startswith("fired") for line in lines)
    verdicts = [line[len("verdict "):] for line in lines if line.startswith("verdict ")]
    boxes = [line[len("box "):] for line in lines if line.startswith("box ")]
    if status < 0:
        owner, trace = crash_owner(lines, args.game)
        # Only malloc hands Qt a null pointer; in the other modes a crash
        # in Qt comes of something the game did (an exception unwound
        # through Qt, say), and is the game's.
        kind = "qt-crash" if owner == "qt" and args.mode == "malloc" else "crash"
        return kind, "signal %d; %s\n    %s" % (-status, stderr.strip()[-300:], "\n    ".join(trace[:16]))
    if verdicts:
        verdict = verdicts[0]
        if verdict.startswith("played-on"):
            if not fired:
                return "unreached", ""
            if boxes and boxes[0] not in ("Muisti loppui.", "Odottamaton virhe: peli jatkuu."):
                return "unexpected", "error box text %r" % boxes[0]
            return ("box" if boxes else "absorbed"), (boxes[0] if boxes else "")
        if verdict.startswith("freeze"):
            return "freeze", verdict
        return "out-of-step", verdict
    if status == 1 and FINNISH_END in stderr:
        return "clean", stderr.strip().splitlines()[-1] if stderr.strip() else ""
    return "unexpected", "status %d; %s" % (status, stderr.strip()[-300:])


def plans_for(args):
    plans = []
    seed = args.seed
    def add(target, fail_at):
        nonlocal seed
        seed += 1
        plans.append((target, fail_at, seed))
    if args.short:
        for target in ("message", "yesno", "help", "pass", "timer"):
            for n in (1, 2, 3, 8, 30, 120):
                add(target, str(n))
        # The error box itself failing, after a first failure in the rules.
        for m in (1, 2, 5, 20):
            add("help", "1,%d" % (1 + m))
        for _ in range(4):
            add("anybox", "1")
    if args.sweep:
        for target, last in (("message", args.sweep_max), ("yesno", args.sweep_max), ("help", args.sweep_max),
                             ("pass", args.sweep_max), ("timer", args.sweep_max // 2)):
            for n in range(1, last + 1):
                add(target, str(n))
        for m in range(1, args.sweep_max // 2 + 1):
            add("help", "1,%d" % (1 + m))
    for spec in args.plan:
        target, fail_at = spec.split(":", 1)
        for _ in range(args.repeat):
            add(target, fail_at)
    for _ in range(args.random):
        add("random", str(random.Random(seed).randint(1, 5000)))
    # The first allocation of a box the rules open is their own: a random
    # moment of play, a random box, and the table checked after the error box.
    for _ in range(args.random_box):
        add("anybox", "1")
    return plans


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--inject", required=True)
    parser.add_argument("--short", action="store_true")
    parser.add_argument("--sweep", action="store_true")
    parser.add_argument("--sweep-max", type=int, default=250)
    parser.add_argument("--random", type=int, default=0)
    parser.add_argument("--random-box", type=int, default=0)
    parser.add_argument("--plan", action="append", default=[], help="TARGET:N[,M] runs, each --repeat times")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--workers", type=int, default=min(6, len(os.sched_getaffinity(0))))
    parser.add_argument("--seed", type=int, default=2112)
    parser.add_argument("--hang-seconds", type=int, default=40)
    parser.add_argument("--mode", choices=("new", "throw", "malloc"), default="new")
    parser.add_argument("--offscreen", action="store_true")
    args = parser.parse_args()
    for tool in () if args.offscreen else ("Xvfb", "openbox", "wmctrl"):
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed" % tool)
            return 0

    plans = plans_for(args)
    work = tempfile.mkdtemp(prefix="tipsu-failures-")
    results = [None] * len(plans)
    next_plan = iter(range(len(plans)))
    lock = threading.Lock()
    done = [0]

    def worker(number):
        folder = os.path.join(work, "w%d" % number)
        os.makedirs(folder)
        session = Offscreen(folder) if args.offscreen else Session(folder)
        try:
            while True:
                with lock:
                    index = next(next_plan, None)
                if index is None:
                    return
                results[index] = run_game(session, args, plans[index], index)
                with lock:
                    done[0] += 1
                    if done[0] % 100 == 0:
                        print("%d of %d runs" % (done[0], len(plans)), file=sys.stderr, flush=True)
        finally:
            session.close()

    with concurrent.futures.ThreadPoolExecutor(args.workers) as pool:
        for future in [pool.submit(worker, i) for i in range(args.workers)]:
            future.result()
    shutil.rmtree(work, ignore_errors=True)

    by_target = collections.defaultdict(collections.Counter)
    failures = []
    theirs = []
    for (target, fail_at, seed), (kind, detail) in zip(plans, results):
        group = "error box" if "," in fail_at else target
        by_target[group][kind] += 1
        line = "%s at %s (seed %d): %s %s" % (target, fail_at, seed, kind, detail)
        if kind in BAD:
            failures.append(line)
        elif kind in THEIRS:
            theirs.append(line)
    print("mode %s%s" % (args.mode, ", offscreen" if args.offscreen else ""))
    kinds = ("box", "absorbed", "clean", "unreached") + BAD + THEIRS
    print("%-10s" % "runs" + "".join("%12s" % kind for kind in kinds))
    for group, counts in sorted(by_target.items()):
        print("%-10s" % group + "".join("%12d" % counts[kind] for kind in kinds))
    for line in theirs:
        print("THEIRS:", line)
    for line in failures:
        print("FAIL:", line)
    # The first allocation of the rules' box is the game's own: its failure
    # must show the error box and let the game go on, not end it.
    if args.short and by_target["help"]["box"] == 0:
        print("FAIL: no failure in the rules' own code showed the error box")
        failures.append("no box")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

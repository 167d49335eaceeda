"""Plays a whole game in the real window with the keyboard alone.

Started inside a private D-Bus session and X server: starts openbox, the
game and, with --orca, the Orca screen reader; then plays by xdotool key
events only (no pointer event at all), reading the table over AT-SPI as a
blind player hears it, and answering every box by key.

    keyboard_game.py GAME WORKDIR [--orca]

Without --orca it plays to the winner box and checks on the way where the
focus stands after a pass, when the turn comes back, after the win and
after a stop, and that the keys F1, Ctrl+N and Ctrl+Q reach their commands.
With --orca it plays until the turn has come back to the human three times,
and then reads what Orca said, as speech-dispatcher's output module wrote it
to the file SPOKEN_TEXT.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

TITLE = "Tipsun Tärpit"
KIND = r"(kirsikka|sitruuna|appelsiini|luumu|kello|BAR)"
NAMES = r"(Tipsu|Rontti|Gunhilde)"
WINNER = re.compile(r"(Sinä voitit!|(Tipsu|Rontti|Gunhilde) voitti!)\Z")

WORK = None
PROCS = []


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    log = os.path.join(WORK, "game.log")
    if os.path.exists(log):
        with open(log) as f:
            print("the game's output:", f.read(), sep="\n", file=sys.stderr)
    sys.exit(1)


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail(f"waited {timeout} s for {what}")


def start(argv, log_name):
    log = open(os.path.join(WORK, log_name), "w")
    proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    PROCS.append(proc)
    return proc


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == TITLE:
            return app
    return None


def children(obj):
    """The children that still exist: a box being closed loses them one by one."""
    try:
        found = [child for child in obj]
    except Exception:
        return []
    return [child for child in found if child is not None]


def has_state(obj, state):
    try:
        return obj.getState().contains(state)
    except Exception:
        return False


def name(obj):
    try:
        return obj.name
    except Exception:
        return ""


def role_name(obj):
    try:
        return obj.getRoleName()
    except Exception:
        return ""


class Table:
    """The game as a reader finds it: the main window and any open box."""

    def __init__(self, app):
        self.app = app
        self.frame = next(w for w in children(app) if role_name(w) == "frame")
        self.by_name = {}

    def read(self):
        controls = {}
        for child in children(self.frame):
            try:
                controls[child.name] = child
            except Exception:
                pass
        self.by_name = controls
        return controls

    def named(self, prefix):
        return next((c for n, c in self.read().items() if n.startswith(prefix)), None)

    def name_of(self, prefix):
        control = self.named(prefix)
        return name(control) if control is not None else ""

    def box(self):
        for window in children(self.app):
            if role_name(window) in ("frame", ""):
                continue
            if has_state(window, pyatspi.STATE_SHOWING):
                return window
        return None

    def box_text(self, box):
        texts = []
        for child in children(box):
            try:
                if child.getRoleName() == "label" and child.name:
                    texts.append(child.name)
            except Exception:
                pass
        return " ".join(texts)

    def focused(self):
        for child in children(self.frame):
            if has_state(child, pyatspi.STATE_FOCUSED):
                try:
                    return child.name
                except Exception:
                    return None
        return None

    def piles(self):
        """The three table piles: their top kind or None, by the names."""
        tops = []
        for i in (1, 2, 3):
            name = self.name_of(f"Pino {i}: ")
            match = re.match(rf"Pino {i}: {KIND}, ", name)
            tops.append(match.group(1) if match else None)
        return tops

    def hand(self):
        match = re.match(rf"Oma kortti: {KIND}, ([123])\.", self.name_of("Oma kortti: "))
        return (match.group(1), int(match.group(2))) if match else None

    def humans_turn(self):
        button = self.named("Uusi kortti")
        return (self.name_of("Oma vuoro") == "Oma vuoro" and button is not None
                and has_state(button, pyatspi.STATE_SENSITIVE))


def choose_pile(tops, card):
    empty = [i for i, t in enumerate(tops) if t is None]
    if empty:
        return empty[0]
    for i in range(3):
        others = [tops[j] for j in range(3) if j != i]
        if others[0] == others[1] == card:
            return i
    return 0


class Player:
    def __init__(self, table, seen_boxes, spoken=None):
        self.table = table
        self.boxes = seen_boxes
        self.spoken = spoken
        self.payouts_heard = 0
        self.turns = 0
        self.keypad = False

    def answer_box(self, expect_confirmation=False):
        box = self.table.box()
        if box is None:
            return None
        text = self.table.box_text(box)
        caption = name(box)
        if not text or not caption:
            return None  # still opening, or already closing: look again
        self.boxes.append((caption, text))
        if caption == "Vahvistus" and not expect_confirmation:
            fail(f"a confirmation appeared unasked: {text!r}")
        if self.spoken is not None and PAYOUT.match(text):
            # A listener lets the box be read out before answering it: its
            # description says whose the payout is.
            def told():
                said = heard(self.spoken)
                start = said.rfind(text)
                return start >= 0 and re.search(rf"({NAMES} voittaa|Sinä voitat)\.", said[start:])
            wait_until(told, 15, f"Orca to say whose the payout {text!r} is")
            self.payouts_heard += 1
        return box, caption, text

    def close_box(self, keys=("Return",)):
        """Answers the open box; the next may open at once in its place."""
        answered = self.boxes[-1]

        def closed():
            box = self.table.box()
            return box is None or (name(box), self.table.box_text(box)) != answered

        key(*keys)
        wait_until(closed, 10, f"the box {answered} to close")

    def focus_on(self, name):
        for _ in range(8):
            if self.table.focused() == name:
                return
            key("Tab")
            time.sleep(0.1)
        fail(f"Tab never reached {name!r}; the focus is on {self.table.focused()!r}")

    def play_turn(self):
        """One turn of the human, from its first card to the pass."""
        self.turns += 1
        focus = self.table.focused()
        if focus != "Uusi kortti":
            fail(f"the turn came back with the focus on {focus!r}, not on 'Uusi kortti'")
        refused_draw = False
        while True:
            box = self.answer_box()
            if box is not None:
                _, _, text = box
                self.close_box()
                if WINNER.match(text):
                    return "won"
                if text.startswith(("Olet jo", "Voiton jälkeen")):
                    refused_draw = True
                continue
            if not self.table.humans_turn():
                return "lost" if self.table.name_of("Oma vuoro") == "" else "passed"
            hand = self.table.hand()
            tops = self.table.piles()
            if hand is not None:
                card, ordinal = hand
                self.last_ordinal = ordinal
                pile = choose_pile(tops, card)
                # Both rows of digits: the keypad's needs Num Lock, switched on at the start.
                self.keypad = not self.keypad
                key(f"KP_{pile + 1}" if self.keypad else str(pile + 1))
                wait_until(lambda: self.table.box() is not None or self.table.hand() is None,
                           10, "the card to be laid")
                continue
            if None in tops and self.last_ordinal < 3 and not refused_draw:
                if self.table.focused() != "Uusi kortti":
                    fail(f"before a draw the focus is on {self.table.focused()!r}")
                key("space")
                wait_until(lambda: self.table.box() is not None or self.table.hand() is not None,
                           10, "the draw")
                continue
            self.focus_on("Passaa")
            key("space")
            wait_until(lambda: self.table.box() is not None or not self.table.humans_turn(),
                       10, "the pass")
            if self.table.box() is None:
                focus = self.table.focused()
                if focus != "Pelin kulku":
                    fail(f"after the pass the focus is on {focus!r}, not on the quiet 'Pelin kulku'")
                return "passed"
            refused_draw = False  # the pass was refused: fill the empty pile first

    def wait_for_turn(self):
        """The computers play; their payout, bankruptcy and winner boxes are answered."""
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline:
            box = self.answer_box()
            if box is not None:
                self.close_box()
                if WINNER.match(box[2]):
                    return "won"
                continue
            if self.table.humans_turn() and self.table.hand() is not None:
                return "turn"
            time.sleep(0.05)
        fail("the turn did not come back to the human within two minutes")


def expect_no_box(table, seconds, after):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        box = table.box()
        if box is not None:
            fail(f"{after} a box appeared: {name(box)!r}, {table.box_text(box)!r}")
        time.sleep(0.05)


def command_keys(player, table):
    """F1, Ctrl+N and Ctrl+Q during a game, each answered by key."""
    for keys, caption, wanted, answer in [
        (("F1",), TITLE, "Pelin tavoitteena on saada", ("Return",)),
        (("ctrl+n",), TITLE, "Vahinkojen välttämiseksi", ("Return",)),
        (("ctrl+q",), "Vahvistus", "Oletko varma", ("Escape",)),
    ]:
        key(*keys)
        _, got_caption, text = wait_until(lambda: player.answer_box(caption == "Vahvistus"), 10,
                                          f"the box of {keys[0]}")
        if got_caption != caption or not text.startswith(wanted):
            fail(f"{keys[0]} opened {got_caption!r}: {text!r}")
        player.close_box(answer)
    print("ok: F1, Ctrl+N and Ctrl+Q reach Ohjeet, Uusi peli and Ulos; Escape answers the question No")


def speech(path):
    if not os.path.exists(path):
        return []
    with open(path, errors="replace") as f:
        return [line.rstrip("\n") for line in f]


def heard(path):
    """All that was said, as one text: the output module is handed a long
    text a sentence at a time."""
    return re.sub(r"\s+", " ", " ".join(speech(path)))


PAYOUT = re.compile(r"(Kirsikat|Sitruunat|Appelsiinit|Luumut|Kellot|Jackpot)! ")


def check_orca_speech(path):
    wanted = {
        "an opponent's draw": rf"{NAMES} nostaa (ensimmäisen|toisen|kolmannen) kortin: {KIND}\.",
        "an opponent's placement": rf"{NAMES} laittaa pinoon [123]: {KIND}\.",
        "an opponent's pass": rf"{NAMES} passaa\.",
        "the human's turn coming back": rf"{NAMES} passaa\. Sinun vuorosi\. Pöydällä: ",
        "the human's draw": rf"Nostat ensimmäisen kortin: {KIND}\.",
    }

    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not all(re.search(p, heard(path)) for p in wanted.values()):
        time.sleep(0.2)
    spoken = heard(path)
    for what, pattern in wanted.items():
        said = re.search(pattern, spoken)
        if not said:
            fail(f"Orca never spoke {what}; it said:\n" + "\n".join(speech(path)))
        print(f"ok: Orca spoke {what}: {said.group(0)!r}")



def main():
    global WORK
    game_path, WORK = sys.argv[1], sys.argv[2]
    with_orca = "--orca" in sys.argv[3:]
    orca_log = os.environ.get("SPOKEN_TEXT", os.path.join(WORK, "spoken.txt"))

    start(["openbox", "--sm-disable"], "openbox.log")
    wait_until(lambda: subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0,
               10, "the window manager")
    if with_orca:
        start(["orca", "-u", os.path.join(WORK, "orca-prefs")], "orca.log")
        wait_until(lambda: any("Screen reader on" in s for s in speech(orca_log)), 60, "Orca to start")
    game = start([game_path], "game.log")
    app = wait_until(lambda: application() if game.poll() is None else fail("the game ended"),
                     30, "the game on the accessibility bus")
    wait_until(lambda: any(role_name(w) == "frame" for w in children(app)), 30, "the game's window")
    window = wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tipsun T"],
                                               capture_output=True, text=True).stdout.split(), 30,
                        "the game's X window")[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    key("Num_Lock")
    table = Table(app)
    wait_until(lambda: table.focused() == "Uusi kortti", 10, "the first focus on 'Uusi kortti'")
    boxes = []
    player = Player(table, boxes, orca_log if with_orca else None)
    player.last_ordinal = 1

    if not with_orca:
        command_keys(player, table)

    started = time.monotonic()
    outcome = "turn"
    while outcome == "turn":
        outcome = player.play_turn()
        if outcome == "passed":
            outcome = player.wait_for_turn()
        if with_orca and player.turns >= 3:
            break
        if with_orca and outcome == "won":
            # A short game: the listener goes on into the next one.
            key("ctrl+n")
            wait_until(lambda: table.focused() == "Uusi kortti", 10, "the new game's focus on 'Uusi kortti'")
            outcome = "turn"
    if with_orca:
        check_orca_speech(orca_log)
        print(f"ok: Orca said whose it was for each of the {player.payouts_heard} payout boxes")
    else:
        if outcome != "won":
            fail(f"the game ended as {outcome!r}, not in a winner box")
        winner = next(t for _, t in reversed(boxes) if WINNER.match(t))
        for caption, text in boxes:
            print(f"  box {caption!r}: {text[:70]!r}")
        print(f"ok: a whole game of {player.turns} turns of the human, played by key to {winner!r}"
              f" in {time.monotonic() - started:.0f} s; {len(boxes)} boxes answered by key")
        focus = wait_until(table.focused, 10, "a focus after the win")
        if focus != "Pelin kulku":
            fail(f"after the win the focus is on {focus!r}")
        key("space")
        key("Return")
        expect_no_box(table, 1.5, "after the win, Space and Return on the focus")
        print("ok: after the win the focus is on the quiet 'Pelin kulku', and Space and Return there do nothing")

        # A new game by key, stopped by key: the focus again on nothing that runs.
        key("ctrl+n")
        wait_until(lambda: table.focused() == "Uusi kortti", 10, "the new game's focus on 'Uusi kortti'")
        player.focus_on("Keskeytä peli")
        key("space")
        wait_until(lambda: player.answer_box(expect_confirmation=True), 10, "the question of Keskeytä peli")
        player.close_box(("Return",))
        focus = wait_until(table.focused, 10, "a focus after the stop")
        if focus != "Pelin kulku":
            fail(f"after the stop the focus is on {focus!r}")
        key("space")
        expect_no_box(table, 1.5, "after the stop, Space on the focus")
        print("ok: after a stop the focus is on 'Pelin kulku', and Space there does nothing")

    # Ctrl+Q ends the program: with a question while a game is on (Return
    # answers the default, Kyllä), at once after the stop.
    key("ctrl+q")
    if with_orca and outcome != "won":
        wait_until(lambda: player.answer_box(expect_confirmation=True), 10, "the question of Ctrl+Q")
        key("Return")
    try:
        status = game.wait(timeout=15)
    except subprocess.TimeoutExpired:
        fail("Ctrl+Q did not end the game")
    if status != 0:
        fail(f"the game ended with status {status}")
    print("ok: Ctrl+Q ends the game with status 0")


if __name__ == "__main__":
    try:
        main()
    finally:
        for proc in reversed(PROCS):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()

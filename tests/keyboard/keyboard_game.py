"""Plays a whole game in the real window with the keyboard alone.

Started inside a private D-Bus session and X server: starts openbox, the
game and, with --orca, the Orca screen reader; then plays by xdotool key
events only (no pointer event at all), reading the table over AT-SPI as a
blind player hears it, and answering every box by key.

    keyboard_game.py GAME WORKDIR [--orca]

Without --orca it plays to the winner box and checks on the way where the
focus stands after a pass, when the turn comes back, after the win and
after a stop, and that the keys F1, Ctrl+N and Ctrl+Q reach their commands.
With --orca, a private Orca (private_orca.py) runs along and speaks through
a voice that takes as long as espeak-ng's Finnish voice at --wpm words a
minute (175 unless given) and writes what it said, and when, to the file
SPOKEN_TEXT. The player then waits for silence before every key, as a
listener must, and plays a whole game so. It prints, from each start of the
human's turn, how long it took until "Sinun vuorosi" was heard (the median
and the worst), and at three turn starts asks for the table with the key T
and checks the answer against the table as the accessibility tree shows it.
On a failure it prints what Orca said and the last accessibility events.

Every deadline grows with the machine's load: a loaded machine makes the
reader, the game and the voice slower alike.
"""

import os
import re
import statistics
import subprocess
import sys
import time

import pyatspi

TITLE = "Tipsun Tärpit"
KIND = r"(kirsikka|sitruuna|appelsiini|luumu|kello|Bar)"
NAMES = r"(Tipsu|Rontti|Gunhilde)"
QUIET = "(the quiet focus)"
STARTED = r"Screen reader on|Näytönlukija päällä"
# The human's turn: the card drawn straight after the turn, then the tops.
TURN = re.compile(rf"Sinun vuorosi, {KIND}, pinoissa")
WINNER = re.compile(r"(Sinä voitit!|(Tipsu|Rontti|Gunhilde) voitti!)\Z")

WORK = None
PROCS = []
VOICE = None


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    log = os.path.join(WORK, "game.log")
    if os.path.exists(log):
        with open(log) as f:
            print("the game's output:", f.read(), sep="\n", file=sys.stderr)
    if VOICE is not None:
        print("what Orca said, with the seconds since the voice began:", file=sys.stderr)
        print(VOICE.transcript(), file=sys.stderr)
        events = os.path.join(WORK, "atspi-events.txt")
        if os.path.exists(events):
            with open(events) as f:
                print("the last accessibility events:", *f.readlines()[-40:], sep="", file=sys.stderr)
        orca_log = os.path.join(WORK, "orca.log")
        if os.path.exists(orca_log):
            with open(orca_log) as f:
                print("Orca's output:", f.read()[-3000:], sep="\n", file=sys.stderr)
    sys.exit(1)


def usable_cores():
    """The cores this process may run on (its affinity), not the machine's."""
    return max(1, len(os.sched_getaffinity(0)))


def patience(seconds):
    """A deadline that grows with the load: at most one busy process a core
    costs nothing, a machine loaded twice over gets twice as long, and so on."""
    load = os.getloadavg()[0] / usable_cores()
    return seconds * max(1.0, 2.0 * load)


def key(*names):
    # A listener lets the reader finish before pressing a key: a key stops
    # the reader, and whatever it had still to say is lost.
    if VOICE is not None:
        VOICE.wait_for_silence(f"before the key {' '.join(names)}")
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def wait_until(condition, timeout, what, step=0.05):
    began = time.monotonic()
    while time.monotonic() - began < patience(timeout):
        result = condition()
        if result:
            return result
        time.sleep(step)
    fail(f"waited {time.monotonic() - began:.0f} s for {what} (load {os.getloadavg()[0]:.1f})")


def start(argv, log_name, env=None):
    log = open(os.path.join(WORK, log_name), "w")
    proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env)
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
        """The name of the control with the focus, QUIET for the focus that
        runs nothing and says nothing."""
        for child in children(self.frame):
            if has_state(child, pyatspi.STATE_FOCUSED):
                try:
                    return child.name or (QUIET if child.getRoleName() == "filler" else None)
                except Exception:
                    return None
        return None

    def piles(self):
        """The three table piles: their top kind or None, by the names."""
        tops = []
        for i in (1, 2, 3):
            name = self.name_of(f"Pino {i}, ")
            match = re.match(rf"Pino {i}, päällä {KIND}, ", name)
            tops.append(match.group(1) if match else None)
        return tops

    def hand(self):
        match = re.match(rf"Kädessäsi {KIND}, (ensimmäinen|toinen|kolmas) kortti", self.name_of("Kädessäsi "))
        ordinals = {"ensimmäinen": 1, "toinen": 2, "kolmas": 3}
        return (match.group(1), ordinals[match.group(2)]) if match else None

    def status(self):
        """The status sentence as the game should say it of this table."""
        hand = self.hand()
        ordinals = {1: "ensimmäinen", 2: "toinen", 3: "kolmas"}
        parts = [f"Sinun vuorosi, kädessä {hand[0]}, {ordinals[hand[1]]} kortti." if hand
                 else "Sinun vuorosi, ei korttia kädessä."]
        tops = [top or "tyhjä pino" for top in self.piles()]
        parts.append(f"Pinoissa {tops[0]}, {tops[1]} ja {tops[2]}.")
        return " ".join(parts)

    def humans_turn(self):
        button = self.named("Uusi kortti")
        return (self.name_of("Sinun vuorosi") == "Sinun vuorosi" and button is not None
                and has_state(button, pyatspi.STATE_SENSITIVE))


def announced_at(pattern, until):
    """When the game's last notification whose text matches the pattern
    showed before `until`, as the accessibility listener received it; None
    if none did."""
    path = os.path.join(WORK, "atspi-events.txt")
    if not os.path.exists(path):
        return None
    last = None
    with open(path, errors="replace") as f:
        for line in f:
            stamp, _, rest = line.partition(" ")
            if rest.startswith("object:state-changed:showing 1 notification") and re.search(pattern, rest):
                try:
                    moment = float(stamp)
                except ValueError:
                    continue
                if moment <= until:
                    last = moment
    return last


def words(text):
    """The words of a text, whatever a voice makes of its punctuation."""
    return re.findall(r"\w+", text.lower())


def is_turn_sentence(text):
    """The sentence that begins the human's turn, not T's answer that begins
    with the same words."""
    return TURN.search(text) is not None and not STATUS.match(text)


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
    def __init__(self, table, seen_boxes):
        self.table = table
        self.boxes = seen_boxes
        self.payouts_heard = 0
        self.turns = 0
        self.keypad = False
        self.box_seen = time.time()
        # When each turn of the human was seen to begin, and what was heard.
        self.turn_began = 0.0
        self.waiting_since = 0.0
        self.turn_delays = []
        self.status_delays = []
        self.status_after_echo = []
        self.status_texts = []
        self.ready_delays = []
        self.turn_heard = []
        # Of that: the voice busy before the sentence began, and the
        # sentence itself.
        self.before_sentence = []
        self.sentence_lengths = []
        self.turn_starts = []
        self.status_lengths = []
        self.passes = []
        self.opening_description = ""

    def answer_box(self, expect_confirmation=False):
        box = self.table.box()
        if box is None:
            self.box_seen = time.time()
            return None
        text = self.table.box_text(box)
        caption = name(box)
        if not text or not caption:
            return None  # still opening, or already closing: look again
        self.boxes.append((caption, text))
        if caption == "Vahvistus" and not expect_confirmation:
            fail(f"a confirmation appeared unasked: {text!r}")
        if VOICE is not None and not PAYOUT.match(text):
            # A listener answers a box once it has been heard: the reader
            # may not have begun to speak it when the box shows.
            wait_until(lambda: joined(text) in joined(VOICE.heard_since(self.box_seen - 1.0)), 30,
                       f"Orca to say the box {text!r}")
        if VOICE is not None and PAYOUT.match(text):
            # The box is told as it opens, before it is answered, with whose
            # the payout is. (Told a moment before the box was seen.)
            def told():
                said = joined(VOICE.heard_since(self.box_seen - 1.0))
                return joined(text) in said and re.search(
                    rf" ({NAMES.lower()} (voittaa|saa voiton)|sinä voitat|saat voiton) ", said)
            wait_until(told, 30, f"Orca to say whose the payout {text!r} is")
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

    def hear_turn_start(self):
        """Waits until "Sinun vuorosi" is heard, and how long it took; at the
        first three turns also asks for the table."""
        began = self.turn_began

        # Looked for since the computers began, not since this player saw the
        # turn: a loaded machine slows the reading of the table more than the
        # reader, which may have begun to speak before the turn was seen.
        def heard():
            return next((e for e in VOICE.said_since(self.waiting_since) if is_turn_sentence(e["text"])), None)

        said = wait_until(heard, 60, "'Sinun vuorosi' to be heard", step=0.02)
        # The game tells the turn as it begins; the accessibility event of
        # that is a closer mark of the start than this player's polling,
        # which a loaded machine delays.
        began = min(began, announced_at(TURN, said["start"]) or began)
        VOICE.wait_for_silence("after the turn began")
        said = next(e for e in VOICE.entries() if e["start"] == said["start"])
        if self.turns > 1:
            # The first turn is heard while Orca reads the new window.
            self.turn_delays.append(max(0.0, said["start"] - began))
            self.ready_delays.append(time.time() - began)
            # The whole sentence: the card, then the tops (which a voice may
            # be given as a sentence of their own).
            rest = [e for e in VOICE.said_since(said["start"]) if e["start"] > said["start"]]
            whole = rest[0] if rest and rest[0]["text"].strip().startswith("Pinoissa") else said
            if whole["end"] is not None:
                self.turn_heard.append(whole["end"] - began)
                self.tell_turn_breakdown(began, said, whole)
            self.turn_starts.append(said["start"])
        # The table in mid-game: from the third turn on.
        if self.turns >= 3 and len(self.status_delays) < 3:
            self.ask_status()

    def tell_turn_breakdown(self, began, said, whole):
        """Where the time from the turn's start to the sentence's end went:
        what the voice was still saying, or had queued, before the sentence
        (the rest of the last computer's card, Orca's words after a box), and
        the sentence itself."""
        entries = VOICE.entries()
        parts = []
        for e, after in zip(entries, entries[1:]):
            # A text cut off by a key is over when the next one begins.
            end = e["end"] if e["end"] is not None else after["start"]
            if e["start"] < said["start"] and end > began:
                parts.append(f"{e['text'].strip()!r} {end - max(e['start'], began):.2f}")
        waited = said["start"] - began
        own = whole["end"] - said["start"]
        self.before_sentence.append(waited)
        self.sentence_lengths.append(own)
        print(f"  turn {self.turns}: {waited:.2f} s before the sentence ({', '.join(parts) or 'silence'}),"
              f" the sentence {own:.2f} s, whole {whole['end'] - began:.2f} s")

    def ask_status(self):
        expected = self.table.status()
        VOICE.wait_for_silence("before the status key")
        pressed = time.time()
        key("t")

        def answered():
            answer = next((e for e in VOICE.said_since(pressed) if STATUS.match(e["text"])), None)
            return answer if answer is not None and VOICE.silent() else None

        answer = wait_until(answered, 30, "the answer to the status key", step=0.02)
        heard = VOICE.heard_since(answer["start"])
        said = VOICE.said_since(answer["start"])
        self.status_lengths.append((said[-1]["end"] or time.time()) - answer["start"])
        # Punctuation read out is counted on its own (check_punctuation).
        marks = set(w for phrase in punctuation_words() for w in phrase.split()) - set(words(expected))
        if [w for w in words(heard) if w not in marks] != words(expected):
            fail(f"the status key said {heard!r}, but the table is {expected!r}")
        self.status_delays.append(answer["start"] - pressed)
        # Orca says the key's name first (its key echo, on by default).
        echo = [e for e in VOICE.said_since(pressed) if e["start"] < answer["start"] and e["end"] is not None]
        after_echo = answer["start"] - (echo[-1]["end"] if echo else pressed)
        self.status_after_echo.append(after_echo)
        self.status_texts.append(heard)
        print(f"ok: T at a turn start said {heard!r} {answer['start'] - pressed:.2f} s after the key,"
              f" {after_echo:.2f} s after Orca had said the key's name")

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
        if VOICE is not None:
            self.hear_turn_start()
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
                return "lost" if self.table.name_of("Sinun vuorosi") == "" else "passed"
            hand = self.table.hand()
            tops = self.table.piles()
            if hand is not None:
                card, ordinal = hand
                self.last_ordinal = ordinal
                pile = choose_pile(tops, card)
                # Both rows of digits: the keypad's needs Num Lock, switched on at
                # the start. Not with Orca: its desktop layout takes the keypad
                # for its review keys whenever Num Lock is off, even for a moment.
                self.keypad = not self.keypad and VOICE is None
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
            self.passes.append(time.time())
            wait_until(lambda: self.table.box() is not None or not self.table.humans_turn(),
                       10, "the pass")
            if self.table.box() is None:
                focus = self.table.focused()
                if focus != QUIET:
                    fail(f"after the pass the focus is on {focus!r}, not on the quiet focus")
                return "passed"
            refused_draw = False  # the pass was refused: fill the empty pile first

    def wait_for_turn(self):
        """The computers play; their payout, bankruptcy and winner boxes are answered."""
        self.waiting_since = time.time()
        began = time.monotonic()
        while time.monotonic() - began < patience(300 if VOICE else 120):
            box = self.answer_box()
            if box is not None:
                self.close_box()
                if WINNER.match(box[2]):
                    return "won"
                continue
            if self.table.humans_turn() and self.table.hand() is not None:
                self.turn_began = time.time()
                return "turn"
            time.sleep(0.02)
        fail(f"the turn did not come back to the human within {time.monotonic() - began:.0f} s")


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


class Voice:
    """What the voice said: each text with when it began and, unless it was
    cut off, when it ended."""

    def __init__(self, path):
        self.path = path

    def entries(self):
        said = []
        if not os.path.exists(self.path):
            return said
        with open(self.path, errors="replace") as f:
            for line in f:
                kind, _, rest = line.rstrip("\n").partition(" ")
                if kind == "start":
                    began, _, text = rest.partition(" ")
                    said.append({"start": float(began), "end": None, "text": text})
                elif kind == "end" and said:
                    said[-1]["end"] = float(rest)
        return said

    def silent(self, quiet=0.3):
        """Nothing said for `quiet` seconds, and nothing being said."""
        said = self.entries()
        if not said:
            return True
        last = said[-1]
        # A text cut off by a key never ends; it is over when the next begins.
        end = last["end"]
        return end is not None and time.time() - end >= quiet

    def wait_for_silence(self, what):
        wait_until(self.silent, 60, f"silence {what}", step=0.02)

    def said_since(self, moment):
        return [e for e in self.entries() if e["start"] >= moment]

    def heard_since(self, moment):
        return re.sub(r"\s+", " ", " ".join(e["text"] for e in self.said_since(moment)))

    def transcript(self):
        said = self.entries()
        if not said:
            return "(nothing)"
        zero = said[0]["start"]
        lines = []
        for e in said:
            end = "cut off" if e["end"] is None else f"{e['end'] - zero:7.2f}"
            lines.append(f"{e['start'] - zero:7.2f} {end:>7}  {e['text']}")
        return "\n".join(lines)


# The status key's first words; the turn's own sentence names no ordinal.
STATUS = re.compile(r"\s*Sinun vuorosi, (kädessä \w+, \w+ kortti|ei korttia kädessä)\.")
PAYOUT = re.compile(r"(Kirsikat|Sitruunat|Appelsiinit|Luumut|Kellot|Jackpot)! ")


def punctuation_words():
    """What Debian's Finnish symbol files make of the marks that Orca's
    default punctuation level (most) has spoken: the words of every symbol of
    the levels none, some and most."""
    found = set()
    folder = "/usr/share/speech-dispatcher/locale/fi"
    for name in ("symbols.dic", "orca.dic", "orca-chars.dic"):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        in_symbols = False
        with open(path, encoding="utf-8-sig", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.strip() in ("symbols:", "complexSymbols:"):
                    in_symbols = line.strip() == "symbols:"
                    continue
                if not in_symbols or not line or line.startswith("#"):
                    continue
                fields = line.split("\t")
                if len(fields) >= 3 and fields[2] in ("none", "some", "most") and fields[1].strip():
                    found.add(fields[1].strip().lower())
                elif len(fields) == 2 and fields[1].strip():
                    found.add(fields[1].strip().lower())
    return found


def kept_texts():
    path = os.environ.get("ORCA_KEPT", "")
    if not os.path.exists(path):
        return []
    return [line[len("kept "):] for line in open(path).read().splitlines() if line.startswith("kept ")]


def joined(text):
    return " " + " ".join(words(text)) + " "


def check_punctuation():
    """No word the speech server makes of a mark is heard, unless the game's
    own text holds that word."""
    game = joined(" ".join(kept_texts()))
    spoken = joined(" ".join(e["text"] for e in VOICE.said_since(VOICE.started)))
    heard = {}
    for word in punctuation_words():
        phrase = joined(word)
        if phrase.strip() and phrase not in game:
            count = spoken.count(phrase)
            if count:
                heard[word] = count
    print(f"FIGURE punctuation words spoken in the game: {sum(heard.values())}"
          + (f" ({', '.join(f'{w!r} {n}' for w, n in sorted(heard.items()))})" if heard else ""))
    return heard


def marks_of(game_words):
    """The single words of the punctuation phrases that no game text holds."""
    return set(w for phrase in punctuation_words() for w in phrase.split()) - set(game_words)


def speech_shares(player):
    """Of the speaking time since the reader started: how much was the
    reader's own words (roles, names, key echoes), not a text of the game."""
    texts = kept_texts() + [player.opening_description]
    game = [joined(text) for text in texts if text]
    marks = marks_of(words(" ".join(texts)))
    said = VOICE.said_since(VOICE.started)
    own = total = 0.0
    own_texts = {}
    for i, e in enumerate(said):
        end = e["end"] if e["end"] is not None else (said[i + 1]["start"] if i + 1 < len(said) else e["start"])
        if re.search(STARTED, e["text"]):
            continue
        length = max(0.0, end - e["start"])
        total += length
        text = " " + " ".join(w for w in words(e["text"]) if w not in marks) + " "
        # A lone word is a key's echo ("1"), though a game text may hold it.
        ours = any(text in g for g in game) and (len(text.split()) > 1 or text in game)
        if text.strip() and not ours:
            own += length
            own_texts[text.strip()] = own_texts.get(text.strip(), 0.0) + length
    share = 100.0 * own / total if total else 0.0
    print(f"FIGURE the reader's own words: {share:.1f} % of {total:.0f} s of speech")
    for text, length in sorted(own_texts.items(), key=lambda item: -item[1])[:10]:
        print(f"  the reader said {text!r}: {length:.1f} s")


def atspi_lines():
    path = os.path.join(WORK, "atspi-events.txt")
    if not os.path.exists(path):
        return []
    lines = []
    with open(path, errors="replace") as f:
        for line in f:
            stamp, _, rest = line.rstrip("\n").partition(" ")
            try:
                lines.append((float(stamp), rest))
            except ValueError:
                pass
    return lines


def box_starts():
    """From each box opening while the voice was silent to the start of what
    the game told for it."""
    events = atspi_lines()
    said = VOICE.entries()
    delays = []
    notices = [(t, rest) for t, rest in events if rest.startswith("object:state-changed:showing 1 notification")]
    for moment, rest in events:
        if not rest.startswith("window:activate") or f"frame '{TITLE}'" in rest:
            continue
        told = [(t, r) for t, r in notices if t <= moment + 0.05]
        if not told:
            continue
        at, notice = told[-1]
        text = joined(notice.split("notification", 1)[1])
        before = [e for e in said if e["start"] < at]
        if before and (before[-1]["end"] is None or before[-1]["end"] > at):
            continue  # the voice was busy: not an empty queue
        first = next((e for e in said if e["start"] >= at - 0.05 and joined(e["text"]).strip()
                      and joined(e["text"]) in text), None)
        # A text told before it that the voice began only then: the voice
        # was between two texts, not silent.
        if first is not None and any(at - 0.05 <= e["start"] < first["start"] for e in said):
            continue
        if first is not None:
            delays.append(max(0.0, first["start"] - moment))
    return delays


def moves_heard(player):
    """A player who presses a key as soon as the turn sentence begins cuts
    whatever comes after it: of the computers' turns told since the human's
    last pass, the share spoken whole before the turn sentence began. A turn
    is told card by card: its first text begins with the name, the texts of
    its next cards with a kind."""
    said = VOICE.entries()
    named = re.compile(rf"\s*{NAMES} {KIND}\.")
    next_card = re.compile(rf"\s*{KIND}\.\s*$", re.IGNORECASE)
    heard = total = 0
    for began in player.turn_starts:
        passed = max([t for t in player.passes if t < began], default=None)
        if passed is None:
            continue
        following = min([t for t in player.passes if t > began], default=began + 120)
        turns = []
        for i, e in enumerate(said):
            if not passed < e["start"] < following:
                continue
            if named.match(e["text"]):
                turns.append([e])
            elif next_card.match(e["text"]) and turns and turns[-1][-1] is said[i - 1]:
                turns[-1].append(e)
        total += len(turns)
        heard += len([t for t in turns if all(e["end"] is not None and e["end"] <= began for e in t)])
    share = 100.0 * heard / total if total else 0.0
    print(f"FIGURE the computers' moves heard by a player who acts as the turn sentence begins: "
          f"{share:.0f} % of {total}")


def check_orca_speech():
    spoken = VOICE.heard_since(0)
    wanted = {
        "a computer's card as it is laid": rf"{NAMES} {KIND}\.",
        "the human's turn with the card and the tops":
            rf"Sinun vuorosi, {KIND}, pinoissa ({KIND}|tyhjä pino), ({KIND}|tyhjä pino) ja "
            rf"({KIND}|tyhjä pino)\.",
    }
    for what, pattern in wanted.items():
        said = re.search(pattern, spoken)
        if not said:
            fail(f"Orca never spoke {what}")
        print(f"ok: Orca spoke {what}: {said.group(0).strip()!r}")
    # What is said that carries no news, counted.
    noise = {"the quiet focus's name": r"Pelin kulku|\bfiller\b|\btäyte\b", "a role named before a move": r"\b(notification|ilmoitus)\b",
             "a box announced as an alert": r"\b(alert|hälytys)\b",
             "the window's name after a box": r"Tipsun Tärpit (frame|kehys)"}
    for what, pattern in noise.items():
        print(f"  heard {len(re.findall(pattern, spoken))} times: {what}")


def check_kept(player):
    """Orca's list of recent notifications, and its braille line, got the
    text of every announcement: none is empty, and each answer of the status
    key is there whole."""
    path = os.environ["ORCA_KEPT"]
    lines = open(path).read().splitlines() if os.path.exists(path) else []
    kept = [line[len("kept "):] for line in lines if line.startswith("kept")]
    brailled = [line[len("braille "):] for line in lines if line.startswith("braille")]
    if not kept or any(not text.strip() for text in kept):
        fail(f"Orca kept {len(kept)} notifications, {sum(not t.strip() for t in kept)} of them empty")
    marks = set(w for phrase in punctuation_words() for w in phrase.split())

    def plain(text):
        return [w for w in words(text) if w not in marks]
    for answer in player.status_texts:
        if plain(answer) not in [plain(t) for t in kept] or plain(answer) not in [plain(t) for t in brailled]:
            fail(f"the status answer {answer!r} is not in Orca's notifications or on its braille line")
    print(f"ok: Orca kept {len(kept)} notifications, none empty, the status answers among them;"
          f" the braille line showed {len(brailled)}")


def figures(name, values):
    if not values:
        return f"{name}: none measured"
    return (f"{name}: median {statistics.median(values):.2f} s, worst {max(values):.2f} s, "
            f"over {len(values)}")


def main():
    global WORK
    game_path, WORK = sys.argv[1], sys.argv[2]
    with_orca = "--orca" in sys.argv[3:]
    if "--wpm" in sys.argv[3:]:
        os.environ["VOICE_WPM"] = sys.argv[sys.argv.index("--wpm") + 1]
    os.environ.setdefault("VOICE_WPM", "175")
    orca_log = os.environ.get("SPOKEN_TEXT", os.path.join(WORK, "spoken.txt"))

    start(["openbox", "--sm-disable"], "openbox.log")
    wait_until(lambda: subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0,
               10, "the window manager")
    if with_orca:
        global VOICE
        VOICE = Voice(orca_log)
        here = os.path.dirname(os.path.abspath(__file__))
        start([sys.executable, os.path.join(here, "atspi_events.py"), os.path.join(WORK, "atspi-events.txt")],
              "atspi-events.log")
        # Its own process name and settings: no other Orca on the machine
        # stops it, and it stops no other. What it keeps for later is
        # written down too.
        os.environ["ORCA_KEPT"] = os.path.join(WORK, "orca-kept.txt")
        # A Finnish desktop's reader: its own words and the server's symbols
        # in Finnish.
        reader_env = dict(os.environ)
        if os.environ.get("ORCA_LOCPATH"):
            reader_env.update(LOCPATH=os.environ["ORCA_LOCPATH"], LANG="fi_FI.UTF-8", LC_ALL="fi_FI.UTF-8")
        start([sys.executable, os.path.join(here, "private_orca.py"), "tipsu-orca",
               "-u", os.path.join(WORK, "orca-prefs")], "orca.log", env=reader_env)
        wait_until(lambda: any(re.search(STARTED, e["text"]) for e in VOICE.entries()), 60, "Orca to start")
        VOICE.started = next(e["end"] or e["start"] for e in VOICE.entries() if re.search(STARTED, e["text"]))
    game = start([game_path], "game.log")
    app = wait_until(lambda: application() if game.poll() is None else fail("the game ended"),
                     30, "the game on the accessibility bus")
    wait_until(lambda: any(role_name(w) == "frame" for w in children(app)), 30, "the game's window")
    window = wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tipsun T"],
                                               capture_output=True, text=True).stdout.split(), 30,
                        "the game's X window")[0]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    if not with_orca:
        key("Num_Lock")
    table = Table(app)
    wait_until(lambda: table.focused() == "Uusi kortti", 10, "the first focus on 'Uusi kortti'")
    boxes = []
    player = Player(table, boxes)
    player.last_ordinal = 1
    try:
        player.opening_description = table.frame.description
    except Exception:
        pass

    if not with_orca:
        command_keys(player, table)

    started = time.monotonic()
    outcome = "turn"
    while outcome == "turn":
        outcome = player.play_turn()
        if outcome == "passed":
            outcome = player.wait_for_turn()
    if outcome != "won":
        fail(f"the game ended as {outcome!r}, not in a winner box")
    winner = next(t for _, t in reversed(boxes) if WINNER.match(t))
    for caption, text in boxes:
        print(f"  box {caption!r}: {text[:70]!r}")
    print(f"ok: a whole game of {player.turns} turns of the human, played by key to {winner!r}"
          f" in {time.monotonic() - started:.0f} s; {len(boxes)} boxes answered by key")
    if with_orca:
        check_orca_speech()
        punctuation = check_punctuation()
        speech_shares(player)
        moves_heard(player)
        print(f"ok: Orca said whose it was for each of the {player.payouts_heard} payout boxes")
        wpm = os.environ["VOICE_WPM"]
        print(f"FIGURE {figures(f'Sinun vuorosi heard after the turn began, {wpm} wpm', player.turn_delays)}")
        print(f"FIGURE {figures(f'the status key answered, {wpm} wpm', player.status_delays)}")
        print(f"FIGURE {figures(f'the status key answered after its echo, {wpm} wpm', player.status_after_echo)}")
        print(f"FIGURE {figures(f'silence after the turn began, {wpm} wpm', player.ready_delays)}")
        print(f"FIGURE {figures(f'the whole turn sentence heard after the turn began, {wpm} wpm', player.turn_heard)}")
        print(f"FIGURE {figures(f'  of it before the turn sentence began, {wpm} wpm', player.before_sentence)}")
        print(f"FIGURE {figures(f'  of it the turn sentence itself, {wpm} wpm', player.sentence_lengths)}")
        print(f"FIGURE {figures(f'a box text begun after the box opened, queue empty, {wpm} wpm', box_starts())}")
        print(f"FIGURE {figures(f'T in mid-game, {wpm} wpm', player.status_lengths)}")
        check_kept(player)
        if punctuation:
            fail(f"Orca read out punctuation: {punctuation}")
    else:
        focus = wait_until(table.focused, 10, "a focus after the win")
        if focus != QUIET:
            fail(f"after the win the focus is on {focus!r}")
        key("space")
        key("Return")
        expect_no_box(table, 1.5, "after the win, Space and Return on the focus")
        print("ok: after the win the focus is on the quiet focus, and Space and Return there do nothing")

        # A new game by key, stopped by key: the focus again on nothing that runs.
        key("ctrl+n")
        wait_until(lambda: table.focused() == "Uusi kortti", 10, "the new game's focus on 'Uusi kortti'")
        player.focus_on("Keskeytä peli")
        key("space")
        wait_until(lambda: player.answer_box(expect_confirmation=True), 10, "the question of Keskeytä peli")
        player.close_box(("Return",))
        focus = wait_until(table.focused, 10, "a focus after the stop")
        if focus != QUIET:
            fail(f"after the stop the focus is on {focus!r}")
        key("space")
        expect_no_box(table, 1.5, "after the stop, Space on the focus")
        print("ok: after a stop the focus is on the quiet focus, and Space there does nothing")

    # Ctrl+Q ends the program: with a question while a game is on (Return
    # answers the default, Kyllä), at once after the stop.
    key("ctrl+q")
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

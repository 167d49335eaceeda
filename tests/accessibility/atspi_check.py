"""Checks the game's table through AT-SPI, the way a screen reader sees it.

Started inside a private D-Bus session: starts the game, finds its window on
the accessibility bus, checks the role and the Finnish name of every control
of a fresh deal and the keys the window names, then presses a table pile
where the card in hand pays nothing through its press action and waits for
the name-changed events of the hand card and the pile. A deal where every
pile would pay is dealt anew. Every deadline grows with the machine's load;
a failure prints the last AT-SPI events and what the check saw.

    atspi_check.py GAME LOG
"""

import collections
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from load import stretched  # noqa: E402

TITLE = "Tipsun Tärpit"
KIND = "(kirsikka|sitruuna|appelsiini|luumu|kello|Bar)"

# A fresh deal: one card on each table pile, 13, 13, 12 and 13 cards in the
# stocks, and the human's first card drawn from theirs.
FRESH_DEAL = [
    ("push button", r"Pino 1, päällä KIND, 1 kortti"),
    ("push button", r"Pino 2, päällä KIND, 1 kortti"),
    ("push button", r"Pino 3, päällä KIND, 1 kortti"),
    ("image", r"Tipsun pakka, 13 korttia"),
    ("image", r"Rontin pakka, 13 korttia"),
    ("image", r"Gunhilden pakka, 12 korttia"),
    ("image", r"Sinun pakkasi, 12 korttia"),
    ("image", r"Tipsun kädessä ei korttia"),
    ("image", r"Rontin kädessä ei korttia"),
    ("image", r"Gunhilden kädessä ei korttia"),
    ("image", r"Kädessäsi KIND, ensimmäinen kortti"),
    ("label", r"Sinun vuorosi"),
    ("label", r"Tipsu"),
    ("label", r"Rontti"),
    ("label", r"Gunhilde"),
    ("push button", r"Tietoja pelistä"),
    ("push button", r"Uusi kortti"),
    ("push button", r"Passaa"),
    ("push button", r"Keskeytä peli"),
    ("push button", r"Uusi peli"),
    ("push button", r"Ohjeet"),
    ("push button", r"Ulos"),
    # The bevel around the table piles: a frame, nothing to read.
    ("filler", r""),
    # The focus that runs nothing, which says nothing, and the last moves as a
    # reader heard them.
    ("filler", r""),
    ("status bar", r"Tapahtumat"),
]

# The status bar holds a notification, which holds the last text in a label:
# a reader speaks it without naming its role, and saves and brailles it.
FIRST_WORDS = r"Uusi peli\. Sinun vuorosi, KIND, pinoissa KIND, KIND ja KIND\."


LOG = None
# The last events from the bus, and the last controls the check read.
EVENTS = collections.deque(maxlen=40)
SEEN = []
WATCHED = [
    "object:property-change:accessible-name",
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:children-changed",
    "window:create",
    "window:destroy",
    "window:activate",
]


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    print("the last AT-SPI events:", file=sys.stderr)
    for line in EVENTS or ["(none)"]:
        print("  " + line, file=sys.stderr)
    print("the controls last read:", file=sys.stderr)
    for line in SEEN or ["(none)"]:
        print("  " + line, file=sys.stderr)
    if LOG is not None:
        with open(LOG) as log:
            print("the game's output:", log.read(), sep="\n", file=sys.stderr)
    sys.exit(1)


def on_event(event):
    try:
        source = f"{event.source.getRoleName()} {event.source.name!r}"
    except Exception:  # the source may be gone by now
        source = "(gone)"
    data = event.any_data if isinstance(event.any_data, (str, int)) else ""
    EVENTS.append(f"{time.monotonic():.2f} {event.type} {source} {event.detail1} {data!r}")


def find_window(game, timeout):
    deadline = time.monotonic() + stretched(timeout)
    while time.monotonic() < deadline:
        if game.poll() is not None:
            fail(f"the game ended with status {game.returncode}")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == TITLE and app.childCount > 0:
                window = app[0]
                if window.childCount >= len(FRESH_DEAL):
                    return window
        time.sleep(0.1)
    fail("the game's window did not appear on the accessibility bus")


def controls(window):
    found = [(child.getRoleName(), child.name, child) for child in window]
    SEEN[:] = [f"{role} {name!r}" for role, name, _ in found]
    return found


def check_fresh_deal(window):
    if window.getRoleName() != "frame" or window.name != TITLE:
        fail(f"the window is a {window.getRoleName()!r} named {window.name!r}")
    unmatched = controls(window)
    for role, pattern in FRESH_DEAL:
        wanted = re.compile(pattern.replace("KIND", KIND) + r"\Z")
        found = next((c for c in unmatched if c[0] == role and wanted.match(c[1])), None)
        if found is None:
            fail(f"no {role} named like {pattern!r} among {[(r, n) for r, n, _ in unmatched]}")
        unmatched.remove(found)
    if unmatched:
        fail(f"controls the check does not know: {[(r, n) for r, n, _ in unmatched]}")
    print("ok: every control of a fresh deal has its role and its Finnish name")
    bar = next(child for role, name, child in controls(window) if name == "Tapahtumat")
    notice = bar[0] if bar.childCount == 1 else None
    if notice is None or notice.getRoleName() != "notification" or notice.name:
        fail(f"the status bar holds {[(c.getRoleName(), c.name) for c in bar]}, not one unnamed notification")
    said = [(c.getRoleName(), c.name) for c in notice]
    if len(said) != 1 or said[0][0] != "label" or not re.match(FIRST_WORDS.replace("KIND", KIND) + r"\Z", said[0][1]):
        fail(f"the notification holds {said}, not a label with the deal's first words")
    print(f"ok: the notification's label says {said[0][1]!r}")


def check_keys_told(window):
    """The window says where the keys are told, and the piles say they take the focus."""
    description = window.description
    for key in ("F1", "näppäimet", "T tilanteen"):
        if key not in description:
            fail(f"the window's description {description!r} does not name {key!r}")
    for _, name, child in controls(window):
        if name.startswith("Pino ") and not has_state(child, pyatspi.STATE_FOCUSABLE):
            fail(f"the table pile {name!r} does not say it can take the focus")
    print("ok: the window's description says where the keys are, and the table piles can take the focus")


def has_state(accessible, state):
    return accessible.getState().contains(state)


def safe_pile(window):
    """The card in hand and the first table pile (1..3) where it pays nothing,
    or None where three equal tops would show wherever it went."""
    names = [name for _, name, _ in controls(window)]
    hand = next(n for n in names if n.startswith("Kädessäsi "))
    kind = re.match(r"Kädessäsi (.*), ensimmäinen kortti", hand).group(1)
    tops = []
    for number in (1, 2, 3):
        name = next(n for n in names if n.startswith(f"Pino {number}, "))
        tops.append(re.match(rf"Pino {number}, päällä (.*), 1 kortti", name).group(1))
    for pile in range(3):
        others = [tops[p] for p in range(3) if p != pile]
        if others != [kind, kind]:
            return kind, pile + 1
    return kind, None


def press_pile(window, kind, number):
    by_name = {name: child for _, name, child in controls(window)}
    pile = next(c for n, c in by_name.items() if n.startswith(f"Pino {number}, "))

    wanted = {"Kädessäsi ei korttia", f"Pino {number}, päällä {kind}, 2 korttia"}
    heard = []
    loop = GLib.MainLoop()

    def on_name_changed(event):
        heard.append(event.source.name)
        if wanted <= set(heard):
            loop.quit()

    pyatspi.Registry.registerEventListener(on_name_changed, "object:property-change:accessible-name")
    action = pile.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"table pile {number} offers {names}, no press")

    def press():
        action.doAction(names.index("Press"))
        return False

    GLib.timeout_add(100, press)
    GLib.timeout_add(int(stretched(15) * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_name_changed, "object:property-change:accessible-name")
    if not wanted <= set(heard):
        fail(f"after pressing table pile {number} a reader heard {heard}, not {sorted(wanted)}")
    print(f"ok: pressing table pile {number} laid the {kind} there and a reader heard both names change")


def start_game(game_path):
    with open(LOG, "w") as log:
        return subprocess.Popen([game_path], stdin=subprocess.DEVNULL, stdout=log, stderr=log)


def stop_game(game):
    game.kill()
    game.wait()


def main():
    global LOG
    game_path, LOG = sys.argv[1], sys.argv[2]
    for event_type in WATCHED:
        pyatspi.Registry.registerEventListener(on_event, event_type)
    game = start_game(game_path)
    try:
        window = find_window(game, timeout=30)
        check_fresh_deal(window)
        check_keys_told(window)
        kind, number = safe_pile(window)
        # The clock deals the same in one second; the next one deals anew.
        for _ in range(5):
            if number is not None:
                break
            stop_game(game)
            time.sleep(1.1)
            game = start_game(game_path)
            window = find_window(game, timeout=30)
            kind, number = safe_pile(window)
        if number is None:
            fail("five deals in a row would pay out on every table pile")
        press_pile(window, kind, number)
    finally:
        stop_game(game)


if __name__ == "__main__":
    main()

"""Checks the game's table through AT-SPI, the way a screen reader sees it.

Started inside a private D-Bus session: starts the game, finds its window on
the accessibility bus, checks the role and the Finnish name of every control
of a fresh deal, then presses table pile 1 through its press action and
waits for the name-changed events of the hand card and the pile.

    atspi_check.py GAME LOG
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Tipsun Tärpit"
KIND = "(kirsikka|sitruuna|appelsiini|luumu|kello|BAR)"

# A fresh deal: one card on each table pile, 13, 13, 12 and 13 cards in the
# stocks, and the human's first card drawn from theirs.
FRESH_DEAL = [
    ("push button", r"Pino 1: KIND, 1 kortti"),
    ("push button", r"Pino 2: KIND, 1 kortti"),
    ("push button", r"Pino 3: KIND, 1 kortti"),
    ("image", r"Tipsun pakka, 13 korttia"),
    ("image", r"Rontin pakka, 13 korttia"),
    ("image", r"Gunhilden pakka, 12 korttia"),
    ("image", r"Oma pakka, 12 korttia"),
    ("image", r"Tipsun kortti: ei korttia"),
    ("image", r"Rontin kortti: ei korttia"),
    ("image", r"Gunhilden kortti: ei korttia"),
    ("image", r"Oma kortti: KIND, 1\."),
    ("label", r"Oma vuoro"),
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
FIRST_WORDS = r"Uusi peli\. Sinun vuorosi: KIND, KIND ja KIND, kädessä KIND\."


LOG = None


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    if LOG is not None:
        with open(LOG) as log:
            print("the game's output:", log.read(), sep="\n", file=sys.stderr)
    sys.exit(1)


def find_window(game, timeout):
    deadline = time.monotonic() + timeout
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
    return [(child.getRoleName(), child.name, child) for child in window]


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


def press_pile_one(window):
    by_name = {name: child for _, name, child in controls(window)}
    hand = next(n for n in by_name if n.startswith("Oma kortti: "))
    kind = re.match(r"Oma kortti: (.*), 1\.", hand).group(1)
    pile = next(c for n, c in by_name.items() if n.startswith("Pino 1: "))

    wanted = {"Oma kortti: ei korttia", f"Pino 1: {kind}, 2 korttia"}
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
        fail(f"table pile 1 offers {names}, no press")

    def press():
        action.doAction(names.index("Press"))
        return False

    GLib.timeout_add(100, press)
    GLib.timeout_add_seconds(15, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_name_changed, "object:property-change:accessible-name")
    if not wanted <= set(heard):
        fail(f"after pressing table pile 1 a reader heard {heard}, not {sorted(wanted)}")
    print(f"ok: pressing table pile 1 laid the {kind} there and a reader heard both names change")


def main():
    global LOG
    game_path, LOG = sys.argv[1], sys.argv[2]
    with open(LOG, "w") as log:
        game = subprocess.Popen([game_path], stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    try:
        window = find_window(game, timeout=30)
        check_fresh_deal(window)
        press_pile_one(window)
    finally:
        game.kill()
        game.wait()


if __name__ == "__main__":
    main()

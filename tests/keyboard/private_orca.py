"""Starts Orca as a screen reader of its own, beside any other on the machine.

Orca refuses to start while a process named "orca" runs for the same user,
and an Orca started with --replace kills every such process. This one runs
under another process name, so that neither happens, and asks for no other
Orca's leave: its settings, D-Bus session, accessibility bus and speech
server are the test's own.

    private_orca.py PROCESS_NAME [orca's own arguments]

With ORCA_KEPT set to a file, every message Orca keeps in its list of
recent notifications, and every message it shows on the braille line, is
written there as well, one a line ("kept TEXT", "braille TEXT"), so that a
test can read what a listener could look up later.
"""

import os

import sys

LAUNCHER = "/usr/bin/orca"

name = sys.argv[1]
sys.argv = [LAUNCHER] + sys.argv[2:]
launcher = {"__name__": "private_orca", "__file__": LAUNCHER}
with open(LAUNCHER) as source:
    exec(compile(source.read(), LAUNCHER, "exec"), launcher)

kept = os.environ.get("ORCA_KEPT")
if kept:
    from orca import braille, notification_messages

    def writing(kind, original):
        def wrapper(message, *args, **kwargs):
            with open(kept, "a") as out:
                out.write(f"{kind} {' '.join(str(message).split())}\n")
            return original(message, *args, **kwargs)
        return wrapper

    notification_messages.saveMessage = writing("kept", notification_messages.saveMessage)
    braille.displayMessage = writing("braille", braille.displayMessage)

set_process_name = launcher["setProcessName"]
launcher["setProcessName"] = lambda _name: set_process_name(name)
launcher["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())

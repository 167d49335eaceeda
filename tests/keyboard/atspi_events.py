"""Writes the accessibility events a screen reader gets from the game, one a
line with the time, for the screen-reader test to show when it fails.

    atspi_events.py FILE
"""

import sys
import time

import pyatspi

EVENTS = [
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "window:activate",
    "window:deactivate",
]

out = open(sys.argv[1], "w", buffering=1)


def describe(obj):
    try:
        return f"{obj.getRoleName()} {obj.name!r}"
    except Exception:
        return "(gone)"


def on_event(event):
    text = ""
    if event.type.startswith("object:state-changed:showing") and event.detail1:
        try:
            text = " ".join(repr(child.name) for child in event.source)
        except Exception:
            pass
    out.write(f"{time.time():.3f} {event.type} {event.detail1} {describe(event.source)} {text}\n")


for kind in EVENTS:
    pyatspi.Registry.registerEventListener(on_event, kind)
pyatspi.Registry.start()

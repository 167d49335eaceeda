"""Deadlines for the tests that drive the game from outside its process.

A loaded machine makes every step slow, and a fixed deadline fails the test
for the machine rather than for the game. Each deadline here is what an idle
machine needs, stretched by the load: one more share for every runnable task
per core, up to ten times, as x_session.sh stretches the shell tests' waits.
"""

import os


def stretched(seconds):
    load = os.getloadavg()[0] / (os.cpu_count() or 1)
    return seconds * min(10.0, 1.0 + load)

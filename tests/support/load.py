"""Deadlines for the tests that drive the game from outside its process.

A loaded machine makes every step slow, and a fixed deadline fails the test
for the machine rather than for the game. Each deadline here is what an idle
machine needs, stretched by the load: one more share for every runnable task
per core, up to ten times, as x_session.sh stretches the shell tests' waits.
"""

import os


def usable_cores():
    """The cores this process may run on (its affinity, as taskset or a
    cgroup's cpuset leaves it), not the machine's."""
    return max(1, len(os.sched_getaffinity(0)))


def stretched(seconds):
    load = os.getloadavg()[0] / usable_cores()
    return seconds * min(10.0, 1.0 + load)

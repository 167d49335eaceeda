# Sourced by the tests that run the game in a private X server with the
# accessibility bus of a private D-Bus session: the X server of x_session.sh
# (without a window manager; a test that wants one starts it), with the
# session and reader variables of an outer desktop cleared.

# shellcheck source=x_session.sh
. "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
x_server_start 1024x768
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# Qt offers its tree only when a reader has switched accessibility on; the
# tests read it themselves, so the game is told to offer it anyway.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

#!/usr/bin/env bash
# Plays the real game with the keyboard alone, in a private X server with a
# small window manager and a private D-Bus session with the accessibility
# bus on it, reading the table over AT-SPI; with --orca, Orca runs along and
# its speech is checked.
#   keyboard_test.sh GAME [--orca [--wpm WORDS_A_MINUTE]]
set -euo pipefail

game=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private_x.sh"
export HOME="$work/home"
mkdir -p -m 700 "$HOME"
export LANG=${LANG:-C.UTF-8}

# Orca speaks through speech-dispatcher, which Orca starts itself. Here it
# has one output module, a voice that writes each text it is given, with when
# it began and ended, to a file, and takes as long over it as espeak-ng's
# Finnish voice would (timed_voice.sh); the sound device takes everything and
# plays nothing. No sound card is needed, what the reader says can be read
# back, and the server queues and cancels as it would with a real voice.
# Texts are cut only at full stops, as a real voice reads a sentence whole.
speechd="$HOME/.config/speech-dispatcher"
mkdir -p "$speechd/modules"
cat >"$speechd/speechd.conf" <<'CONF'
LogLevel 3
LogDir "default"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "timed" "sd_generic" "timed.conf"
DefaultModule timed
CONF
# The symbol settings are Debian's own, as a Debian desktop has them: with
# them the server says the punctuation it is given as words, which a player
# must never hear.
debian_conf=/etc/speech-dispatcher/speechd.conf
if [ "${1:-}" = --orca ]; then
    if ! grep -E '^[[:space:]]*SymbolsPreproc' "$debian_conf" >>"$speechd/speechd.conf"; then
        echo "FAIL: no SymbolsPreproc settings in $debian_conf to test with" >&2
        exit 1
    fi
    # Orca speaks, and asks the server for symbols, in the language of the
    # desktop's locale: a Finnish one, made for this test alone.
    mkdir -p "$work/locale"
    localedef -c -i fi_FI -f UTF-8 "$work/locale/fi_FI.UTF-8" >/dev/null 2>&1 || true
    if [ ! -d "$work/locale/fi_FI.UTF-8" ]; then
        echo "FAIL: could not make a Finnish locale for the reader" >&2
        exit 1
    fi
    export ORCA_LOCPATH="$work/locale"
fi
cat >"$speechd/modules/timed.conf" <<CONF
GenericExecuteSynth "\"$here/timed_voice.sh\" \'\$DATA\'"
GenericDelimiters "."
GenericMaxChunkLength 1000
AddVoice "en" "male1" "plain"
AddVoice "fi" "male1" "plain"
DefaultVoice "plain"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "fi" "fi" "utf-8"
CONF
export SPOKEN_TEXT="$work/spoken.txt"
# Orca starts the speech server as a daemon of its own, which outlives the
# test's processes; it is this test's own by its socket in the private
# runtime folder.
before_cleanup() {
    local pid
    for pid in $(pgrep -f -- "--socket-path $XDG_RUNTIME_DIR/speech-dispatcher/" || true); do
        kill "$pid" 2>/dev/null || true
    done
}

# While a reader listens to the keys, Qt's bridge copies each key event to
# wait for the reader's answer, and drops the copy without freeing it when
# the control it was for has gone meanwhile: a box closed by that very key.
# That leak lies wholly inside libQt6Gui; under the sanitizers it is let be
# for the Orca run alone, the other suppressions kept.
if [ "${1:-}" = --orca ] && [[ "${LSAN_OPTIONS:-}" == *suppressions=* ]]; then
    supp=${LSAN_OPTIONS#*suppressions=}
    supp=${supp%%:*}
    { cat "$supp"; echo "leak:libQt6Gui.so"; } >"$work/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$supp/suppressions=$work/lsan.supp}
fi

# Debian's python3, which has the bindings, whatever python3 comes first on PATH.
status=0
dbus-run-session -- /usr/bin/python3 "$here/keyboard_game.py" "$game" "$work" "$@" </dev/null \
    2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
if [ "$status" -ne 0 ] && [ -s "$work/xvfb.log" ]; then
    echo "the X server's log:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"

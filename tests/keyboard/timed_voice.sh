#!/usr/bin/env bash
# The speech server's voice in the screen-reader test: it writes each text it
# is given with the moment it began and, if it was not cut off, the moment it
# ended, and takes as long to say it as espeak-ng's Finnish voice would at
# VOICE_WPM words a minute (175, Orca's default rate, unless set). The speech
# server queues and cancels it as it would a real voice.
#   timed_voice.sh TEXT        appends to $SPOKEN_TEXT:
#     start SECONDS TEXT
#     end SECONDS
set -u
text=${1//$'\n'/ }
began=$(date +%s.%N)
printf 'start %s %s\n' "$began" "$text" >>"$SPOKEN_TEXT"
# espeak-ng writes 16-bit mono samples at 22 050 Hz after a 44-byte header.
bytes=$(espeak-ng -v fi -s "${VOICE_WPM:-175}" --stdout -- "$text" 2>/dev/null | wc -c)
rest=$(awk -v bytes="$bytes" -v began="$began" -v now="$(date +%s.%N)" \
    'BEGIN { d = (bytes - 44) / 44100 - (now - began); printf "%.3f", (d > 0 ? d : 0) }')
sleep "$rest"
printf 'end %s\n' "$(date +%s.%N)" >>"$SPOKEN_TEXT"

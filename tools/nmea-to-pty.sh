#!/usr/bin/env bash
# Plays an NMEA log in real time onto a pseudo-terminal, so the program's GPS and AIS links can be
# tried without a receiver.
#
#   tools/nmea-to-pty.sh LOGFILE [LINK] [BAUD]
#
# LINK (default /tmp/corvane-nmea) is the device the program opens; BAUD defaults to 38400.
# Start the program with the port mapped to it, for example
#   CORVANE_SERIAL_PORTS=0=/tmp/corvane-nmea build/app/corvane
# and choose port 1 (COM1) for the GPS, or for the AIS with "combined GPS/AIS port" set, so both
# the own boat and the ships arrive on the one link. The log plays one epoch a second: a line
# whose UTC time (GGA, GLL, RMC) differs from the previous one waits for the next second.
# Ctrl-C stops it. Needs socat (tools/deps.sh installs it).
set -euo pipefail
log=${1:?usage: tools/nmea-to-pty.sh LOGFILE [LINK] [BAUD]}
link=${2:-/tmp/corvane-nmea}
baud=${3:-38400}
[ -r "$log" ] || { echo "cannot read $log" >&2; exit 1; }
command -v socat >/dev/null || { echo "socat is needed (tools/deps.sh installs it)" >&2; exit 1; }

play() {
    local last="" line t
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        case "$line" in
            \$??GGA,*|\$??RMC,*) t=${line#*,}; t=${t%%,*} ;;
            \$??GLL,*) t=$(cut -d, -f6 <<<"$line") ;;
            *) t="$last" ;;
        esac
        if [ -n "$last" ] && [ "$t" != "$last" ]; then
            sleep 1
        fi
        last=$t
        printf '%s\r\n' "$line"
    done < "$log"
}

echo "Playing $log on $link at $baud baud (Ctrl-C stops)" >&2
play | socat -u STDIN "PTY,link=$link,raw,echo=0,b$baud"

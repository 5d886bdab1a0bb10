#!/usr/bin/env bash
# Remakes the pictures of the README from a real run of whirligo in an 80x25
# xterm on a virtual X display:
#   docs/whirligo.gif   about 4 seconds at about 10 frames a second, with a
#                       Space pressed half-way (a new layout of the screen);
#   docs/screenshot.png a still, captured with ImageMagick's import.
# Needs the Debian packages xvfb, xterm, x11-utils, x11-apps, xdotool,
# imagemagick and fonts-dejavu-core:
#
#   apt-get install xvfb xterm x11-utils x11-apps xdotool imagemagick fonts-dejavu-core
#
#   docs/screenshot.sh [path/to/whirligo] [output.png] [output.gif]
#
# GEOMETRY sets the xterm's size (80x25 by default) and WHIRLIGO_ARGS the
# display's command tail, so a fitted screen is, for example:
#
#   GEOMETRY=132x43 WHIRLIGO_ARGS=--fit docs/screenshot.sh build/release/whirligo fit.png fit.gif
set -euo pipefail

binary=$(readlink -f "${1:-build/release/whirligo}")
still=$(readlink -f "${2:-docs/screenshot.png}")
movie=$(readlink -f "${3:-docs/whirligo.gif}")
frames_per_second=10
seconds=4
frames=$(mktemp -d)

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$frames/display" >/dev/null 2>&1 &
xvfb=$!
xterm_pid=
trap 'kill $xterm_pid 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$frames"' EXIT
for _ in $(seq 50); do [[ -s $frames/display ]] && break; sleep 0.1; done
[[ -s $frames/display ]] || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(<"$frames/display")

geometry=${GEOMETRY:-80x25}
read -r -a display_args <<<"${WHIRLIGO_ARGS:-}"
LANG=C.UTF-8 xterm -geometry "$geometry+0+0" -fa 'DejaVu Sans Mono' -fs 13 -bg black -fg grey90 \
  -xrm 'XTerm*forceBoxChars: true' -title whirligo -tn xterm-256color -e "$binary" "${display_args[@]}" &
xterm_pid=$!
window=
for _ in $(seq 50); do
  window=$(xwininfo -name whirligo 2>/dev/null | awk '/Window id:/ { print $4 }') && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "screenshot.sh: no xterm window came up" >&2; exit 1; }
sleep 2  # let the panels run a while

# The frames, each at its own time; a Space half-way lays out a new screen.
count=$((frames_per_second * seconds))
start=$(date +%s%N)
for ((i = 0; i < count; i++)); do
  due=$((start + i * 1000000000 / frames_per_second))
  now=$(date +%s%N)
  ((due > now)) && sleep "$(printf '0.%09d' $((due - now)))"
  date +%s%N >"$frames/$(printf '%03d' "$i").time"
  xwd -silent -nobdrs -id "$window" >"$frames/$(printf '%03d' "$i").xwd"
  if ((i == count / 2)); then
    xdotool windowfocus --sync "$window" key space
  fi
done

# Each frame stays up until the next one was taken (the last for a tenth of a
# second), so the GIF plays at the pace of the run.
arguments=()
for ((i = 0; i < count; i++)); do
  this=$(<"$frames/$(printf '%03d' "$i").time")
  if ((i + 1 < count)); then
    next=$(<"$frames/$(printf '%03d' $((i + 1))).time")
    delay=$(((next - this + 5000000) / 10000000))
  else
    delay=$((100 / frames_per_second))
  fi
  arguments+=(-delay "$delay" "$frames/$(printf '%03d' "$i").xwd")
done
convert "${arguments[@]}" -loop 0 +dither -layers Optimize "$movie"
size=$(stat -c %s "$movie")
echo "wrote $movie ($size bytes, $count frames)"
if ((size > 1024 * 1024)); then
  echo "screenshot.sh: $movie is over 1 MB" >&2
  exit 1
fi

import -window "$window" "$still"
echo "wrote $still"

#!/usr/bin/env bash
# Remakes docs/screenshot.png: whirligo in an 80x25 xterm on a virtual X
# display, captured with ImageMagick's import.
# Needs the Debian packages xvfb, xterm, imagemagick and fonts-dejavu-core.
#
#   docs/screenshot.sh [path/to/whirligo] [output.png]
set -euo pipefail

binary=$(readlink -f "${1:-build/release/whirligo}")
output=$(readlink -f "${2:-docs/screenshot.png}")
display=:$((90 + RANDOM % 9))

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xterm_pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

LANG=C.UTF-8 xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' -fs 13 -bg black -fg grey90 \
  -xrm 'XTerm*forceBoxChars: true' -title whirligo -tn xterm-256color -e "$binary" &
xterm_pid=$!
sleep 4  # let the panels run a while
window=$(xwininfo -name whirligo | awk '/Window id:/ { print $4 }')
import -window "$window" "$output"
echo "wrote $output"

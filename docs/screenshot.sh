#!/usr/bin/env bash
# Remakes the pictures of the README from real runs of whirligo, each in an
# xterm of its own on a virtual X display, in the display's default colours
# (the PC palette):
#   docs/whirligo.gif   80x25, a few seconds of each of two runs, at about 10
#                       frames a second;
#   docs/screenshot.png a still of an 80x25 run;
#   docs/fit.png        a still of --fit in a 160x50 xterm.
# Each run has a seed (--seed) whose first layout shows several kinds of
# panel at work; SEEDS overrides them ("gif gif still fit"). The xterm uses a
# fixed bitmap font (xfonts-base), whose glyphs stay inside their cells, so
# no shade or block leaves slivers in the next cell.
#
# Needs the Debian packages xvfb, xterm, x11-utils, imagemagick and
# xfonts-base (the use "pictures" of setup/packages.txt):
#
#   apt-get install xvfb xterm x11-utils imagemagick xfonts-base
#
#   docs/screenshot.sh [path/to/whirligo] [output folder]
set -euo pipefail

binary=$(readlink -f "${1:-build/release/whirligo}")
out=$(readlink -f "${2:-docs}")
read -r -a seeds <<<"${SEEDS:-1285 2433 212 1938}"
((${#seeds[@]} == 4)) || { echo "screenshot.sh: SEEDS takes four seeds" >&2; exit 1; }
frames_per_second=10
seconds_per_run=3
# The misc-fixed fonts of xfonts-base in their Unicode encoding: 9x18 for
# 80x25, 7x14 for the large screen.
font_80x25='-misc-fixed-medium-r-normal--18-120-100-100-c-90-iso10646-1'
font_160x50='-misc-fixed-medium-r-normal--14-130-75-75-c-70-iso10646-1'
work=$(mktemp -d)

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
xterm_pid=
trap 'kill $xterm_pid 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(<"$work/display")

# Starts the display in an xterm: start GEOMETRY FONT ARGUMENTS...; sets
# $window, and lets the panels run a while first.
start() {
  local geometry=$1 font=$2
  shift 2
  LANG=C.UTF-8 xterm -geometry "$geometry+0+0" -fn "$font" -bg black -fg grey90 -b 0 \
    -title whirligo-picture -tn xterm-256color -e "$binary" "$@" &
  xterm_pid=$!
  window=
  for _ in $(seq 50); do
    window=$(xwininfo -name whirligo-picture 2>/dev/null | awk '/Window id:/ { print $4 }') && [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "screenshot.sh: no xterm window came up" >&2; exit 1; }
  sleep 3
}
stop() {
  kill "$xterm_pid" 2>/dev/null || true
  wait "$xterm_pid" 2>/dev/null || true
  xterm_pid=
}

# The GIF: the frames of each run, each taken at its own time.
count=0
for seed in "${seeds[0]}" "${seeds[1]}"; do
  start 80x25 "$font_80x25" --seed="$seed"
  start_time=$(date +%s%N)
  for ((i = 0; i < frames_per_second * seconds_per_run; i++)); do
    due=$((start_time + i * 1000000000 / frames_per_second))
    now=$(date +%s%N)
    ((due > now)) && sleep "$(printf '0.%09d' $((due - now)))"
    name=$work/$(printf '%03d' "$count")
    date +%s%N >"$name.time"
    import -silent -window "$window" "$name.miff"
    count=$((count + 1))
  done
  # The last frame of a run stays up for a tenth of a second.
  echo $(($(<"$name.time") + 1000000000 / frames_per_second)) >"$name.end"
  stop
done

# Each frame stays up until the next one of its run was taken, so the GIF
# plays at the pace of the runs.
arguments=()
for ((i = 0; i < count; i++)); do
  name=$work/$(printf '%03d' "$i")
  this=$(<"$name.time")
  if [[ -f $name.end ]]; then
    next=$(<"$name.end")
  else
    next=$(<"$work/$(printf '%03d' $((i + 1))).time")
  fi
  arguments+=(-delay "$(((next - this + 5000000) / 10000000))" "$name.miff")
done
convert "${arguments[@]}" -loop 0 +dither -layers Optimize "$out/whirligo.gif"
size=$(stat -c %s "$out/whirligo.gif")
echo "wrote $out/whirligo.gif ($size bytes, $count frames)"
if ((size > 512 * 1024)); then
  echo "screenshot.sh: $out/whirligo.gif is over 512 kB" >&2
  exit 1
fi

start 80x25 "$font_80x25" --seed="${seeds[2]}"
import -silent -window "$window" "$out/screenshot.png"
stop
echo "wrote $out/screenshot.png"

start 160x50 "$font_160x50" --fit --seed="${seeds[3]}"
import -silent -window "$window" "$out/fit.png"
stop
echo "wrote $out/fit.png"

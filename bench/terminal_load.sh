#!/usr/bin/env bash
# What the display costs in a real terminal: runs whirligo in an 80x25 tmux
# pane for a while and reports its CPU share (from the scheduler's nanosecond
# counters in /proc/PID/task/*/schedstat) and the bytes per second it writes
# to the terminal (tmux pipe-pane), beside the same figures for cmatrix
# (Debian's package cmatrix) in the same run when it is installed, and for
# whirligo at --speed=0.25 and --speed=4. Then the latency of Esc and Space.
#
#   bench/terminal_load.sh [path/to/whirligo] [seconds]
set -euo pipefail

binary=${1:-build/release/whirligo}
seconds=${2:-10}
binary=$(readlink -f "$binary")
work=$(mktemp -d)
socket="whirligo-load-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tmux_() { tmux -L "$socket" "$@"; }
now_ns() { date +%s%N; }

# CPU time in nanoseconds of a process, all its threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }

# measure NAME COMMAND...: runs the command in its own window for $seconds
# and prints "NAME cpu% bytes/s".
measure() {
  local name=$1; shift
  local out="$work/$name.out"
  : > "$out"
  tmux_ new-window -d -t load -n "$name" "sleep 0.3; exec env LANG=C.UTF-8 $*"
  tmux_ pipe-pane -t "load:$name" -o "cat >> '$out'"
  local pid=""
  for _ in $(seq 100); do
    pid=$(pgrep -n -f "^$1" || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || { echo "$name did not start" >&2; return 1; }
  sleep 1  # past the start-up
  local c0 b0 t0 c1 b1 t1
  c0=$(cpu_ns "$pid"); b0=$(stat -c %s "$out"); t0=$(now_ns)
  sleep "$seconds"
  c1=$(cpu_ns "$pid"); b1=$(stat -c %s "$out"); t1=$(now_ns)
  tmux_ kill-window -t "load:$name"
  awk -v c=$((c1 - c0)) -v b=$((b1 - b0)) -v t=$((t1 - t0)) -v n="$name" \
    'BEGIN { printf "%-16s cpu %6.3f %%   output %9.0f bytes/s\n", n, 100 * c / t, b * 1e9 / t }'
}

tmux_ -f /dev/null new-session -d -s load -x 80 -y 25 -n idle "sleep 3600"
tmux_ set -g status off
tmux_ set -g default-terminal tmux-256color

echo "80x25 tmux pane, ${seconds} s each:"
measure whirligo "$binary"
if command -v cmatrix >/dev/null; then
  measure cmatrix "$(command -v cmatrix)"
else
  echo "cmatrix          not installed (apt-get install cmatrix) - no comparison"
fi
measure speed=0_25 "$binary" --speed=0.25
measure speed=4 "$binary" --speed=4

# Latency: from the key to its effect, over a few tries.
out="$work/latency.out"
: > "$out"
tmux_ new-window -d -t load -n latency "exec env LANG=C.UTF-8 '$binary'"
tmux_ pipe-pane -t load:latency -o "cat >> '$out'"
sleep 1
worst_space=0
for _ in 1 2 3 4 5; do
  # A new layout redraws the whole screen: thousands of bytes in one frame,
  # far more than any frame of animation.
  before=$(stat -c %s "$out"); t0=$(now_ns)
  tmux_ send-keys -t load:latency Space
  while [ $(( $(stat -c %s "$out") - before )) -lt 1500 ]; do :; done
  ms=$(( ($(now_ns) - t0) / 1000000 ))
  [ "$ms" -gt "$worst_space" ] && worst_space=$ms
  sleep 0.3
done
t0=$(now_ns)
tmux_ send-keys -t load:latency Escape
while tmux_ list-windows -F '#{window_name}' | grep -qx latency; do :; done
esc_ms=$(( ($(now_ns) - t0) / 1000000 ))
echo "latency    Space to a new screen at most ${worst_space} ms (5 tries), Esc to exit ${esc_ms} ms"

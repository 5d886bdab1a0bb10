#!/usr/bin/env bash
# What a frame costs the display beside the floor (bench/bare_loop.cpp: poll
# with a 33 ms timeout and one write of 180 bytes, 30 times a second) and
# cmatrix (Debian's package cmatrix, where installed), in tmux panes of
# 80x25 and 200x60, or the SIZES given (the display with --fit), all in one
# run:
# - system calls per frame: strace -c on each for SECONDS, the calls of each
#   kind over the writes (one write a frame);
# - CPU: the share of a core from the scheduler's nanosecond counters
#   (/proc/PID/task/*/schedstat) over SECONDS, in ROUNDS rounds that take
#   the programs in turn, and the median of the rounds.
#
#   bench/frame_cost.sh [build/release] [seconds] [rounds] [SIZES...]
#   bench/frame_cost.sh build/release 10 5 80x25 255x80 1000x400
set -euo pipefail

build=$(readlink -f "${1:-build/release}")
seconds=${2:-10}
rounds=${3:-5}
sizes=("${@:4}")
[ ${#sizes[@]} -gt 0 ] || sizes=(80x25 200x60)
work=$(mktemp -d)
socket="whirligo-cost-$$"
trap 'tmux -L "$socket-$started" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
command -v strace >/dev/null || { echo "bench/frame_cost.sh needs strace (Debian package strace)" >&2; exit 1; }

programs=(whirligo floor)
declare -A command=([whirligo]="$build/whirligo --fit" [floor]="$build/bench/whirligo_bare_loop")
if command -v cmatrix >/dev/null; then
  programs+=(cmatrix)
  command[cmatrix]=$(command -v cmatrix)
fi

# start NAME SIZE: the program in a tmux pane of SIZE, its pid in $pid.
# Each in a tmux server of its own, the last one ended first.
started=0
start() {
  local columns=${2%x*} rows=${2#*x}
  tmux -L "$socket-$started" kill-server 2>/dev/null || true
  started=$((started + 1))
  tmux -L "$socket-$started" -f /dev/null new-session -d -x "$columns" -y "$rows" \
    "exec env LANG=C.UTF-8 TERM=tmux-256color ${command[$1]}"
  tmux -L "$socket-$started" set -g status off >/dev/null
  sleep 1  # past the start-up
  pid=$(tmux -L "$socket-$started" list-panes -F '#{pane_pid}')
}

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }

# share PID: the share of a core over $seconds, in percent.
share() {
  local c0 t0 c1 t1
  c0=$(cpu_ns "$1"); t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ns "$1"); t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", 100 * c / t }'
}

echo "System calls per frame (strace -c, ${seconds} s; a frame is a write):"
for size in "${sizes[@]}"; do
  for name in "${programs[@]}"; do
    start "$name" "$size"
    timeout -s INT "$seconds" strace -c -p "$pid" -o "$work/strace" 2>/dev/null || true
    # Each row: % time, seconds, usecs/call, calls, [errors,] the call.
    awk -v name="$name" -v size="$size" '
      $1 ~ /^[0-9.]+$/ && $4 ~ /^[0-9]+$/ && $NF != "total" { calls[$NF] = $4 }
      END {
        writes = calls["write"] + 0
        line = sprintf("  %-8s %-7s %5d writes:", name, size, writes)
        for (call in calls) if (call != "total") line = line sprintf(" %s %.2f", call, writes ? calls[call] / writes : 0)
        print line
      }' "$work/strace"
  done
done

echo "CPU, share of a core over ${seconds} s, ${rounds} rounds in turn:"
declare -A shares
for round in $(seq "$rounds"); do
  for size in "${sizes[@]}"; do
    for name in "${programs[@]}"; do
      start "$name" "$size"
      shares[$name,$size]+="$(share "$pid") "
    done
  done
done
tmux -L "$socket-$started" kill-server 2>/dev/null || true
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for size in "${sizes[@]}"; do
  floor=$(echo "${shares[floor,$size]}" | median)
  for name in "${programs[@]}"; do
    m=$(echo "${shares[$name,$size]}" | median)
    awk -v n="$name" -v s="$size" -v m="$m" -v f="$floor" -v all="${shares[$name,$size]}" \
      'BEGIN { printf "  %-8s %-7s median %6.3f %%  (%.2f x the floor; rounds: %s)\n", n, s, m, m / f, all }'
  done
done

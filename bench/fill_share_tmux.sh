#!/usr/bin/env bash
# How full the screen looks in a real terminal: the real binary in tmux panes
# of 80x25 (the mode) and 160x50, 200x60 and 255x80 (--fit), a fresh run for
# each seed, read once when it has run a fixed time after its first frame;
# the median share of the panels' interiors (frame and separators left out)
# that shows anything but a blank, and the median panel count, per size.
#
#   bench/fill_share_tmux.sh [path/to/whirligo] [seeds] [seconds] [parallel runs]
set -euo pipefail

binary=$(readlink -f "${1:-build/release/whirligo}")
seeds=${2:-200}
seconds=${3:-2}
parallel=${4:-8}
work=$(mktemp -d)
trap 'for s in "$work"/*.sock; do [ -e "$s" ] && tmux -L "$(basename "$s" .sock)" kill-server 2>/dev/null; done; rm -rf "$work"' EXIT
printf 'set -g status off\nset -g default-terminal tmux-256color\n' > "$work/tmux.conf"

# run SIZE SEED: one fresh run; its screen in $work/SIZE-SEED.txt.
run() {
  local size=$1 seed=$2 columns=${1%x*} rows=${1#*x}
  local socket="whirligo-fill-$$-$size-$seed"
  local fit=--fit
  [ "$size" = 80x25 ] && fit=
  : > "$work/$socket.sock"
  tmux -u -L "$socket" -f "$work/tmux.conf" new-session -d -x "$columns" -y "$rows" \
    env -i PATH=/usr/bin:/bin LANG=C.UTF-8 TERM=tmux-256color "$binary" $fit --seed="$seed"
  # The first frame: the clock in row 1, within 20 s.
  local deadline=$((SECONDS + 20))
  until tmux -u -L "$socket" capture-pane -p | head -1 | grep -Eq '[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}'; do
    [ $SECONDS -lt $deadline ] || { echo "no first frame at $size seed $seed" >&2; break; }
    sleep 0.05
  done
  sleep "$seconds"
  tmux -u -L "$socket" capture-pane -p > "$work/$size-$seed.txt"
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -f "$work/$socket.sock"
}
export -f run
export work seconds binary

for size in 80x25 160x50 200x60 255x80; do
  seq 1 "$seeds" | xargs -P "$parallel" -I{} bash -c "run $size {}"
done

python3 - "$work" "$seeds" "$seconds" <<'PY'
import statistics, sys
work, seeds, seconds = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def figures(lines, columns, rows):
    grid = [line.ljust(columns)[:columns] for line in (lines + [''] * rows)[:rows]]
    rules = [0] + [r for r in range(1, rows - 1) if grid[r][0] == '╟'] + [rows - 1]
    cells = shown = panels = 0
    for top, bottom in zip(rules, rules[1:]):
        band = range(top + 1, bottom)
        walls = [0] + [c for c in range(1, columns - 1) if grid[top + 1][c] == '│'] + [columns - 1]
        panels += len(walls) - 1
        for r in band:
            for left, right in zip(walls, walls[1:]):
                for c in range(left + 1, right):
                    cells += 1
                    shown += grid[r][c] != ' '
    return shown / cells, panels

print(f"{seeds} seeds, read {seconds} s after the first frame")
print(f"{'screen':8} {'median share':>13} {'of 80x25':>9} {'median panels':>14} {'panels':>12}")
base = None
for size in ['80x25', '160x50', '200x60', '255x80']:
    columns, rows = map(int, size.split('x'))
    runs = []
    for seed in range(1, seeds + 1):
        with open(f"{work}/{size}-{seed}.txt", encoding='utf-8') as f:
            runs.append(figures(f.read().split('\n'), columns, rows))
    share = statistics.median(s for s, _ in runs)
    panels = [p for _, p in runs]
    base = base or share
    print(f"{size:8} {100 * share:12.1f}% {100 * share / base:8.0f}% {statistics.median(panels):14.1f} "
          f"{min(panels):5} to {max(panels)}")
PY

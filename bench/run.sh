#!/usr/bin/env bash
# Builds the Release preset and runs every benchmark, then prints one table of the figures
# with their targets. The game's frame and start-up run RUNS times (default 3); each row shows
# the run with the median value. Figures are for a quiet machine: on a loaded one, say so.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-3}
jobs=${JOBS:-3}
# ccache speeds up rebuilds where it is installed; the build does not need it.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake --preset release >&2
cmake --build --preset release --parallel "$jobs" --target torvane >&2 \
  $(cd bench && ls *.cpp | sed 's/^/bench_/; s/\.cpp$//')

bin=build/release/bench
out=build/release/bench-results
rm -rf "$out"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

# The window figures need a display; a virtual one serves where there is none.
startup=("$bin/bench_startup")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  startup=(xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/bench_startup")
fi

# The frame once more with the data folder in memory: the frames run back to back, so the save
# writer's flushes overlap many of them, and on a virtual disk a flush slows whatever runs.
memory=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then memory=/dev/shm; fi

for ((run = 1; run <= runs; ++run)); do
  echo "run $run of $runs: game_frame, startup" >&2
  "$bin/bench_game_frame" >"$out/game_frame.$run.txt"
  "${startup[@]}" >"$out/startup.$run.txt"
  if [ -n "$memory" ]; then
    TMPDIR=$memory "$bin/bench_game_frame" | awk -F'\t' '
      $1 == "row" && $2 == "game frame, 60 gears: median" { median = $3 + 0 }
      $1 == "row" && $2 == "game frame, 60 gears: p99" { p99 = $3 + 0 }
      END { if (median > 0) printf "row\tp99 / median, data folder in memory\t%.2f x\t(reference)\tmet\n", p99 / median }
    ' >"$out/memory.$run.txt"
  fi
done
for program in "$bin"/bench_*; do
  name=$(basename "$program" | sed 's/^bench_//')
  case "$name" in game_frame | startup) continue ;; esac
  echo "running $name" >&2
  "$program" >"$out/$name.txt" 2>&1
done

echo
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-46s %16s   %-22s %s\n' "figure" "value" "target" "verdict"
for name in game_frame memory startup; do
  [ -e "$out/$name.1.txt" ] || continue
  cat "$out/$name".*.txt | grep '^row' | awk -F'\t' '
    { key = $2; n[key]++; v[key, n[key]] = $3 + 0; line[key, n[key]] = $0; if (!(key in seen)) { seen[key] = 1; order[++count] = key } }
    END {
      for (k = 1; k <= count; ++k) {
        key = order[k]; m = n[key]
        for (i = 1; i <= m; ++i) idx[i] = i
        for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (v[key, idx[j]] < v[key, idx[i]]) { t = idx[i]; idx[i] = idx[j]; idx[j] = t }
        split(line[key, idx[int((m + 1) / 2)]], f, "\t")
        printf "%-46s %16s   %-22s %s\n", f[2], f[3], f[4], f[5]
      }
    }'
done
grep -h 'note:\|no display' "$out"/startup.*.txt | sort -u || true
echo
echo "board (bench/board):"
grep -A4 '^tiles' "$out/board.txt" || true
grep 'full 60-tile board' "$out/board.txt" || true
echo
echo "amounts against raw GMP (bench/amounts):"
sed -n '/^operation/,$p' "$out/amounts.txt"
for name in frame save; do
  echo
  echo "$name (bench/$name):"
  grep -E '^BM_' "$out/$name.txt" || true
done
echo
echo "full outputs in $out"

#!/usr/bin/env bash
# Measures the component against the peer that users pick today (RTKLIB's
# readpcv / searchpcv / antmodel from Debian's librtklib-dev) and prints one
# table of medians and ratios.
#
# It builds the project's Release benchmarks (build-release/) and the peer's
# benchmark (../shared/peer-bench, or ANTFAC_PEER_BENCH), writes synthetic
# ANTEX files of 1, 10 and 100 times a real IGS file's size with the
# project's generator (each synced and dropped from the page cache, to be
# read back as a file on disk is), and then runs, trial after trial, the peer and the
# project's host benchmark (the real plug-in and library, through LoadApp,
# the factory and the antenna and iterator interfaces) alternately, pinned
# to one core. Each figure is the median over the trials.
#
#   scripts/bench-peer.sh
#   ANTFAC_BENCH_CPU=5 ANTFAC_BENCH_TRIALS=9 ANTFAC_BENCH_MIN_MS=200 scripts/bench-peer.sh
#
# ANTFAC_BENCH_CPU: the core (default 3, or the last one on a smaller
# machine); ANTFAC_BENCH_TRIALS: trials (default 9); ANTFAC_BENCH_MIN_MS: the
# least duration of one timed run of a figure (default 100);
# ANTFAC_BENCH_DIR: where the files and raw outputs go (default
# $TMPDIR/antfac-bench-peer); ANTFAC_BENCH_X1000=1 adds the rows of a file
# 1000 times a real one's size (2.7 GB, written to /var/tmp, or
# ANTFAC_BENCH_BIG_DIR, and deleted at the end; ANTFAC_BENCH_X1000_TRIALS
# trials, default 3). A benchmark, not a test: it asserts nothing about
# speed.
#
# Besides the peer's own benchmark, bench/peer/PeerFigures.cpp gives the
# peer's side of the rows it has no figure for (readpcv plus one antmodel
# per record, antmodel of a record drawn at random), and
# bench/peer/ReadpcvMemory.cpp the peer's memory.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/jobs.sh"

cpus=$(nproc)
cpu=${ANTFAC_BENCH_CPU:-$((cpus > 3 ? 3 : cpus - 1))}
trials=${ANTFAC_BENCH_TRIALS:-9}
minMs=${ANTFAC_BENCH_MIN_MS:-100}
work=${ANTFAC_BENCH_DIR:-${TMPDIR:-/tmp}/antfac-bench-peer}
peerSource=${ANTFAC_PEER_BENCH:-$top/../shared/peer-bench}
ngs=/usr/share/rtklib/ngs_abs.pcv
scales=(1 10 100)
x1000=${ANTFAC_BENCH_X1000:-0}
bigTrials=${ANTFAC_BENCH_X1000_TRIALS:-3}
bigDir=${ANTFAC_BENCH_BIG_DIR:-/var/tmp}
for number in "$cpu" "$trials" "$minMs" "$bigTrials"; do
  [[ $number =~ ^[0-9]+$ ]] || { echo "ANTFAC_BENCH_CPU, _TRIALS, _MIN_MS and _X1000_TRIALS are whole numbers" >&2; exit 2; }
done
[[ $x1000 =~ ^[01]$ ]] || { echo "ANTFAC_BENCH_X1000 is 0 or 1" >&2; exit 2; }

"$top/scripts/install-dependencies.sh" --peer-bench

echo "building the Release benchmarks and the peer's benchmark" >&2
build=$top/build-release
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DANTFAC_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target antfac_host_bench make_synthetic_antex >/dev/null
mkdir -p "$work/raw"
peer=$(OUT="$work/peer" "$peerSource/build.sh")
peerMemory=$work/peer/readpcv_memory
g++ -O2 -std=c++17 -Wall -Wextra -o "$peerMemory" "$top/bench/peer/ReadpcvMemory.cpp" -lRTKLib -lm
peerFigures=$work/peer/peer_figures
g++ -O2 -std=c++17 -Wall -Wextra -I"$top" -o "$peerFigures" "$top/bench/peer/PeerFigures.cpp" -lRTKLib -lm
host=$build/stage/bin/antfac_host_bench

echo "writing the synthetic ANTEX files into $work" >&2
for scale in "${scales[@]}"; do
  "$build/stage/bin/make_synthetic_antex" "$work/x$scale.atx" "$scale"
  # Written to disk and dropped from the page cache, so that the first read
  # brings the file back through readahead, as it does a file that has lain
  # on disk. Left in the page cache as the generator's small writes put it
  # there, the file is held in small pages, and every read of it (ours, the
  # peer's, fread's) pays the kernel's work per page on each of them.
  dd of="$work/x$scale.atx" oflag=nocache conv=notrunc,fdatasync count=0 status=none
done
"$peer" check "$work/x1.atx" "$ngs" >/dev/null

pinned=(taskset -c "$cpu")
rm -f "$work"/raw/*
for ((trial = 1; trial <= trials; ++trial)); do
  echo "trial $trial of $trials on core $cpu" >&2
  for scale in "${scales[@]}"; do
    file=$work/x$scale.atx
    "${pinned[@]}" "$peer" bench "$file" "$ngs" --trials 1 --min-ms "$minMs" >"$work/raw/peer-x$scale-$trial"
    "${pinned[@]}" "$host" open "$file" --trials 1 --min-ms "$minMs" >"$work/raw/open-x$scale-$trial"
    "$host" memory "$file" >"$work/raw/memory-x$scale-$trial"
    "$peerMemory" "$file" >"$work/raw/peer-memory-x$scale-$trial"
    "${pinned[@]}" "$host" models "$file" --trials 1 --min-ms "$minMs" >"$work/raw/models-x$scale-$trial"
    "${pinned[@]}" "$peerFigures" models "$file" --trials 1 --min-ms "$minMs" >"$work/raw/peer-models-x$scale-$trial"
  done
  "${pinned[@]}" "$host" open "$ngs" --trials 1 --min-ms "$minMs" >"$work/raw/open-ngs-$trial"
  "${pinned[@]}" "$host" requests "$work/x1.atx" --trials 1 --min-ms "$minMs" >"$work/raw/requests-$trial"
done

# The x1000 file: written, measured (the peer and antfac alternately, one
# open a trial) and deleted again, whatever happens in between.
big=$bigDir/antfac-bench-x1000.atx
if [ "$x1000" = 1 ]; then
  trap 'rm -f "$big"' EXIT
  echo "writing the x1000 file $big" >&2
  "$build/stage/bin/make_synthetic_antex" "$big" 1000
  dd of="$big" oflag=nocache conv=notrunc,fdatasync count=0 status=none
  for ((trial = 1; trial <= bigTrials; ++trial)); do
    echo "x1000 trial $trial of $bigTrials on core $cpu" >&2
    "${pinned[@]}" "$peerFigures" open "$big" --trials 1 --min-ms 0 >"$work/raw/peer-open-x1000-$trial"
    "${pinned[@]}" "$host" open "$big" --trials 1 --min-ms 0 >"$work/raw/open-x1000-$trial"
    "$host" memory "$big" >"$work/raw/memory-x1000-$trial"
    "$peerMemory" "$big" >"$work/raw/peer-memory-x1000-$trial"
  done
fi

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print v[int((NR + 1) / 2)] }'; }

# The figure NAME over the raw files RAW-1 .. RAW-COUNT (COUNT: the trials),
# of antfac or of the peer's figures that print the same lines.
ours() {
  local raw=$1 name=$2 count=${3:-$trials}
  for ((t = 1; t <= count; ++t)); do awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$work/raw/$raw-$t"; done | median
}

# The peer's figure NAME in the section that starts with SECTION.
theirs() {
  local raw=$1 section=$2 name=$3
  for ((t = 1; t <= trials; ++t)); do
    awk -v s="== $section" -v n="$name" '
      /^== / { inside = index($0, s) == 1; next }
      inside && index($0, n) == 1 { split(substr($0, length(n) + 1), f, " "); print f[1]; exit }' "$work/raw/$raw-$t"
  done | median
}

f() { awk -v v="$1" -v p="$2" 'BEGIN { printf "%.*f", p, v }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; printf(r < 0.1 ? "%.3fx" : "%.2fx", r) }'; }
mb() { awk -v v="$1" 'BEGIN { printf "%.2f MB", v / 1e6 }'; }

echo
echo "antfac against RTKLIB 2.4.3 b34 (Debian): medians of $trials interleaved trials on core $cpu"
echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(date -u +%Y-%m-%d)"
echo
echo "| figure | antfac | peer | ratio |"
echo "|---|---|---|---|"
for scale in "${scales[@]}"; do
  file=$work/x$scale.atx
  bytes=$(stat -c %s "$file")
  antennas=$((scale * 216))
  open=$(ours "open-x$scale" open)
  readpcv=$(theirs "peer-x$scale" "$file ==" "readpcv (ms/load)")
  fread=$(theirs "peer-x$scale" "$file ==" "baseline fread whole file (ms/read)")
  echo "| open, x$scale ($(mb "$bytes"), $antennas antennas) | $(f "$open" 2) ms | readpcv $(f "$readpcv" 2) ms; fread of the bytes $(f "$fread" 2) ms | $(ratio "$open" "$readpcv") readpcv, $(ratio "$open" "$fread") fread |"
done
for scale in "${scales[@]}"; do
  heap=$(ours "memory-x$scale" heap)
  resident=$(ours "memory-x$scale" resident)
  peerHeap=$(ours "peer-memory-x$scale" heap)
  peerResident=$(ours "peer-memory-x$scale" resident)
  echo "| memory after open, x$scale: heap (resident) | $(mb "$heap") ($(mb "$resident")) | $(mb "$peerHeap") ($(mb "$peerResident")) | $(ratio "$heap" "$peerHeap") |"
done
x1=$work/x1.atx
present=$(theirs peer-x1 "$x1 ==" "searchpcv present name (ns/lookup)")
absent=$(theirs peer-x1 "$x1 ==" "searchpcv absent name (ns/lookup)")
antmodel=$(theirs peer-x1 "antmodel" "antmodel opt=1 offset+pcv (ns/call)")
byNameHeld=$(ours requests find_by_name_held)
noazi=$(ours requests correction_noazi)
grid=$(ours requests correction_grid)
walk=$(ours requests iterator_walk)
# The lookups of each naming system, names in a fixed cycle and drawn at
# random: FindByName and FindByAlias of present names against searchpcv of a
# present name, FindByAlias of an absent one against searchpcv of an absent one.
for system in none rinex; do
  suffix=; [ "$system" = rinex ] && suffix=_rinex
  for order in cycle random; do
    infix=; [ "$order" = random ] && infix=_random
    byName=$(ours requests "find_by_name$infix$suffix")
    byAlias=$(ours requests "find_by_alias$infix$suffix")
    echo "| FindByName, present (+ release), $system naming system, names in a $order | $(f "$byName" 1) ns | searchpcv $(f "$present" 0) ns | $(ratio "$byName" "$present") |"
    echo "| FindByAlias, present (+ release), $system naming system, names in a $order | $(f "$byAlias" 1) ns | searchpcv $(f "$present" 0) ns | $(ratio "$byAlias" "$present") |"
  done
  byAliasAbsent=$(ours requests "find_by_alias_absent$suffix")
  echo "| FindByAlias, absent, $system naming system | $(f "$byAliasAbsent" 1) ns | searchpcv $(f "$absent" 0) ns | $(ratio "$byAliasAbsent" "$absent") |"
done
echo "| FindByName, present (+ release), antenna the host holds | $(f "$byNameHeld" 1) ns | searchpcv $(f "$present" 0) ns | $(ratio "$byNameHeld" "$present") |"
echo "| GetPhaseCenterCorrection, elevation-only / azimuth grid | $(f "$noazi" 1) / $(f "$grid" 1) ns | antmodel $(f "$antmodel" 1) ns | $(ratio "$noazi" "$antmodel") / $(ratio "$grid" "$antmodel") |"
echo "| CreateIterator + walk, per antenna | $(f "$walk" 1) ns | - | - |"
# Every antenna's model built, as the peer's open builds them all: the open
# and each antenna's first use through the component, against readpcv and
# one antmodel per record; the first use of one antenna is the difference
# from the open alone, per antenna.
for scale in "${scales[@]}"; do
  file=$work/x$scale.atx
  all=$(ours "models-x$scale" open_all_models)
  peerAll=$(ours "peer-models-x$scale" readpcv_all_models)
  fread=$(theirs "peer-x$scale" "$file ==" "baseline fread whole file (ms/read)")
  echo "| open + every antenna's model, x$scale | $(f "$all" 2) ms | readpcv + antmodel per record $(f "$peerAll" 2) ms; fread of the bytes $(f "$fread" 2) ms | $(ratio "$all" "$peerAll") |"
done
firstUse=$(awk -v a="$(ours models-x1 open_all_models)" -v o="$(ours models-x1 open)" -v n="$(ours models-x1 antennas)" \
  'BEGIN { printf "%.2f", (a - o) * 1000 / n }')
echo "| first use of one antenna (its model built), x1 | $firstUse us | - | - |"
for scale in 1 100; do
  random=$(ours "models-x$scale" corrections_random)
  peerRandom=$(ours "peer-models-x$scale" antmodel_random)
  echo "| GetPhaseCenterCorrection over all $((scale * 216)) held antennas of x$scale, antenna and direction at random | $(f "$random" 1) ns | antmodel $(f "$peerRandom" 1) ns | $(ratio "$random" "$peerRandom") |"
done
ngsOpen=$(ours open-ngs open)
ngsReadpcv=$(theirs peer-x1 "$ngs ==" "readpcv (ms/load)")
ngsFread=$(theirs peer-x1 "$ngs ==" "baseline fread whole file (ms/read)")
echo "| open, NGS $(basename "$ngs") ($(mb "$(stat -c %s "$ngs")")) | $(f "$ngsOpen" 3) ms | readpcv $(f "$ngsReadpcv" 3) ms; fread of the bytes $(f "$ngsFread" 3) ms | $(ratio "$ngsOpen" "$ngsReadpcv") readpcv, $(ratio "$ngsOpen" "$ngsFread") fread |"
if [ "$x1000" = 1 ]; then
  open=$(ours open-x1000 open "$bigTrials")
  readpcv=$(ours peer-open-x1000 readpcv "$bigTrials")
  fread=$(ours peer-open-x1000 fread "$bigTrials")
  heap=$(ours memory-x1000 heap "$bigTrials")
  peerHeap=$(ours peer-memory-x1000 heap "$bigTrials")
  echo "| open, x1000 ($(mb "$(stat -c %s "$big")"), 216000 antennas; $bigTrials trials) | $(f "$open" 0) ms | readpcv $(f "$readpcv" 0) ms; fread of the bytes $(f "$fread" 0) ms | $(ratio "$open" "$readpcv") readpcv, $(ratio "$open" "$fread") fread |"
  echo "| memory after open, x1000: heap | $(mb "$heap") | $(mb "$peerHeap") | $(ratio "$heap" "$peerHeap") |"
fi
echo
echo "The database library's own calls within those figures (made directly, without the component):"
echo
echo "| library call | time |"
echo "|---|---|"
echo "| PcvFindByName (in FindByName) | $(f "$(ours requests library_find_by_name)" 1) ns |"
echo "| PcvResolveAlias (in FindByAlias) | $(f "$(ours requests library_resolve_alias)" 1) ns |"
echo "| PcvNextAntenna, per antenna (in the walk) | $(f "$(ours requests library_next_antenna)" 1) ns |"
echo "| PcvGetCurrentTable (in every correction) | $(f "$(ours requests library_current_table)" 1) ns |"
echo
echo "lookups, corrections and the walk on x1; raw outputs in $work/raw"

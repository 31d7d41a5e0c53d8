#!/usr/bin/env bash
# ladder.sh MATCH [GAMES2] [GAMES4] [JOBS]: the skill ladder, every game from
# random opening plies (KELPWICK_OPENING_PLIES, default 4) drawn from the seed.
#  - Each level plays the level below and "AI: Awesome" plays "AI: Bad", two
#    players on 6x6, 7x7, 8x8 and 10x10, GAMES2 games in each seat order
#    (default 200); the two orders play the same openings, in pairs.
#  - "AI: Good" and "AI: Awesome" play the fixed yardstick, reference seats
#    d5 to d8 (a plain alpha-beta of that depth, see kelpwick-match --help),
#    on 7x7 and 8x8, KELPWICK_REFERENCE_GAMES games in each seat order
#    (default 20; the deep ones are slow).
#  - "AI: Good" and "AI: Awesome" play three "AI: Bad" seats, four players on
#    8x8 and 12x12, in each seat in turn (GAMES4 games each, default 100).
# The tree search stops at the levels' node limits alone, so the table
# repeats exactly. KELPWICK_AWESOME_GAMES sets the games of the two-player
# matches of "AI: Awesome" against the levels (default GAMES2). Prints one
# line per match: the wins of the level named (ties and unfinished games are
# not won), with a 95% interval (Wilson's), and the games that reached the
# move cap (2000 moves) unfinished.
set -euo pipefail
match=$1
games2=${2:-200}
games4=${3:-100}
jobs=${4:-4}
plies=${KELPWICK_OPENING_PLIES:-4}
reference_games=${KELPWICK_REFERENCE_GAMES:-20}

# A run: size, players, games, the level whose wins count, then the seat
# lists of the match (one per seat order or seat turn).
runs=()
for size in 6x6 7x7 8x8 10x10; do
  for pair in "2 1" "4 2" "8 4" "8 1"; do
    set -- $pair
    n=$games2
    if [ "$1" = 8 ]; then n=${KELPWICK_AWESOME_GAMES:-$games2}; fi
    runs+=("$size 2 $n $1 $1,$2 $2,$1")
  done
done
for size in 7x7 8x8; do
  for level in 4 8; do
    for depth in 5 6 7 8; do
      runs+=("$size 2 $reference_games $level $level,d$depth d$depth,$level")
    done
  done
done
for size in 8x8 12x12; do
  for level in 4 8; do
    runs+=("$size 4 $games4 $level $level,1,1,1 1,$level,1,1 1,1,$level,1 1,1,1,$level")
  done
done

one() {
  local size=$1 players=$2 games=$3 level=$4
  shift 4
  local won=0 total=0 unfinished=0 out seats
  for seats in "$@"; do
    out=$("$match" --quiet --seed 22 --games "$games" --size "$size" --players "$players" --seats "$seats" \
      --opening-plies "$plies" --max-moves 2000)
    won=$((won + $(sed -nE "s/^level $level: won ([0-9]+) of .*/\1/p" <<<"$out")))
    total=$((total + $(sed -nE 's/^games: ([0-9]+) .*/\1/p' <<<"$out")))
    unfinished=$((unfinished + $(sed -nE 's/^games: [0-9]+ \(finished [0-9]+, unfinished ([0-9]+)\)/\1/p' <<<"$out")))
  done
  awk -v size="$size" -v players="$players" -v seats="$*" -v level="$level" -v won="$won" -v n="$total" \
    -v unfinished="$unfinished" 'BEGIN {
      if (n == 0) { printf "%-6s %s players  seats %-31s level %s: no game played\n", size, players, seats, level; exit }
      p = won / n; z = 1.96
      centre = (p + z * z / (2 * n)) / (1 + z * z / n)
      half = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
      printf "%-6s %s players  seats %-31s level %s won %4d of %4d (%5.1f%%, 95%% interval %5.1f-%5.1f%%), unfinished %d\n",
        size, players, seats, level, won, n, 100 * p, 100 * (centre - half), 100 * (centre + half), unfinished
    }'
}
export -f one
export match plies
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'one {}'

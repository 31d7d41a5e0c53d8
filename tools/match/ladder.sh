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
# JOBS processes play at once (default 4): each plays at most
# KELPWICK_LADDER_CHUNK games (default 10) of one seat list, with a seed of its
# own (22 for a match's first chunk, 23 for its second ...), the same for every
# seat list of the match, so that seat orders still play the same openings in
# pairs. KELPWICK_LADDER_ONLY, an extended regular expression, keeps only the
# matches whose line ("SIZE PLAYERS players seats S1 S2 ... level L") it
# matches, e.g. '^7x7 2 players seats 8,4 '.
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

chunk=${KELPWICK_LADDER_CHUNK:-10}
only=${KELPWICK_LADDER_ONLY:-}
# The processes to run: the match's index, size, players, games, seed, seats.
jobs_list=()
labels=()
index=0
for run in "${runs[@]}"; do
  set -- $run
  size=$1 players=$2 games=$3 level=$4
  shift 4
  label="$size $players players seats $* level $level"
  labels+=("$label")
  if [ -z "$only" ] || grep -qE -- "$only" <<<"$label"; then
    for ((first = 0, c = 0; first < games; first += chunk, c++)); do
      n=$((games - first < chunk ? games - first : chunk))
      for seats in "$@"; do jobs_list+=("$index $size $players $n $((22 + c)) $level $seats"); done
    done
  fi
  index=$((index + 1))
done

# One process: prints "INDEX WON GAMES UNFINISHED".
one() {
  local index=$1 size=$2 players=$3 games=$4 seed=$5 level=$6 seats=$7 out
  if ! out=$("$match" --quiet --seed "$seed" --games "$games" --size "$size" --players "$players" --seats "$seats" \
    --opening-plies "$plies" --max-moves 2000); then
    echo "ladder: $match failed with --seed $seed --games $games --size $size --players $players --seats $seats" >&2
    exit 255  # xargs stops, and so does the ladder
  fi
  echo "$index $(sed -nE "s/^level $level: won ([0-9]+) of .*/\1/p" <<<"$out") \
$(sed -nE 's/^games: ([0-9]+) .*/\1/p' <<<"$out") \
$(sed -nE 's/^games: [0-9]+ \(finished [0-9]+, unfinished ([0-9]+)\)/\1/p' <<<"$out")"
}
export -f one
export match plies
results=$(printf '%s\n' "${jobs_list[@]}" | xargs -P "$jobs" -I{} bash -c 'one {}')

# A line per match, in the order above, with Wilson's 95% interval.
for ((index = 0; index < ${#labels[@]}; index++)); do
  read -r won n unfinished < <(awk -v i="$index" '$1 == i { w += $2; n += $3; u += $4; seen = 1 }
    END { if (seen) print w + 0, n + 0, u + 0 }' <<<"$results") || continue
  set -- ${labels[$index]}
  size=$1 players=$2 level=${!#}
  seats=$(sed -E 's/^.* seats (.*) level [0-9]+$/\1/' <<<"${labels[$index]}")
  awk -v size="$size" -v players="$players" -v seats="$seats" -v level="$level" -v won="$won" -v n="$n" \
    -v unfinished="$unfinished" 'BEGIN {
      if (n == 0) { printf "%-6s %s players  seats %-31s level %s: no game played\n", size, players, seats, level; exit }
      p = won / n; z = 1.96
      centre = (p + z * z / (2 * n)) / (1 + z * z / n)
      half = z * sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
      printf "%-6s %s players  seats %-31s level %s won %4d of %4d (%5.1f%%, 95%% interval %5.1f-%5.1f%%), unfinished %d\n",
        size, players, seats, level, won, n, 100 * p, 100 * (centre - half), 100 * (centre + half), unfinished
    }'
done

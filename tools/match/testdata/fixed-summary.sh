#!/usr/bin/env bash
# Stands in for kelpwick-match in the ladder script's test: whatever it is
# asked, the summary of 10 games, 1 unfinished, and 7 wins for every level.
echo "games: 10 (finished 9, unfinished 1)"
for level in 1 2 4 8; do
  echo "level $level: won 7 of 9 finished games (77.8%); think time per move median 1.000 ms, max 1.000 ms"
done

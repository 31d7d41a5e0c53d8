#!/usr/bin/env bash
# paired-openings.sh MATCH: plays four games from four random opening plies in
# both seat orders, "AI: OK" against a reference seat, and prints "paired
# openings, N different" when game k of one order starts from the same board
# as game k of the other (N: how many different openings the four games had),
# else the two lists.
set -uo pipefail
match=$1
openings() {
  "$match" --seed 9 --games 4 --size 6x6 --opening-plies 4 --seats "$1" |
    sed -nE 's/^game ([0-9]+) \(seed [0-9]+, opening ([0-9a-f]+)\).*/\1 \2/p'
}
first=$(openings 2,d1) || exit 1
second=$(openings d1,2) || exit 1
if [ "$(wc -l <<<"$first")" -ne 4 ] || [ "$first" != "$second" ]; then
  echo "the openings differ between the seat orders:"
  diff <(echo "$first") <(echo "$second")
  exit 1
fi
echo "paired openings, $(cut -d' ' -f2 <<<"$first" | sort -u | wc -l) different"

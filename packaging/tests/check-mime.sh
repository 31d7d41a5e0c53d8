#!/usr/bin/env bash
# The game's file types as the desktop reads them. The MIME package file is
# compiled by update-mime-database in a staged tree (which reports faults on
# standard error but still exits 0, so any output fails; a copy with a fault
# planted must be reported), then gio names the type of files the game's own
# writer made (kelpwick-seeds), with their extension and without it, with the
# comment and the icon name of each type; files that only look alike are not
# taken for the game's. Last, xdg-open in a session with no desktop
# environment (a bare window manager) starts the desktop entry with a game
# file, with and without its extension.
# Usage: check-mime.sh MIME-XML SEEDS-PROGRAM SCRATCH-DIR DESKTOP-ENTRY
set -uo pipefail
xml=$1
seeds=$2
scratch=$3
desktop=$4
status=0
rm -rf "$scratch"
mkdir -p "$scratch"
for tool in update-mime-database gio iconv xdg-open update-desktop-database mimetype; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool was not found (bash scripts/install-deps.sh --tests)"; exit 1; }
done

# compile DIR XML: the MIME database of DIR/share from that one package file;
# prints what update-mime-database said.
compile() {
  mkdir -p "$1/share/mime/packages" "$1/home"
  cp "$2" "$1/share/mime/packages/org.tollmere.Kelpwick.xml"
  XDG_DATA_DIRS="$1/share" XDG_DATA_HOME="$1/home" update-mime-database "$1/share/mime" 2>&1
}
said=$(compile "$scratch/planted" <(sed 's/<glob pattern=/<glob patern=/' "$xml"))
case $said in
  *"Missing 'pattern' attribute"*) echo "ok   a planted fault is reported: $(echo "$said" | head -n 1)" ;;
  *) echo "FAIL: update-mime-database did not report the planted fault (it said: $said)"; status=1 ;;
esac
said=$(compile "$scratch/staged" "$xml")
if [ -n "$said" ]; then
  echo "FAIL: update-mime-database reports on $xml:"
  echo "$said" | sed 's/^/  | /'
  exit 1
fi
echo "ok   update-mime-database compiles $xml without a word"

# The staged types beside the system's.
env_gio=(env XDG_DATA_DIRS="$scratch/staged/share:/usr/share" XDG_DATA_HOME="$scratch/staged/home")
type_of() { "${env_gio[@]}" gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
icon_of() { "${env_gio[@]}" gio info -a standard::icon "$1" | sed -n 's/^ *standard::icon: //p' | cut -d, -f1; }

"$seeds" "$scratch/samples" >/dev/null || { echo "FAIL: $seeds could not write the sample files"; exit 1; }
mkdir -p "$scratch/bare"
checked=0
for file in "$scratch"/samples/save-*.kwg "$scratch"/samples/board-*.kwm; do
  case $file in
    *.kwg) want=application/x-kelpwick-savegame ;;
    *) want=application/x-kelpwick-gameboard ;;
  esac
  bare="$scratch/bare/$(basename "${file%.*}")"
  cp "$file" "$bare"
  for f in "$file" "$bare"; do
    got=$(type_of "$f")
    if [ "$got" != "$want" ]; then
      echo "FAIL: $(basename "$f") is taken for '$got', not $want"
      status=1
    fi
    checked=$((checked + 1))
  done
  if [ "$(icon_of "$bare")" != "${want/\//-}" ]; then
    echo "FAIL: $(basename "$bare") is shown with the icon '$(icon_of "$bare")', not ${want/\//-}"
    status=1
  fi
done
if [ "$checked" -lt 4 ]; then
  echo "FAIL: kelpwick-seeds wrote no save game or gameboard to check"
  status=1
fi
[ "$status" -eq 0 ] && echo "ok   $checked files of the game's writer, with and without their extension, are known by type and icon"

for pair in "application/x-kelpwick-savegame|Kelpwick save game" "application/x-kelpwick-gameboard|Kelpwick gameboard"; do
  type=${pair%%|*}
  comment=${pair#*|}
  if ! grep -q "<comment>$comment</comment>" "$scratch/staged/share/mime/$type.xml" 2>/dev/null; then
    echo "FAIL: the type $type is not described as '$comment'"
    status=1
  fi
done

# Alike, but not the game's: another player count, another kind byte, text;
# the first four bytes of a game file alone; a file of 32-bit big-endian
# numbers; text in UTF-32BE; seats that are neither a person nor a computer
# player; a board too small or too large; a file that ends in the seats.
printf '\001\000\000\005\000\000' >"$scratch/bare/five-players"
printf '\002\000\000\002\000\000' >"$scratch/bare/kind-two"
printf '\000\000\000\001\000\000' >"$scratch/bare/one-player"
printf 'a note\n' >"$scratch/bare/note"
printf '\000\000\000\003' >"$scratch/bare/four-bytes"
printf '\001\000\000\004' >"$scratch/bare/four-bytes-save"
printf '\000\000\000\003\000\000\000\007\000\000\000\011\000\000\000\001\000\000\000\002' >"$scratch/bare/records.dat"
printf '\002 a note\n' | iconv -f UTF-8 -t UTF-32BE >"$scratch/bare/utf32-text"
printf '\001\000\000\002\003\000\001\000\010\010' >"$scratch/bare/seat-kind-three"
printf '\001\000\000\002\001\000\002\004\003\010' >"$scratch/bare/height-three"
printf '\000\000\000\002\001\000\002\004\010\041' >"$scratch/bare/width-33"
printf '\001\000\000\004\001\000\002\004\001\000' >"$scratch/bare/short-seats"
for f in five-players kind-two one-player note four-bytes four-bytes-save records.dat utf32-text \
  seat-kind-three height-three width-33 short-seats; do
  case $(type_of "$scratch/bare/$f") in
    application/x-kelpwick-*)
      echo "FAIL: $f is taken for a game file"
      status=1
      ;;
  esac
done
[ "$status" -eq 0 ] && echo "ok   files that only look alike are not taken for the game's"

# xdg-open where no desktop environment is known: xdg-utils asks the
# `mimetype` tool (libfile-mimeinfo-perl, which the package recommends) for
# the type, and without it `file`, which knows no game file. The staged
# desktop entry starts a recorder in place of the game. xdg-open opens files
# this way only with a display named; none is reached (the recorder needs
# none, and a display that cannot exist answers the desktop probes at once).
session=$scratch/session
mkdir -p "$session/config" "$session/home/applications" "$session/runtime"
chmod 700 "$session/runtime"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$session/opened" >"$session/record-open"
chmod +x "$session/record-open"
sed "s|^Exec=[^ ]*|Exec=$session/record-open|" "$desktop" >"$session/home/applications/org.tollmere.Kelpwick.desktop"
update-desktop-database "$session/home/applications"
bare_open=(env -i PATH="$PATH" HOME="$session" XDG_CONFIG_HOME="$session/config" XDG_CONFIG_DIRS="$session/config"
  XDG_DATA_HOME="$session/home" XDG_DATA_DIRS="$scratch/staged/share:/usr/share" XDG_RUNTIME_DIR="$session/runtime"
  DISPLAY=:65535 DBUS_SESSION_BUS_ADDRESS=disabled: xdg-open)
for f in "$scratch/samples/save-5x5-p4-m8.kwg" "$scratch/bare/save-5x5-p4-m8" "$scratch/bare/board-32x4-p3-m30"; do
  rm -f "$session/opened"
  said=$("${bare_open[@]}" "$f" 2>&1 </dev/null)
  if [ "$(cat "$session/opened" 2>/dev/null)" != "$f" ]; then
    echo "FAIL: xdg-open $(basename "$f") in a session with no desktop environment did not start the game with it"
    [ -n "$said" ] && sed 's/^/  | /' <<<"$said"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "ok   xdg-open starts the game with a game file where no desktop environment is known"
exit "$status"

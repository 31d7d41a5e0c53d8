#!/usr/bin/env bash
# Compares an installed tree with the list of files it must hold, then checks
# that the pieces agree with each other: the desktop entry starts a program and
# names an icon that are there, the metainfo launches that desktop entry, and
# every icon has the size its folder says.
# Usage: check-tree.sh ROOT EXPECTED-LIST
# ROOT is the install prefix; EXPECTED-LIST holds paths relative to it.
set -euo pipefail
root=$1
expected=$2
app_id=org.tollmere.Kelpwick
status=0

found=$(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
wanted=$(LC_ALL=C sort "$expected")
if [ "$found" != "$wanted" ]; then
  echo "installed files differ from the expected list (- missing, + extra):"
  diff -u <(echo "$wanted") <(echo "$found") | tail -n +3 | grep '^[-+]' || true
  status=1
fi

desktop=$(find "$root" -path "*/applications/$app_id.desktop" | head -n 1)
if [ -z "$desktop" ]; then
  echo "no desktop entry $app_id.desktop"
  exit 1
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
program=${exec_line%% *}
case $exec_line in
  *%*) echo "Exec passes arguments, but the program reads no command line: $exec_line"; status=1 ;;
esac
# Exec names the program either by a full path in the installed system (ROOT
# stands for /) or by its name alone, to be found on the search path.
case $program in
  /*) candidates=$(find "$root$program" -maxdepth 0 -type f -perm -u+x 2>/dev/null || true) ;;
  ?*) candidates=$(find "$root" -type f -name "$program" -perm -u+x) ;;
  *) candidates= ;;
esac
if [ -z "$candidates" ]; then
  echo "the desktop entry starts '$program', which is not installed as a program"
  status=1
fi
icons=$(find "$root" -path "*/icons/hicolor/*/apps/$icon.png" | LC_ALL=C sort)
if [ -z "$icons" ]; then
  echo "the desktop entry names icon '$icon', which is not installed"
  status=1
fi
# A PNG file keeps its width and height as big-endian numbers at bytes 16 to 23.
for png in $icons; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  if [ "${w}x${h}" != "$folder" ]; then
    echo "icon $png is ${w}x${h}, but its folder is $folder"
    status=1
  fi
done

metainfo=$(find "$root" -path "*/metainfo/$app_id.metainfo.xml" | head -n 1)
if [ -z "$metainfo" ] || ! grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"; then
  echo "the metainfo does not launch $app_id.desktop"
  status=1
fi

# Every relative link of the installed README (pictures, the licence) leads
# to a file installed beside it.
readme=$(find "$root" -path '*/doc/kelpwick/README.md' | head -n 1)
if [ -z "$readme" ]; then
  echo "no README.md under doc/kelpwick"
  status=1
else
  links=$(grep -o '](\([^)#]*\))' "$readme" | sed 's/^](//; s/)$//' | grep -vE '^[a-z]+:' || true)
  if [ -z "$links" ]; then
    echo "the installed README links to no file; the link check found nothing to check"
    status=1
  fi
  for link in $links; do
    if [ ! -f "$(dirname "$readme")/$link" ]; then
      echo "the installed README links to $link, which is not installed beside it"
      status=1
    fi
  done
fi

[ "$status" -eq 0 ] && echo "installed tree under $root: $(echo "$found" | wc -l) files, all in place"
exit "$status"

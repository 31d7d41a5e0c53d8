#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh, checks its control
# fields, unpacks it into a scratch root and checks the tree against the
# expected file list, then runs lintian on it, which must report
# no error.
# Usage: check-deb.sh SOURCE-DIR BUILD-DIR EXPECTED-LIST SCRATCH-DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$1
build=$2
expected=$3
scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"
bash "$source_dir/scripts/package.sh" --build-dir "$build" --output-dir "$scratch/out" >"$scratch/package.log" 2>&1 ||
  { cat "$scratch/package.log"; exit 1; }
mapfile -t debs < <(ls "$scratch/out"/kelpwick_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  cat "$scratch/package.log"
  echo "expected one package, found ${#debs[@]}"
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"
status=0

dpkg-deb --field "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
  local name=$1 pattern=$2 value
  value=$(field "$name" | head -n 1)
  if ! [[ $value =~ $pattern ]]; then
    echo "control field $name is '$value', which does not match '$pattern'"
    status=1
  fi
}
expect_field Package '^kelpwick$'
expect_field Version '^[0-9]+(\.[0-9]+)+$'
expect_field Section '^games$'
expect_field Maintainer '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'
# Worked out by dpkg-shlibdeps from the program: the C library at least;
# and the toolkit's Wayland platform plugin, which no library names.
expect_field Depends '(^|, )libc6 \(>= [0-9.]+\)'
expect_field Depends '(^|, )qt6-wayland(,|$)'
expect_field Description '^[a-z].{9,79}$'
if [ "$(dpkg-deb --field "$deb" Description | wc -l)" -lt 3 ]; then
  echo "the description has no long text"
  status=1
fi
if [ "$(basename "$deb")" != "kelpwick_$(field Version)_$(field Architecture).deb" ]; then
  echo "the package file is not named after its version and architecture"
  status=1
fi

# Every entry must belong to root, as dpkg installs it.
owners=$(dpkg-deb --contents "$deb" | awk '{ print $2 }' | sort -u)
if [ "$owners" != "root/root" ]; then
  echo "entries owned by others than root: $owners"
  status=1
fi

dpkg-deb -x "$deb" "$scratch/root"
bash "$here/check-tree.sh" "$scratch/root" "$expected" || status=1
# The package's desktop entry differs from the source's by its Exec line.
for entry in "$scratch"/root/usr/share/applications/*.desktop; do
  report=$(desktop-file-validate "$entry" 2>&1) || status=1
  if [ -n "$report" ]; then
    echo "$report"
    status=1
  fi
done
program=$(find "$scratch/root" -type f -name kelpwick | head -n 1)
if [ -z "$program" ] || file -b "$program" | grep -q 'not stripped'; then
  echo "the packaged program is missing or not stripped"
  status=1
fi

# Reproducible: every file time is the last commit's date (SOURCE_DATE_EPOCH
# when given), and a second build, staged anew a second later, gives the same
# bytes.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
other_times=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --utc 2>/dev/null |
  awk -v s="$stamp" 'substr($4 " " $5, 1, 16) != s { print }')
if [ -n "$other_times" ]; then
  echo "files whose time is not $stamp UTC (the last commit's):"
  echo "$other_times" | head -n 5
  status=1
fi
ar_times=$(TZ=UTC ar tv "$deb" | awk '{ print $4, $5, $6, $7 }' | sort -u)
if [ "$(date -u -d "$ar_times" '+%Y-%m-%d %H:%M' 2>/dev/null)" != "$stamp" ]; then
  echo "the package's members are dated '$ar_times', not $stamp"
  status=1
fi
sleep 1
bash "$source_dir/scripts/package.sh" --build-dir "$build" --output-dir "$scratch/again" >"$scratch/again.log" 2>&1 ||
  { cat "$scratch/again.log"; exit 1; }
if cmp "$deb" "$scratch/again/$(basename "$deb")"; then
  echo "built twice: the same $(stat -c %s "$deb") bytes"
else
  echo "built twice: the two packages differ"
  status=1
fi

echo "lintian $(basename "$deb"):"
lintian --fail-on error --display-info --display-experimental --pedantic "$deb" | tee "$scratch/lintian.txt" ||
  status=1
# Built with Debian's hardening flags: no hardening tag, not even an information.
if grep -E 'hardening-' "$scratch/lintian.txt"; then
  echo "lintian finds the program built without hardening flags"
  status=1
fi
exit "$status"

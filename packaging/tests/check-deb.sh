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
# Worked out by dpkg-shlibdeps from the program: the C library at least.
expect_field Depends '(^|, )libc6 \(>= [0-9.]+\)'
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

echo "lintian $(basename "$deb"):"
lintian --fail-on error --display-info --display-experimental --pedantic "$deb" || status=1
exit "$status"

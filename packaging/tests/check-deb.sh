#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh, checks its control
# fields, unpacks it into a scratch root and checks the tree against the
# expected file list, installs it with dpkg into a root of its own and checks
# that the desktop finds its program, file types and icons there, purges it
# and checks that they are gone, then runs lintian on it, which must report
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
  value=$(field "$name" | sed -n 1p)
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
expect_field Recommends '(^|, )libfile-mimeinfo-perl(,|$)'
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
program=$(find "$scratch/root" -type f -name kelpwick | sed -n 1p)
if [ -z "$program" ] || file -b "$program" | grep -q 'not stripped'; then
  echo "the packaged program is missing or not stripped"
  status=1
fi

# Installed by dpkg into a root with a package database of its own (the
# package has no maintainer scripts; its dependencies are not in that root),
# the system's triggers run there as they would (update-mime-database,
# update-desktop-database), and the desktop's tools asked with that root's
# share folder as their only data folder: the file types are known, with and
# without an extension, each has its icon in the theme, and the desktop
# entry opens both. Then purged: no file of the package is left, and with
# the triggers run again the desktop knows none of it any more.
droot=$scratch/dpkg-root
share=$droot/usr/share
mkdir -p "$droot/var/lib/dpkg/info" "$droot/var/lib/dpkg/updates" "$scratch/xdg/data" "$scratch/xdg/config"
touch "$droot/var/lib/dpkg/status" "$droot/var/lib/dpkg/available"
# dpkg looks for ldconfig and start-stop-daemon on the PATH, which holds no
# sbin folder for an ordinary user.
in_root=(env PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$droot" --log="$scratch/dpkg.log" --force-not-root
         --force-depends)
desktop=(env XDG_DATA_DIRS="$share" XDG_DATA_HOME="$scratch/xdg/data" XDG_CONFIG_HOME="$scratch/xdg/config"
         XDG_CONFIG_DIRS="$scratch/xdg/config")
triggers() {
  local said
  mkdir -p "$share/mime/packages" "$share/applications"
  said=$("${desktop[@]}" update-mime-database "$share/mime" 2>&1; "${desktop[@]}" update-desktop-database "$share/applications" 2>&1)
  if [ -n "$said" ]; then
    echo "the triggers report:"
    echo "$said"
    status=1
  fi
}
cp "$source_dir/tools/render/testdata/six-by-four.kwg" "$scratch/savegame"
type_of() { "${desktop[@]}" gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
icon_of() { "${desktop[@]}" gio info -a standard::icon "$1" | sed -n 's/^ *standard::icon: //p' | cut -d, -f1; }
if ! "${in_root[@]}" -i "$deb" >"$scratch/dpkg.out" 2>&1; then
  cat "$scratch/dpkg.out"
  echo "dpkg could not install the package into $droot"
  status=1
fi
triggers
for file in "$scratch/savegame" "$source_dir/tools/render/testdata/six-by-four.kwg"; do
  if [ "$(type_of "$file")" != application/x-kelpwick-savegame ]; then
    echo "installed, $(basename "$file") is taken for '$(type_of "$file")', not a save game"
    status=1
  fi
done
icon=$(icon_of "$scratch/savegame")
if [ -z "$(find "$share/icons/hicolor" -path "*/mimetypes/$icon.png")" ]; then
  echo "the save game's icon '$icon' is not in the installed icon theme"
  status=1
fi
for type in application/x-kelpwick-savegame application/x-kelpwick-gameboard; do
  opener=$("${desktop[@]}" xdg-mime query default "$type")
  if [ "$opener" != org.tollmere.Kelpwick.desktop ]; then
    echo "installed, $type is opened by '$opener', not org.tollmere.Kelpwick.desktop"
    status=1
  fi
done
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$share/applications/org.tollmere.Kelpwick.desktop")
if [ ! -x "$droot$exec_program" ]; then
  echo "the installed desktop entry starts $exec_program, which is not installed"
  status=1
fi
[ "$status" -eq 0 ] && echo "installed with dpkg: the desktop knows both file types, their icons, and opens them with Kelpwick"

if ! "${in_root[@]}" --purge kelpwick >"$scratch/dpkg.out" 2>&1; then
  cat "$scratch/dpkg.out"
  echo "dpkg could not purge the package"
  status=1
fi
triggers
left=$(while read -r file; do if [ -e "$droot/$file" ]; then echo "$file"; fi; done <"$expected")
if [ -n "$left" ]; then
  echo "purged, these files of the package are left:"
  echo "$left"
  status=1
fi
if [ "$(type_of "$scratch/savegame")" = application/x-kelpwick-savegame ] ||
  [ -n "$("${desktop[@]}" xdg-mime query default application/x-kelpwick-savegame)" ]; then
  echo "purged, the desktop still knows the save game's type or its program"
  status=1
fi
[ "$status" -eq 0 ] && echo "purged: none of its files is left, and the desktop knows none of it"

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

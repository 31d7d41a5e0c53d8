#!/usr/bin/env bash
# Installs the build into a scratch prefix with `cmake --install` and checks
# the tree against the expected file list.
# Usage: check-install.sh BUILD-DIR EXPECTED-LIST SCRATCH-DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$1
expected=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log"
bash "$here/check-tree.sh" "$scratch/prefix" "$expected"

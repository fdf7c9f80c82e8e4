#!/usr/bin/env bash
# Runs the programs on the bundled examples, in a scratch folder with its own
# HOME, and shows where the results are.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
out=$build/demo
rm -rf "$out"
mkdir -p "$out/home"
export HOME=$out/home

if [ -x "$build/windcp/ventora" ] && [ -f "$top/examples/ventora/ENVBUILD" ]; then
  mkdir -p "$out/ventora"
  cp "$top/examples/ventora/ENVBUILD" "$out/ventora/"
  echo "== ventora on examples/ventora/ENVBUILD"
  (cd "$out/ventora" && "$build/windcp/ventora" -batch)
  echo "== $out/ventora/qlx.cpdb:"
  cat "$out/ventora/qlx.cpdb"
fi

if [ ! -x "$build/morphel" ]; then
  echo "morphel is not built yet: only the libraries and their tests exist."
fi

#!/usr/bin/env bash
# Runs the programs on the bundled examples, in a scratch folder with its own
# HOME, and shows where the results are.
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
out=$build/demo
# The short folder an earlier demo named its installation through goes with
# the earlier results.
earlier=$(readlink "$out/stage" 2>/dev/null || true)
case $earlier in /*/halvdemo.??????) rm -rf -- "$earlier" ;; esac
rm -rf "$out"
mkdir -p "$out/home"
export HOME=$out/home

# A model keeps 144 characters of a database's name. When the staged
# installation's names are longer (a clone at a long path), the demo names it
# through a short folder of links to it, which its models then name: in
# TMPDIR while the names made through it keep within 144 characters, else in
# /tmp. It stays, with the demo's results, until the next demo.
stage=$build/stage
if [ -f "$stage/default" ]; then
  longest=$(awk '/^\*/ && NF > 1 { n = length($0) - length($1) - 1; if (n > m) m = n }
                 END { print m + 0 }' "$stage/default")
  if [ "$longest" -gt 144 ]; then
    parent=${TMPDIR:-/tmp}
    parent=${parent%/}
    # The folder's name is the parent's, "/halvdemo." and six characters.
    if [ $((${#parent} + 16 + longest - ${#stage})) -gt 144 ]; then parent=/tmp; fi
    short=$(mktemp -d "$parent/halvdemo.XXXXXX")
    for f in "$stage"/*; do
      [ "$(basename "$f")" = default ] || ln -s "$f" "$short/"
    done
    while IFS= read -r line; do
      printf '%s\n' "${line//"$stage"/$short}"
    done <"$stage/default" >"$short/default"
    ln -s "$short" "$out/stage"
    echo "== The staged installation's names pass the 144 characters a model keeps:"
    echo "== the demo names it through $short"
    stage=$short
  fi
fi

if [ -x "$build/windcp/ventora" ] && [ -f "$top/examples/ventora/ENVBUILD" ]; then
  mkdir -p "$out/ventora"
  cp "$top/examples/ventora/ENVBUILD" "$out/ventora/"
  echo "== ventora on examples/ventora/ENVBUILD"
  (cd "$out/ventora" && "$build/windcp/ventora" -batch)
  echo "== $out/ventora/qlx.cpdb:"
  cat "$out/ventora/qlx.cpdb"
fi

if [ -x "$build/morphel" ] && [ -d "$top/examples/model" ]; then
  # HOME's preferences name the staged installation, so no /opt is needed.
  printf '*HALVRC\n*db_defaults,Standard defaults,%s/default\n*end\n' \
    "$stage" >"$HOME/.halvrc"
  mkdir -p "$out/morphel"
  cp -r "$top/examples/model" "$out/morphel/"
  cfg=model/cfg/example.cfg
  echo "== morphel: examples/model to DXF"
  (cd "$out/morphel" && "$build/morphel" -if halv -in "$cfg" -of dxf -obs -out example.dxf)
  echo "== morphel: examples/model to VRML"
  (cd "$out/morphel" && "$build/morphel" -if halv -in "$cfg" -of vrml -out example.wrl)
  if [ -f "$top/examples/gbxml/two_rooms.xml" ]; then
    echo "== morphel: examples/gbxml/two_rooms.xml to a new model, and that model to DXF"
    cp "$top/examples/gbxml/two_rooms.xml" "$out/morphel/"
    (cd "$out/morphel" && "$build/morphel" -if gbxml -in two_rooms.xml -of halv -out rooms </dev/null)
    rooms_cfg=$(cd "$out/morphel" && ls rooms/cfg/*.cfg | head -n 1)
    (cd "$out/morphel/$(dirname "$rooms_cfg")" && "$build/morphel" -if halv -in "$(basename "$rooms_cfg")" -of dxf -out rooms.dxf)
    echo "== The gbXML model:  $out/morphel/$rooms_cfg"
    echo "== Its DXF drawing:  $out/morphel/$(dirname "$rooms_cfg")/rooms.dxf"
  fi
  echo "== The DXF drawing:  $out/morphel/example.dxf"
  echo "== The VRML world:   $out/morphel/example.wrl"
  echo "== Its HTML page:    $out/morphel/example.html"
fi

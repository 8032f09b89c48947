#!/usr/bin/env bash
# fetch-sqlite.sh PACKAGE SHA256 DEST: unpacks deps/sqlite3/sqlite3.{c,h} of an
# npm package into DEST after checking the tarball's digest.
set -euo pipefail
package=$1 expected=$2 dest=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
tarball=$(npm pack --silent "$package" | tail -n 1)
actual=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ "$actual" != "$expected" ]; then
  echo "error: $package tarball has sha256 $actual, expected $expected; refusing to build SQLite from it." >&2
  exit 1
fi
tar xzf "$tarball" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
mkdir -p "$dest"
cp package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h "$dest/"
echo "SQLite amalgamation from $package unpacked into $dest"

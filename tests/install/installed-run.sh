#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program headless with no --assets, as a
# player's machine would: it must find its resources under share/makeover/assets on its own.
# installed-run.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/makeover share/makeover/assets/res share/applications/makeover.desktop \
            share/icons/hicolor/scalable/apps/makeover.svg share/metainfo/makeover.metainfo.xml; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Started from elsewhere, so nothing in the working folder can stand in for the installed resources.
cd "$data"
"$prefix/bin/makeover" --headless --frames 30 --data "$data/saves"
[ -f "$data/saves/settings.db" ] || { echo "no save written to the data folder"; exit 1; }
echo "installed program ran"

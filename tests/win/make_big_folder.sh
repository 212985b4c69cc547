#!/usr/bin/env bash
# Makes a folder of COUNT images for the Windows tests, once per build: made here, where files
# are cheap to make, rather than under wine, where each costs milliseconds.
# Usage: make_big_folder.sh FOLDER COUNT
set -euo pipefail
folder=$1
count=$2
[ -f "$folder/.complete-$count" ] && exit 0
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
seq -f 'Game %06g.sms' 1 2 "$count" | xargs -d '\n' touch
seq -f 'Game %06g.gg' 2 2 "$count" | xargs -d '\n' touch
touch ".complete-$count"
echo "$count images in $folder"

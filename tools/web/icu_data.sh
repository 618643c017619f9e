#!/usr/bin/env bash
# Cuts the text library's data down to what the app reads of it, for the page to carry: it leaves out the locales'
# own data but for English and the root, the converters, collation, currencies, regions, units, zones' names, number
# spelling, transliteration, and the dictionaries of the scripts written without spaces. icu_data.sh FULL.dat CUT.dat,
# with the machine's icupkg of the same version.
set -euo pipefail
full=$1
cut=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
icupkg -l "$full" >"$work/all.txt"
grep -E '^([a-z]{2,3}(_[A-Za-z0-9]+)*\.res|[^/]+\.cnv|(coll|curr|region|unit|zone|rbnf|translit)/.*|brkitr/.*\.dict|lang/[a-z]{2,3}(_[A-Za-z0-9]+)*\.res)$' \
    "$work/all.txt" | grep -vE '^(lang/)?(en|root|pool|res_index)\.res$' >"$work/remove.txt"
# The break rules name the dictionaries that are left out, which would otherwise hold the cut back. A list is read
# from a file only when its name ends in .txt, and the package is named by its file, whose name the library looks for.
name=$(basename "$cut")
icupkg --ignore-deps -r "$work/remove.txt" "$full" "$work/$name" >&2
mkdir -p "$(dirname "$cut")"
mv "$work/$name" "$cut"

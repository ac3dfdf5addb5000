#!/usr/bin/env bash
# Installs the build into a fresh prefix, starts the installed game headless with a fresh home, and
# checks it drew a frame from its own tree and kept its record in the user's data directory.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null

for f in bin/radish-isles share/applications/radish-isles.desktop share/pixmaps/radish-isles.png \
         share/metainfo/org.radishisles.RadishIsles.metainfo.xml share/radish-isles/Resources/hd/data/level/1.xml \
         share/radish-isles/Resources/hd/fonts/wqy-microhei.ttc share/radish-isles/Resources/hd/fonts/wqy-microhei.copyright \
         share/radish-isles/Resources/en/button/start.png share/locale/en/LC_MESSAGES/radish-isles.mo; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$work/prefix/share/applications/radish-isles.desktop"; fi

# The build tree stays where it is; the installed program must not need it: run a copy of the prefix
# from another place.
mv "$work/prefix" "$work/moved"
mkdir -p "$work/home"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  "$work/moved/bin/radish-isles" --headless --frames 30 --screenshot "$work/shot.png" 2>"$work/err" \
  || { cat "$work/err"; exit 1; }
[ -s "$work/shot.png" ] || { echo "no screenshot"; exit 1; }
if grep -q "not found" "$work/err"; then echo "pictures missing:"; cat "$work/err"; exit 1; fi
[ -f "$work/home/data/RadishIsles/radish-isles/RadishIsles.sqlite" ] || {
  echo "no record in the user's data directory"; find "$work/home"; exit 1; }

# English from the catalogue under share/locale.
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  "$work/moved/bin/radish-isles" --headless --lang en --frames 3 2>"$work/err-en" || { cat "$work/err-en"; exit 1; }
if grep -q "no message catalogue" "$work/err-en"; then echo "English not found:"; cat "$work/err-en"; exit 1; fi

# A system with no font at all: the installed game draws its texts with the font it carries (the cover, then
# the registration screen's texts and buttons).
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc-cache" >"$work/no-fonts.conf"
rm -rf "$work/home/data"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" FONTCONFIG_FILE="$work/no-fonts.conf" \
  "$work/moved/bin/radish-isles" --headless --frames 400 2>"$work/err-fonts" || { cat "$work/err-fonts"; exit 1; }
if grep -q "no font found" "$work/err-fonts"; then echo "texts without a font:"; cat "$work/err-fonts"; exit 1; fi

# Pictures come from the installed tree, not from the build tree: spoil the installed ones and the
# game must say it cannot decode files under the moved prefix.
find "$work/moved/share/radish-isles/Resources" \( -name '*.png' -o -name '*.jpg' \) -exec sh -c 'for f; do echo spoilt > "$f"; done' _ {} +
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  "$work/moved/bin/radish-isles" --headless --frames 3 2>"$work/err2" || true
grep -q "cannot decode \"$work/moved/share/radish-isles/Resources/hd/" "$work/err2" || {
  echo "the installed program did not read its own tree:"; head -5 "$work/err2"; exit 1; }
echo "installed game ran from $work/moved"

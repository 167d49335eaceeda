#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its control fields and
# dependencies, its files, that apt could install it on this machine, and
# that the game unpacked from it starts.
#   deb_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail

build=$1
id=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Into a folder of its own, so that the build folder gains nothing.
cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
arch=$(dpkg --print-architecture)
deb="$work/out/tipsun-tarpit_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"
echo "ok: cpack made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tipsun-tarpit ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

depends=$(field Depends | sed 's/, */\n/g')
for wanted in 'libqt6widgets6 \(>= 6\.[0-9.]+\)' 'libqt6gui6 \(>= 6\.[0-9.]+\)' 'libqt6core6 \(>= 6\.[0-9.]+\)' \
              'qt6-qpa-plugins' 'fonts-liberation2' 'fonts-urw-base35'; do
    grep -Eqx "$wanted" <<<"$depends" || fail "Depends lacks $wanted: $(field Depends)"
done
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends is '$(field Recommends)'"
echo "ok: Depends: $(field Depends)"

# Files only, directories left out; and the one program owned by root and
# executable by all.
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | LC_ALL=C sort)
expected=$(
    echo ./usr/bin/tipsun-tarpit
    echo "./usr/share/applications/$id.desktop"
    echo ./usr/share/doc/tipsun-tarpit/copyright
    for size in 16 32 64 128 256; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo "./usr/share/metainfo/$id.metainfo.xml"
)
expected=$(LC_ALL=C sort <<<"$expected")
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"$'\n'"not:"$'\n'"$expected"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/tipsun-tarpit$' <<<"$contents" ||
    fail "the program's entry: $(grep tipsun-tarpit$ <<<"$contents")"
echo "ok: the package holds the game, its entry, icons, metadata and licence"

# apt resolves every dependency from what this machine has or knows of; a
# misspelt or unknown package name fails here.
out=$(apt-get -s -q -o Debug::NoLocking=true install "$deb" 2>&1) || fail "apt-get -s install: $out"
grep -q '^Inst tipsun-tarpit ' <<<"$out" || fail "apt-get -s would not install it: $out"
echo "ok: apt could install it here"

dpkg-deb -x "$deb" "$work/root"
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/tipsun-tarpit" </dev/null >"$work/game.log" 2>&1 &
game=$!
sleep 1
kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the packaged game did not keep running"; }
kill "$game"
wait "$game" 2>/dev/null || true
echo "ok: the packaged game starts"

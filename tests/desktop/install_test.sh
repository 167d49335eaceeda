#!/usr/bin/env bash
# Installs the game under two staging prefixes, one of them with a space in
# it, and checks that every file lands in its place under each; that the
# menu entry and the AppStream metadata pass their validators and agree with
# each other; that the icons are the window icon's pixels; and that the
# installed game starts.
#   install_test.sh BUILD_DIR SOURCE_DIR ICON_CHECK APP_ID VERSION ICON_SIZE...
set -euo pipefail

build=$1
source=$2
icon_check=$3
id=$4
version=$5
shift 5
sizes=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

[ ${#sizes[@]} -gt 0 ] || fail "no icon sizes given"
expected=$(
    echo bin/tipsun-tarpit
    echo "share/applications/$id.desktop"
    echo share/doc/tipsun-tarpit/changelog.gz
    echo share/doc/tipsun-tarpit/copyright
    for size in "${sizes[@]}"; do echo "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo share/man/man6/tipsun-tarpit.6.gz
    echo share/man/fi/man6/tipsun-tarpit.6.gz
    echo "share/metainfo/$id.metainfo.xml"
)
expected=$(LC_ALL=C sort <<<"$expected")

for prefix in "$work/usr" "$work/with space/opt/tipsun-tarpit"; do
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install --prefix '$prefix'"; }
    actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    [ "$actual" = "$expected" ] ||
        fail "under '$prefix' the files are:"$'\n'"$actual"$'\n'"not:"$'\n'"$expected"
    [ -x "$prefix/bin/tipsun-tarpit" ] || fail "the installed game is not executable"
done
echo "ok: every file in its place under two prefixes"

prefix="$work/usr"
entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

# The validators: no error, no warning, and for the entry not even a hint.
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
echo "ok: desktop-file-validate has nothing to say"

# The metadata names no web address, so the validator has nothing to fetch
# and runs as a store's would. Of the pedantic remarks two stay, both about
# the id's form (a domain it does not know, capitals), which the running
# program carries as its desktop file name; anything else fails.
out=$(appstreamcli validate --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
remarks=$(grep -E '^[EWIP]: ' <<<"$out" | sed 's/^\([EWIP]\): [^ ]*: \([a-z-]*\).*/\1 \2/' | LC_ALL=C sort)
[ "$remarks" = $'I cid-maybe-not-rdns\nP cid-contains-uppercase-letter' ] ||
    fail "appstreamcli validate --pedantic:"$'\n'"$out"
# The metadata, the entry and the icons as one installed tree.
out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $out"
if grep -E '^(E|W):' <<<"$out" >&2; then fail "appstreamcli validate-tree finds errors or warnings"; fi
echo "ok: appstreamcli validate --pedantic leaves only the two remarks on the id's form; validate-tree no error or warning"

value() { sed -n "s/^$1=//p" "$entry"; }
check_key() {
    [ "$(value "$1")" = "$2" ] || fail "the entry's $1 is '$(value "$1")', not '$2'"
}
check_key Type Application
# English in the base keys, Finnish under [fi].
check_key Name "Tipsun Tärpit"
check_key GenericName "Card Game"
check_key 'GenericName\[fi\]' Korttipeli
check_key Comment "Fruit-machine card game against three computer opponents"
check_key 'Comment\[fi\]' "Hedelmäpelihenkinen korttipeli kolmea tietokonevastustajaa vastaan"
check_key Categories "Game;CardGame;"
check_key Terminal false
check_key Icon "$id"
# Started by name from PATH, and Qt's window class on X11 is that name too.
check_key Exec tipsun-tarpit
check_key StartupWMClass tipsun-tarpit
[ -n "$(value Keywords)" ] || fail "the entry has no Keywords"
[ -n "$(value 'Keywords\[fi\]')" ] || fail "the entry has no Finnish Keywords"
echo "ok: the entry's keys"

/usr/bin/python3 - "$metainfo" "$id" "$version" <<'PY' || fail "the metadata does not match the entry"
import sys
import xml.etree.ElementTree as ET

path, app_id, version = sys.argv[1:]
root = ET.parse(path).getroot()
fi = "{http://www.w3.org/XML/1998/namespace}lang"
problems = []

def want(what, got, expected):
    if got != expected:
        problems.append(f"{what} is {got!r}, not {expected!r}")

want("type", root.get("type"), "desktop-application")
want("id", root.findtext("id"), app_id)
want("launchable", root.findtext("launchable[@type='desktop-id']"), app_id + ".desktop")
want("metadata licence", root.findtext("metadata_license"), "CC0-1.0")
want("project licence", root.findtext("project_license"), "MIT")
want("newest release", root.find("releases/release").get("version"), version)
want("controls", sorted(c.text for c in root.findall("supports/control")), ["keyboard", "pointing"])
want("content rating", root.find("content_rating").get("type"), "oars-1.1")
# Cards staked on the luck of the deal at a fruit machine's table.
want("gambling", root.findtext("content_rating/content_attribute[@id='money-gambling']"), "mild")
want("languages", [(lang.text, lang.get("percentage")) for lang in root.findall("languages/lang")], [("fi", "100")])
release = root.find("releases/release")
want("release description languages", {p.get(fi) for p in release.findall("description/p")}, {None, "fi"})
# No address at the reserved example domain: no store could ever fetch it.
want("web addresses", [e.tag for e in root.iter() if "tipsuntarpit.example" in (e.text or "")], [])
for tag in ("summary", "description/p", "developer_name"):
    languages = {element.get(fi) for element in root.findall(tag)}
    want(f"{tag} languages", languages, {None, "fi"})
want("Finnish summary", root.findtext(f"summary[@{fi}='fi']"),
     "Hedelmäpelihenkinen korttipeli kolmea tietokonevastustajaa vastaan")
for line in problems:
    print("FAIL:", line, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "ok: the metadata names the entry and the project's version"

"$icon_check" "$source/art/icon.png" "$prefix" "$id" "${sizes[@]}" || fail "the icons"

# The installed game, not the one in the build folder, starts and keeps
# running; a missing plugin or resource would end it at once.
QT_QPA_PLATFORM=offscreen "$prefix/bin/tipsun-tarpit" </dev/null >"$work/game.log" 2>&1 &
game=$!
sleep 1
kill -0 "$game" 2>/dev/null || { cat "$work/game.log" >&2; fail "the installed game did not keep running"; }
kill "$game"
wait "$game" 2>/dev/null || true
echo "ok: the installed game starts"

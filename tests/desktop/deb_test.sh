#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage from a
# copy of the source and checks them as a distribution would: the control
# fields and dependencies, the files, lintian on the .changes, the hardening
# of the packaged game, its changelog, the debug symbols package, that apt
# can install it; then, as root, installs it and its debug symbols with apt,
# checks that gdb finds the game's source lines, starts the game from its
# menu entry in a real X server, runs the package's autopkgtest with the
# null runner (where autopkgtest is installed), and removes both again
# without a trace. The .deb and the -dbgsym .deb are left in CONTROL_DIR,
# where the reproducibility test finds its first build.
#   deb_test.sh SOURCE_DIR APP_ID VERSION CONTROL_DIR ICON_SIZE...
#
# The install needs root; without it, or with TIPSU_SKIP_APT_INSTALL=1, or
# when tipsun-tarpit is already installed on this machine (it is left alone),
# that part is skipped and says so. KEEP_DIR=folder keeps the work files and
# the screenshot of the installed game.
set -euo pipefail

source_dir=$1
id=$2
version=$3
control_dir=$4
shift 4
sizes=("$@")
installed=
here=$(dirname "$0")
# shellcheck source=../support/x_session.sh
. "$here/../support/x_session.sh"
# shellcheck source=package_build.sh
. "$here/package_build.sh"
# The installed package goes again, whatever way the test ends.
before_cleanup() {
    if [ -n "$installed" ]; then
        apt-get remove --purge -y -q -o DPkg::Lock::Timeout=600 tipsun-tarpit tipsun-tarpit-dbgsym \
            >>"$work/apt.log" 2>&1 || true
    fi
}

# Nothing of an earlier run may stand in for this build.
rm -rf "$control_dir"
copy_source "$source_dir" "$work/out/tipsun-tarpit"
build_package "$work/out/tipsun-tarpit" "$work/build.log" ||
    { tail -n 60 "$work/build.log" >&2; fail "dpkg-buildpackage -us -uc"; }
arch=$(dpkg --print-architecture)
changes="$work/out/tipsun-tarpit_${version}_${arch}.changes"
deb="$work/out/tipsun-tarpit_${version}_${arch}.deb"
dbgsym_deb="$work/out/tipsun-tarpit-dbgsym_${version}_${arch}.deb"
for made in "$changes" "$deb" "$dbgsym_deb" "$work/out/tipsun-tarpit_${version}.dsc"; do
    [ -f "$made" ] || fail "no $(basename "$made") among: $(ls "$work/out")"
done
mkdir -p "$control_dir"
cp "$deb" "$dbgsym_deb" "$control_dir/"
echo "ok: dpkg-buildpackage made the source package, $(basename "$deb") and $(basename "$dbgsym_deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tipsun-tarpit ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -z "$(field Homepage)" ] || fail "Homepage is '$(field Homepage)', an address the game does not have"

# Depends as dpkg-shlibdeps finds it, every library with the version its
# symbols need, and the fonts that no linker sees.
depends=$(field Depends | sed 's/, */\n/g')
for wanted in 'libc6 \(>= [0-9.]+\)' 'libstdc\+\+6 \(>= [0-9.]+\)' 'libgcc-s1 \(>= [0-9.]+\)' \
              'libqt6widgets6 \(>= 6\.[0-9.]+\)' 'libqt6gui6 \(>= 6\.[0-9.]+\)' 'libqt6core6 \(>= 6\.[0-9.]+\)' \
              'fonts-liberation2' 'fonts-urw-base35'; do
    grep -Eqx "$wanted" <<<"$depends" || fail "Depends lacks $wanted: $(field Depends)"
done
duplicates=$(sed 's/ .*//' <<<"$depends" | sort | uniq -d)
[ -z "$duplicates" ] || fail "Depends names $duplicates twice: $(field Depends)"
# On Wayland the game runs natively with Qt's Wayland plugin, through
# XWayland without it.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)', not qt6-wayland"
echo "ok: Depends: $(field Depends)"

# Files only, directories left out; and the one program owned by root and
# executable by all, in Debian's place for games.
contents=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | LC_ALL=C sort)
expected=$(
    echo ./usr/games/tipsun-tarpit
    echo "./usr/share/applications/$id.desktop"
    echo ./usr/share/doc/tipsun-tarpit/changelog.gz
    echo ./usr/share/doc/tipsun-tarpit/copyright
    for size in "${sizes[@]}"; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo ./usr/share/man/fi/man6/tipsun-tarpit.6.gz
    echo ./usr/share/man/man6/tipsun-tarpit.6.gz
    echo ./usr/share/lintian/overrides/tipsun-tarpit
    echo "./usr/share/metainfo/$id.metainfo.xml"
)
expected=$(LC_ALL=C sort <<<"$expected")
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"$'\n'"not:"$'\n'"$expected"
grep -Eq '^-rwxr-xr-x root/root .* \./usr/games/tipsun-tarpit$' <<<"$contents" ||
    fail "the program's entry: $(grep tipsun-tarpit$ <<<"$contents")"
echo "ok: the package holds the game in /usr/games, its entry, icons, manual pages, metadata, changelog and licence"

# As Debian's tools make packages, whatever the umask of the build: the ar
# members owned by root and 0644, the tars in xz, every directory 0755 and
# every file 0644 but the game.
for package in "$deb" "$dbgsym_deb"; do
    members=$(cd "$(dirname "$package")" && ar tv "$(basename "$package")" | awk '{ print $1, $2, $NF }')
    [ "$members" = $'rw-r--r-- 0/0 debian-binary\nrw-r--r-- 0/0 control.tar.xz\nrw-r--r-- 0/0 data.tar.xz' ] ||
        fail "the ar members of $(basename "$package"):"$'\n'"$members"
    odd=$(dpkg-deb -c "$package" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" ||
                                        $1 ~ /^-/ && $1 != "-rw-r--r--" && $6 != "./usr/games/tipsun-tarpit" ||
                                        $2 != "root/root"')
    [ -z "$odd" ] || fail "entries of $(basename "$package") with other modes or owners:"$'\n'"$odd"
done
echo "ok: both packages: ar members root's and 0644, xz, directories 0755, files 0644 but the game"

# lintian as a distribution runs it, on the .changes (the source package and
# both binary packages): nothing at all to say, errors, warnings, infos and
# pedantic remarks alike, but for the overrides, each with its reason in a
# comment right above it.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" \
    >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian --pedantic"; }
if grep -E '^[EWIPX]: ' "$work/lintian.log" >&2; then fail "lintian has remarks on the packages"; fi
for overrides in "$work/out/tipsun-tarpit/debian/"*lintian-overrides "$work/out/tipsun-tarpit/debian/source/lintian-overrides"; do
    [ -f "$overrides" ] || continue
    unexplained=$(awk '/^#/ { reason = 1; next } /^[^[:space:]]/ && !reason { print } { reason = 0 }' "$overrides")
    [ -z "$unexplained" ] || fail "overrides in ${overrides#"$work/out/"} without a reason above them: $unexplained"
done
sed 's/^/  lintian: /' "$work/lintian.log" | grep -v 'root privileges' || true
echo "ok: lintian --pedantic has nothing to say on the source and both binary packages but its explained overrides"

dpkg-deb -x "$deb" "$work/root"
game="$work/root/usr/games/tipsun-tarpit"
# PIE, stack protector, read-only relocations and immediate binding, checked
# in the packaged binary. Two of hardening-check's questions have no yes for
# this game on Debian 12: the fortified functions (the code calls none that
# glibc fortifies; the flag is checked in the compile lines below) and the
# control-flow marking (the compiler adds the CET instructions, but Debian
# 12's own start-up objects carry no CET marking, so no program linked
# there has one).
hardening-check --nofortify --nocfprotection "$game" >"$work/hardening.log" 2>&1 ||
    { cat "$work/hardening.log" >&2; fail "hardening-check"; }
for wanted in 'Position Independent Executable: yes' 'Stack protected: yes' 'Read-only relocations: yes' \
              'Immediate binding: yes'; do
    grep -q "$wanted" "$work/hardening.log" || { cat "$work/hardening.log" >&2; fail "hardening-check: no '$wanted'"; }
done
compile=$(grep -E '"command": .*window/Tipsumain\.cpp' "$work/out/tipsun-tarpit/obj-"*/compile_commands.json | head -n 1)
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security -fcf-protection; do
    grep -q -- "$flag" <<<"$compile" || fail "the game is compiled without $flag"
done
echo "ok: hardening-check: PIE, stack protector, RELRO, BIND_NOW; _FORTIFY_SOURCE and CET on in the compile"

# The changelog names the version that is packaged.
zcat "$work/root/usr/share/doc/tipsun-tarpit/changelog.gz" >"$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's newest version is $logged, the package's $version"
echo "ok: the changelog's newest entry is $version"

# The debug symbols: the packaged game has none of its own, and the -dbgsym
# package holds them under the game's build id, where gdb looks, with the
# game's function names in them.
# (Output is read into variables first: with pipefail, grep -q ending a
# pipe early would fail the command that writes into it.)
sections=$(readelf -S "$game")
if grep -Eq '\.(debug_info|symtab) ' <<<"$sections"; then fail "the packaged game is not stripped"; fi
build_id=$(readelf -n "$game" | awk '/Build ID:/ { print $3 }')
[ -n "$build_id" ] || fail "the packaged game has no build id"
[ "$(dpkg-deb -f "$dbgsym_deb" Package)" = tipsun-tarpit-dbgsym ] || fail "the debug package is '$(dpkg-deb -f "$dbgsym_deb" Package)'"
[ "$(dpkg-deb -f "$dbgsym_deb" Build-Ids)" = "$build_id" ] || fail "the debug package's Build-Ids is not $build_id"
dpkg-deb -f "$dbgsym_deb" Depends | grep -qx "tipsun-tarpit (= $version)" || fail "the debug package's Depends"
dpkg-deb -x "$dbgsym_deb" "$work/dbgsym"
debug="$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[ -f "$debug" ] || fail "no ${debug#"$work/dbgsym"} in the debug package"
sections=$(readelf -S "$debug" 2>/dev/null)
grep -q '\.debug_info ' <<<"$sections" || fail "the debug file has no .debug_info"
# Compressed, as dh_strip leaves Debian's own: the flag C on every section.
uncompressed=$(readelf -S -W "$debug" 2>/dev/null | awk '{ for (i = 1; i <= NF; ++i) if ($i ~ /^\.debug_/ && $(NF - 3) !~ /C/) print $i }')
[ -z "$uncompressed" ] || fail "the debug file's sections not compressed: $uncompressed"
symbols=$(nm -C "$debug")
grep -q 'tipsu::Rules::NewDeal()' <<<"$symbols" || fail "the debug file does not name tipsu::Rules::NewDeal"
echo "ok: the -dbgsym package holds the symbols for build id $build_id"

# apt resolves every dependency from what this machine has or knows of; a
# misspelt or unknown package name fails here.
out=$(apt-get -s -q -o Debug::NoLocking=true install "$deb" 2>&1) || fail "apt-get -s install: $out"
grep -q '^Inst tipsun-tarpit ' <<<"$out" || fail "apt-get -s would not install it: $out"
echo "ok: apt could install it here"

skip() { echo "skipped: installing with apt and starting from the menu: $*"; exit 0; }
[ "${TIPSU_SKIP_APT_INSTALL:-}" != 1 ] || skip "TIPSU_SKIP_APT_INSTALL=1"
[ "$(id -u)" -eq 0 ] || skip "needs root"

# One such test at a time on this machine, whichever worktree runs it.
exec 9>/var/lock/tipsun-tarpit-deb-test.lock
flock -w 900 9 || fail "another run holds /var/lock/tipsun-tarpit-deb-test.lock"
for package in tipsun-tarpit tipsun-tarpit-dbgsym; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        skip "$package is already installed here, and is left as it is"
    fi
done

installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "$deb" "$dbgsym_deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install"; }
dpkg-query -L tipsun-tarpit tipsun-tarpit-dbgsym >"$work/owned"
[ -x /usr/games/tipsun-tarpit ] || fail "apt did not install /usr/games/tipsun-tarpit"
# dpkg checks every installed file against the packages' md5sums.
out=$(dpkg --verify tipsun-tarpit tipsun-tarpit-dbgsym 2>&1) || fail "dpkg --verify: $out"
[ -z "$out" ] || fail "dpkg --verify finds: $out"
echo "ok: apt installed it and its debug symbols, and dpkg --verify finds every file as packaged"

# gdb finds the installed symbols by the build id alone: a backtrace of the
# installed game would show functions with their files and lines.
lines=$(gdb -batch -nx -ex 'info line tipsu::Rules::NewDeal' /usr/games/tipsun-tarpit 2>&1) ||
    fail "gdb: $lines"
grep -Eq '^Line [0-9]+ of "(\./)?rules/Rules\.cpp"' <<<"$lines" || fail "gdb finds no source line: $lines"
echo "ok: gdb reads the installed game's symbols: ${lines%% starts*}"

# The menu entry as a desktop starts it: gio reads the entry and runs its
# Exec by name from PATH, here a user's PATH on Debian.
x_session_start 1024x768

PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    gio launch "/usr/share/applications/$id.desktop" >"$work/launch.log" 2>&1 ||
    { cat "$work/launch.log" >&2; fail "gio launch of the menu entry"; }
wait_up_to 200 xdotool search --onlyvisible --name '^Tipsun T' || fail "no window titled Tipsun Tärpit after the menu entry"
window=$(xdotool search --onlyvisible --name '^Tipsun T' | head -n 1)
game_pid=$(xdotool getwindowpid "$window")
pids+=("$game_pid")
[ "$(readlink "/proc/$game_pid/exe")" = /usr/games/tipsun-tarpit ] ||
    fail "the window belongs to $(readlink "/proc/$game_pid/exe"), not /usr/games/tipsun-tarpit"
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = 'WM_CLASS(STRING) = "tipsun-tarpit", "tipsun-tarpit"' ] || fail "the window's $class"
sleep 1  # let the first paint reach the screen for the picture
import -window root "$work/installed.png"
kill "$game_pid"
echo "ok: the menu entry starts the installed game, window class tipsun-tarpit"

# The package's own autopkgtest, as Debian's CI runs it, here on this
# machine with the null runner: the installed game in xvfb-run, quit with
# Ctrl+Q and K.
if command -v autopkgtest >/dev/null; then
    status=0
    autopkgtest --no-built-binaries --output-dir "$work/autopkgtest" "$changes" -- null \
        >"$work/autopkgtest.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$work/autopkgtest.log" >&2; fail "autopkgtest ended with status $status"; }
    grep -Eq '^smoke +PASS' "$work/autopkgtest/summary" || fail "autopkgtest's summary: $(cat "$work/autopkgtest/summary")"
    echo "ok: autopkgtest with the null runner: $(cat "$work/autopkgtest/summary")"
else
    echo "skipped: autopkgtest is not installed"
fi

apt-get remove --purge -y -q -o DPkg::Lock::Timeout=600 tipsun-tarpit tipsun-tarpit-dbgsym \
    >>"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove --purge"; }
installed=
for package in tipsun-tarpit tipsun-tarpit-dbgsym; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" != "install ok installed" ] || fail "$package is still installed"
done
while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after the removal"
done <"$work/owned"
echo "ok: apt removed both, and every file they had installed is gone"

#!/usr/bin/env bash
# Builds the Debian packages twice from the source as it stands, from copies
# at two paths, once with the build folder inside the source (dh's own
# obj-*) and once outside it, under umasks 022 and 002 and in two time
# zones, and holds the .deb and the -dbgsym .deb of both to the same bytes.
# reprotest makes the two builds where it is installed (varying also the
# locale, HOME, PATH and the environment); without it this script does.
# Where CONTROL_DIR holds the packages of desktop.deb's build (build_package
# in package_build.sh: the build folder inside the source, umask 022, GMT+12),
# that build is the first and only the second is made here.
# Then: the game of the build that runs this test names neither its source
# nor its build folder, an empty SOURCE_DATE_EPOCH is refused, and a copy
# without git takes the changelog's date.
#   reproducible_test.sh SOURCE_DIR BUILD_DIR VERSION [CONTROL_DIR]
#
# Only the game and the files it installs are built in the copies, not the
# tests or benchmarks. KEEP_DIR=folder keeps the copies and their packages.
set -euo pipefail

source_dir=$1
build=$2
version=$3
control_dir=${4:-}
work=${KEEP_DIR:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=package_build.sh
. "$(dirname "$0")/package_build.sh"

unset SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
packages=("tipsun-tarpit_${version}_${arch}.deb" "tipsun-tarpit-dbgsym_${version}_${arch}.deb")
jobs=$(package_jobs)
# The second build puts its build folder outside the source; it is told
# from the first by its umask, the one thing reprotest's runs always differ in.
outside="$work/outside-build"
cat >"$work/build-package.sh" <<SCRIPT
if [ "\$(umask)" = 0002 ]; then export TIPSU_BUILDDIR="$outside"; fi
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" exec dpkg-buildpackage -us -uc -b --build-profiles=nocheck
SCRIPT
build_command="sh $work/build-package.sh"

copy_source "$source_dir" "$work/source/tipsun-tarpit"
# The first build is desktop.deb's where it left both packages.
control=
if [ -n "$control_dir" ] && [ -f "$control_dir/${packages[0]}" ] && [ -f "$control_dir/${packages[1]}" ]; then
    # As reprotest lays out a build it made: the packages, and the folder
    # it copied them from.
    control="$work/control"
    mkdir -p "$control/source-root"
    for package in "${packages[@]}"; do cp "$control_dir/$package" "$control/"; done
fi
if command -v reprotest >/dev/null; then
    diff_tool=(--no-diffoscope)
    if command -v diffoscope >/dev/null; then diff_tool=(); fi
    control_build=()
    if [ -n "$control" ]; then control_build=(--control-build "$control"); fi
    reprotest "${diff_tool[@]}" "${control_build[@]}" --min-cpus "$jobs" \
        --variations=-all,+build_path,+umask,+timezone,+locales,+home,+exec_path,+environment \
        --store-dir "$work/reprotest" -c "$build_command" "$work/source/tipsun-tarpit" \
        "${packages[*]/#/../}" -- null >"$work/reprotest.log" 2>&1 ||
        { tail -n 60 "$work/reprotest.log" >&2; fail "reprotest finds the two builds differ (or a build failed)"; }
    first=${control:-"$work/reprotest/control"}
    second="$work/reprotest/experiment-1"
    # Builds it finds the same, reprotest keeps once: the second becomes a
    # link to the first, by its name.
    if [ -L "$second" ]; then second=$first; fi
    how="reprotest"
else
    # The same two builds by hand: another path, umask and time zone, and
    # the build folder outside the source.
    copy_source "$source_dir" "$work/a/much/longer/path/to/tipsun-tarpit"
    if [ -n "$control" ]; then
        first=$control
    else
        (umask 022 && export TZ=UTC && cd "$work/source/tipsun-tarpit" && $build_command) \
            >"$work/one.log" 2>&1 || { tail -n 40 "$work/one.log" >&2; fail "the build under umask 022, UTC"; }
        first="$work/source"
    fi
    (umask 002 && export TZ=Pacific/Kiritimati && cd "$work/a/much/longer/path/to/tipsun-tarpit" &&
        $build_command) >"$work/two.log" 2>&1 ||
        { tail -n 40 "$work/two.log" >&2; fail "the build under umask 002, UTC+14"; }
    second="$work/a/much/longer/path/to"
    how="two builds"
fi
if [ -n "$control" ]; then how="$how, the first desktop.deb's"; fi
for package in "${packages[@]}"; do
    [ -f "$first/$package" ] && [ -f "$second/$package" ] || fail "$package is missing from a build"
    cmp -s "$first/$package" "$second/$package" || fail "$package differs between the two builds"
done
[ -d "$outside" ] || fail "the second build did not build in $outside"
echo "ok ($how): the .deb and the -dbgsym .deb are the same bytes from two paths, the build folder inside" \
     "and outside the source, umasks 022 and 002, two time zones"

# The build this test belongs to, whose build folder lies inside the source
# or elsewhere: no byte of its game names either folder.
game="$build/window/tipsun-tarpit"
for folder in "$(cd "$source_dir" && pwd -P)" "$(cd "$build" && pwd -P)"; do
    if grep -aqF "$folder" "$game"; then fail "$game names the folder $folder"; fi
done
echo "ok: the game built here names neither its source nor its build folder"

# An empty SOURCE_DATE_EPOCH is refused, by name, before anything is made.
out=$(cd "$work/source/tipsun-tarpit" && SOURCE_DATE_EPOCH= cmake -S . -B "$work/empty" -DTIPSU_BUILD_WINDOW=OFF \
      -DTIPSU_BUILD_TESTS=OFF -DTIPSU_BUILD_BENCH=OFF 2>&1) && fail "configure took an empty SOURCE_DATE_EPOCH"
grep -q 'SOURCE_DATE_EPOCH is ""' <<<"$out" || fail "configure's refusal does not say why: $out"
echo "ok: configure refuses an empty SOURCE_DATE_EPOCH"

# Without git the build takes the newest changelog entry's date.
mkdir -p "$work/nogit"
tar -C "$work/source/tipsun-tarpit" --exclude=./.git --exclude='./obj-*' -c . | tar -x -C "$work/nogit"
out=$(cmake -S "$work/nogit" -B "$work/nogit/build" -DTIPSU_BUILD_WINDOW=OFF -DTIPSU_BUILD_TESTS=OFF \
      -DTIPSU_BUILD_BENCH=OFF 2>&1) || fail "configure without git: $out"
trailer=$(grep -m 1 '^ -- ' "$work/nogit/debian/changelog")
expected=$(date -u -d "${trailer##*>  }" +%s)
grep -q "Build time for reproducible output: $expected (from the changelog)" <<<"$out" ||
    fail "without git the build does not take the changelog's date $expected: $(grep 'Build time' <<<"$out")"
echo "ok: without git the build takes the changelog's date, $expected"

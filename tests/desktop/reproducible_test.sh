#!/usr/bin/env bash
# Builds the game and its packages twice more from the source as it stands,
# from two copies at different paths, under different umasks and time zones
# and without SOURCE_DATE_EPOCH, and holds the game, the .deb and the .ddeb
# of both to the same bytes, and to those of the build that runs this test
# when it was configured with the same time. lintian must stay silent on the
# packages of both builds. Then an empty SOURCE_DATE_EPOCH must be refused by
# both configure and cpack, and a copy without git must take the
# changelog's date.
#   reproducible_test.sh SOURCE_DIR BUILD_DIR VERSION
#
# Only the game and the files it installs are built in the copies, not the
# tests or benchmarks. KEEP_DIR=folder keeps the copies and their packages.
set -euo pipefail

source_dir=$1
build=$2
version=$3
work=${KEEP_DIR:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

unset SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
packages=("tipsun-tarpit_${version}_${arch}.deb" "tipsun-tarpit-dbgsym_${version}_${arch}.ddeb")
jobs=$(( $(nproc) > 8 ? 4 : ( $(nproc) + 1 ) / 2 ))

# A clone has the project's history, so the build takes the last commit's
# time; the files of the source as it stands (changes not yet committed
# among them) are laid over it, so that what is tested is what is here.
copy_source() {
    if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$source_dir" && pwd -P)" ]; then
        # A source that is no repository of its own: both copies take the
        # changelog's date.
        mkdir -p "$1"
        tar -C "$source_dir" --exclude=./build -c . | tar -x -C "$1"
        return
    fi
    git clone -q --shared "$source_dir" "$1"
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard) |
        while IFS= read -r -d '' file; do
            if [ -e "$source_dir/$file" ]; then
                mkdir -p "$1/$(dirname "$file")"
                cp -P "$source_dir/$file" "$1/$file"
            else
                rm -f "$1/$file"
            fi
        done
}

# One build: umask, time zone, copy.
build_copy() {
    local mask=$1 zone=$2 tree=$3 log=$4
    (
        umask "$mask"
        export TZ=$zone
        cd "$tree"
        cmake --preset default -DTIPSU_BUILD_TESTS=OFF -DTIPSU_BUILD_BENCH=OFF
        cmake --build --preset default -j "$jobs" --target tipsun-tarpit tipsu-desktop-files
        cpack -G DEB -B "$tree/packages" --config build/default/CPackConfig.cmake
    ) >"$log" 2>&1
}

first="$work/one/tipsun-tarpit"
second="$work/two/a/much/longer/path/to/the/game"
copy_source "$first"
copy_source "$second"
build_copy 022 UTC "$first" "$work/one.log" & one=$!
build_copy 002 Pacific/Kiritimati "$second" "$work/two.log" & two=$!
wait "$one" || { tail -n 40 "$work/one.log" >&2; fail "the build under umask 022, UTC"; }
wait "$two" || { tail -n 40 "$work/two.log" >&2; fail "the build under umask 002, UTC+14"; }
echo "ok: built and packaged twice: umask 022, UTC, in $first; umask 002, UTC+14, in $second"

for tree in "$first" "$second"; do
    out=$(lintian --pedantic --display-info --fail-on error,warning \
          "${packages[@]/#/$tree/packages/}" 2>&1) || fail "lintian in $tree: $out"
    if grep -E '^[EWIXP]: ' <<<"$out" >&2; then fail "lintian has remarks on the packages of $tree"; fi
done
echo "ok: lintian --pedantic is silent on the packages of both builds"

# Where two files differ, which members and files of them do.
explain() {
    local a=$1 b=$2
    case "$a" in
    *deb)
        for side in a b; do
            mkdir -p "$work/diff/$side"
            dpkg-deb --raw-extract "${!side}" "$work/diff/$side"
            (cd "${!side%/*}" && ar tv "${!side##*/}") >"$work/diff/$side.ar"
        done
        diff "$work/diff/a.ar" "$work/diff/b.ar" >&2 || true
        diff -r "$work/diff/a" "$work/diff/b" >&2 || true
        ;;
    esac
}
same() {
    local what=$1 a=$2 b=$3
    cmp -s "$a" "$b" || { explain "$a" "$b"; fail "$what differs between $a and $b"; }
}
same "the game" "$first/build/default/window/tipsun-tarpit" "$second/build/default/window/tipsun-tarpit"
for package in "${packages[@]}"; do
    same "$package" "$first/packages/$package" "$second/packages/$package"
done
echo "ok: the game, the .deb and the .ddeb are the same bytes in both builds"

# The build this test belongs to, with its tests and benchmarks, gives the
# same bytes when it took the same time.
epoch_of() { sed -n 's/^set(CPACK_TIPSU_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"; }
if [ "$(epoch_of "$build")" = "$(epoch_of "$first/build/default")" ]; then
    (umask 077 && cpack -G DEB -B "$work/this" --config "$build/CPackConfig.cmake") >"$work/this.log" 2>&1 ||
        { cat "$work/this.log" >&2; fail "cpack in $build"; }
    same "the game" "$first/build/default/window/tipsun-tarpit" "$build/window/tipsun-tarpit"
    for package in "${packages[@]}"; do
        same "$package" "$first/packages/$package" "$work/this/$package"
    done
    echo "ok: this build, packaged under umask 077, gives the same game and packages"
else
    echo "skipped: this build took another time ($(epoch_of "$build")) than the last commit's"
fi

# An empty SOURCE_DATE_EPOCH is refused, by name, before anything is made.
out=$(cd "$first" && SOURCE_DATE_EPOCH= cmake -S . -B "$work/empty" -DTIPSU_BUILD_TESTS=OFF 2>&1) &&
    fail "configure took an empty SOURCE_DATE_EPOCH"
grep -q 'SOURCE_DATE_EPOCH is ""' <<<"$out" || fail "configure's refusal does not say why: $out"
out=$(SOURCE_DATE_EPOCH= cpack -G DEB -B "$work/empty-packages" --config "$first/build/default/CPackConfig.cmake" 2>&1) &&
    fail "cpack took an empty SOURCE_DATE_EPOCH"
grep -q 'SOURCE_DATE_EPOCH is ""' <<<"$out" || fail "cpack's refusal does not say why: $out"
if compgen -G "$work/empty-packages/*deb" >/dev/null; then fail "cpack left a package: $(ls "$work/empty-packages")"; fi
echo "ok: configure and cpack refuse an empty SOURCE_DATE_EPOCH and make nothing"

# Without git the build takes the newest changelog entry's date.
mkdir -p "$work/nogit"
tar -C "$first" --exclude=./.git --exclude=./build --exclude=./packages -c . | tar -x -C "$work/nogit"
out=$(cmake -S "$work/nogit" -B "$work/nogit/build" -DTIPSU_BUILD_WINDOW=OFF -DTIPSU_BUILD_TESTS=OFF \
      -DTIPSU_BUILD_BENCH=OFF 2>&1) || fail "configure without git: $out"
trailer=$(grep -m 1 '^ -- ' "$first/desktop/changelog")
expected=$(date -u -d "${trailer##*>  }" +%s)
grep -q "Build time for reproducible output: $expected (from the changelog)" <<<"$out" ||
    fail "without git the build does not take the changelog's date $expected: $(grep 'Build time' <<<"$out")"
echo "ok: without git the build takes the changelog's date, $expected"

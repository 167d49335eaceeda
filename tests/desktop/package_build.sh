# Sourced by the package tests: a copy of the source as it stands and the
# Debian package built from it by dpkg-buildpackage, as a distribution's
# build machine builds it, but without the tests (nocheck), which the suite
# runs itself.
#   copy_source SOURCE_DIR COPY_DIR
#   build_package COPY_DIR LOG   the .dsc, .changes, .deb and -dbgsym .deb land beside COPY_DIR
#
# build_package builds under umask 022 and in the time zone GMT+12, as
# reprotest makes its control build: the reproducibility test holds a build
# of its own under umask 002 and in GMT-14 to this one's packages.

# A clone has the project's history; the files of the source as it stands
# (changes not yet committed among them) are laid over it, so that what is
# tested is what is here. A source that is no repository of its own is
# copied as it is.
copy_source() {
    local from=$1 to=$2
    if [ "$(git -C "$from" rev-parse --show-toplevel 2>/dev/null)" != "$(cd "$from" && pwd -P)" ]; then
        mkdir -p "$to"
        tar -C "$from" --exclude=./build --exclude='./obj-*' -c . | tar -x -C "$to"
        return
    fi
    git clone -q --shared "$from" "$to"
    (cd "$from" && git ls-files -z --cached --others --exclude-standard) |
        while IFS= read -r -d '' file; do
            if [ -e "$from/$file" ]; then
                mkdir -p "$to/$(dirname "$file")"
                cp -P "$from/$file" "$to/$file"
            else
                rm -f "$to/$file"
            fi
        done
}

# Two compilers at most, the two processors ctest counts for each package
# test (their PROCESSORS): on a two-core machine a package builds beside the
# Orca test, which mostly waits for speech (script/test runs ctest with one
# slot more than cores).
package_jobs() { echo $(( $(nproc) > 2 ? 2 : $(nproc) )); }

build_package() {
    local tree=$1 log=$2
    (
        cd "$tree"
        umask 022
        export TZ=GMT+12
        DEB_BUILD_OPTIONS="nocheck parallel=$(package_jobs)" dpkg-buildpackage -us -uc --build-profiles=nocheck
    ) >"$log" 2>&1
}

#!/bin/sh
# Installs Kestrum into a temporary folder, builds its Debian package in another, and checks
# both as a user and a packager would see them. Nothing is installed into the system.
#
#   check-install.sh BUILD_DIR CMAKE CPACK VERSION
set -eu
build=$1 cmake=$2 cpack=$3 version=$4

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream groff:groff-base \
            dpkg-shlibdeps:dpkg-dev file:file lintian:lintian; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "skipped: ${tool%%:*} is missing; install ${tool#*:} (make deps)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

expected_files='usr/bin/kestrum
usr/bin/kestrum-snapshot
usr/share/applications/kestrum.desktop
usr/share/bash-completion/completions/kestrum
usr/share/doc/kestrum/LICENSE
usr/share/doc/kestrum/README.md
usr/share/doc/kestrum/changelog.gz
usr/share/doc/kestrum/copyright
usr/share/icons/hicolor/scalable/apps/kestrum.svg
usr/share/man/man1/kestrum-snapshot.1.gz
usr/share/man/man1/kestrum.1.gz
usr/share/metainfo/org.example.kestrum.metainfo.xml'

# Every file, link or other entry that is not a folder, as a sorted list of relative paths.
list_tree() { (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

same_list() {  # what, expected, actual
    if [ "$2" != "$3" ]; then
        fail "$1 differ from the expected list:"
        printf '%s\n' "$2" >"$work/expected"
        printf '%s\n' "$3" >"$work/actual"
        diff -u "$work/expected" "$work/actual" || true
    fi
}

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
same_list "installed files" "$expected_files" "$(list_tree "$root")"

# Each validator must be silent apart from its verdict: warnings and hints count as failures.
report=$(desktop-file-validate "$root/usr/share/applications/kestrum.desktop" 2>&1) &&
    [ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --pedantic \
             "$root/usr/share/metainfo/org.example.kestrum.metainfo.xml" 2>&1) &&
    [ -z "$(printf '%s\n' "$report" | grep -v 'Validation was successful')" ] ||
    fail "appstreamcli validate: $report"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    report=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1) &&
        [ -z "$report" ] || fail "groff on ${page##*/}: $report"
done

# The completion loads in bash and completes the options.
completions=$(bash -c '. "$1"; COMP_WORDS=(kestrum --dry); COMP_CWORD=1; _kestrum; echo "${COMPREPLY[*]}"' \
                  bash "$root/usr/share/bash-completion/completions/kestrum" 2>&1)
[ "$completions" = "--dry-run" ] || fail "bash completion of --dry gave: $completions"

arch=$(dpkg --print-architecture)
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/package/kestrum_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    fail "no package named ${deb##*/}; found: $(ls "$work/package")"
else
    fields=$(dpkg-deb --field "$deb" Package Version Architecture Section Maintainer)
    expected_fields="Package: kestrum
Version: $version
Architecture: $arch
Section: graphics
Maintainer: The Kestrum developers <developers@kestrum.example.org>"
    same_list "package fields" "$expected_fields" "$fields"

    # Computed from the programs' libraries: the Qt libraries they link, SVG included, and libc.
    depends=$(dpkg-deb --field "$deb" Depends)
    for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libc6; do
        printf '%s\n' "$depends" | grep -Eq "(^|, )$library( |,|$)" ||
            fail "Depends lacks $library: $depends"
    done
    dpkg-deb --field "$deb" Description | grep -q 'MIT licence' || fail "the description names no licence"

    contents=$(dpkg-deb --contents "$deb")
    same_list "package contents" "$expected_files" \
        "$(printf '%s\n' "$contents" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort)"
    printf '%s\n' "$contents" | awk '$2 != "root/root"' | grep . && fail "entries not owned by root"
    for program in kestrum kestrum-snapshot; do
        printf '%s\n' "$contents" | grep -q "^-rwxr-xr-x .* \./usr/bin/$program\$" ||
            fail "$program is not installed as an executable"
    done

    # Debian's own checks: no error.
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
        fail "lintian: $(grep -v '^running with root privileges' "$work/lintian.log")"
fi

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "installed files, validators, manual pages and package are as expected"

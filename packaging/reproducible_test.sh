#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the release twice, as two honest builders would, and fails unless both give the same
# bytes. The second build differs from the first in everything that may: the folder built in (a
# deeper one), the home folder, the umask, the time zone, the locale (one whose collation sorts
# otherwise), the time (they run one after the other), the Qt for Windows it finds (a copy, in a
# cache of its own), and, where this machine allows, the number of processors, the user, the
# host name and the order in which folders list their files (disorderfs). A variation that
# cannot be made here is named in one line, and the rest still run. Any difference is explained
# by diffoscope. The Debian package's folders and files must also have the modes Debian gives
# them, under the second build's umask 027.
# The source archive, the Debian package and the site; the Windows zip, installer and MSI too
# whenever Qt for Windows is already built, and then the second build signs them with a
# certificate made here: less their signatures (the zip's program's too) they must be the first
# build's, and each must verify against that certificate.
#   packaging/reproducible_test.sh SOURCE_DIR
# Uncommitted changes in SOURCE_DIR are built too, as a commit of the work tree as it stands
# (untracked files that git does not ignore included), made without touching the branch or index.
set -euo pipefail
root=$(cd "$1" && pwd)
here=$root/packaging

work=$(mktemp -d "${TMPDIR:-/tmp}/filonas-twice.XXXXXX")
mounted=
cleanup() {
    if [ -n "$mounted" ]; then
        # fusermount comes with FUSE 2 or 3, whichever disorderfs brought; root may also umount.
        fusermount -u "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true
    fi
    chmod -R u+rwX "$work"
    rm -rf "$work"
}
trap cleanup EXIT

commit=HEAD
if [ -n "$(git -C "$root" status --porcelain)" ]; then
    export GIT_INDEX_FILE=$work/index
    git -C "$root" read-tree HEAD
    git -C "$root" add -A
    tree=$(git -C "$root" write-tree)
    commit=$(GIT_AUTHOR_NAME=check GIT_AUTHOR_EMAIL=check@localhost GIT_COMMITTER_NAME=check \
        GIT_COMMITTER_EMAIL=check@localhost git -C "$root" commit-tree "$tree" -p HEAD -m "the work tree")
    unset GIT_INDEX_FILE
    echo "Building the work tree as it stands, as commit ${commit:0:12}"
fi

only=source,deb,site
# Without the Windows compiler (the tests' set-up alone) there is no Qt for Windows to find.
qt=$("$here/windows/qt.sh" prefix 2>/dev/null) || qt=
if [ -f "$qt/.complete" ] && command -v makensis >/dev/null; then
    only+=,windows
else
    echo "Windows files left out: Qt for Windows is not built yet ('./setup windows' builds it)."
fi

first=$work/first
second=$work/second/in/a/deeper/folder
mkdir -p "$first/home" "$first/tmp" "$second/home" "$second/tmp" "$second/tmp-files" "$second/cache/filonas"
# Where the second build runs as another user, it must reach its folders and read Qt.
chmod 0755 "$work" "$work/second" "$work/second/in" "$work/second/in/a" "$work/second/in/a/deeper" \
    "$second/cache" "$second/cache/filonas"

# The second build's variations that this machine may not allow, each tried first.
second_env=()
wrappers=()
varied=()
signer=
if [[ $only == *windows* ]]; then
    cp -a "$qt" "$second/cache/filonas/"
    varied+=("Qt for Windows read from a copy")
    # The second build signs its Windows files, with a certificate made here; less their
    # signatures they must be the first, unsigned, build's.
    signer=$work/signer
    mkdir -m 0755 "$signer"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$signer/test.key" -out "$signer/test.crt" -days 2 \
        -subj "/CN=Filonas test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
    openssl pkcs12 -export -inkey "$signer/test.key" -in "$signer/test.crt" -out "$signer/test.p12" \
        -passout pass:for-this-test
    chmod 0644 "$signer/test.p12"
    second_env+=("FILONAS_WINDOWS_CERT=$signer/test.p12" FILONAS_WINDOWS_CERT_PASSWORD=for-this-test)
    varied+=("signed Windows files")
fi
# A locale whose collation differs from C's: in ar_EG.UTF-8, "Qt6Core.dll" sorts after "platforms".
second_locale=ar_EG.UTF-8
if ! locale -a 2>/dev/null | grep -qx 'ar_EG.utf8'; then
    # Made for this check alone, beside C.UTF-8, which the build asks for by name.
    mkdir "$work/locales"
    if localedef -i ar_EG -f UTF-8 "$work/locales/ar_EG.UTF-8" >/dev/null 2>&1; then
        ln -s /usr/lib/locale/C.utf8 "$work/locales/C.utf8"
        chmod -R a+rX "$work/locales"
        second_env+=("LOCPATH=$work/locales")
    else
        second_locale=C
        echo "Not varied here: a locale that sorts otherwise than C (localedef cannot make ar_EG.UTF-8; Debian's locales has it); C against C.UTF-8 instead."
    fi
fi
[ "$second_locale" = C ] || second_env+=(LANGUAGE=ar)
varied+=("locale $second_locale")
first_cpu=$(taskset -pc $$ 2>/dev/null | sed 's/.*: *//; s/[-,].*//')
if [ "$(nproc)" -gt 1 ] && [ -n "$first_cpu" ] && taskset -c "$first_cpu" true 2>/dev/null; then
    wrappers+=(taskset -c "$first_cpu")
    varied+=("1 processor of $(nproc)")
else
    echo "Not varied here: the number of processors (this machine lends the build only one)."
fi
other_user=
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
# git reads a repository that another user owns only when told that it may.
git_may_read=(GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0='*')
if [ "$(id -u)" -ne 0 ]; then
    echo "Not varied here: the user (only root may build as another)."
elif ! "${as_nobody[@]}" env "${git_may_read[@]}" sh -c '[ -x "$1" ] && git -C "$2" cat-file -e "$3"' \
    sh "$here/release.sh" "$root" "$commit" 2>/dev/null; then
    echo "Not varied here: the user (nobody, the other user, cannot read $root)."
else
    other_user=nobody
    chown nobody: "$second" "$second/home" "$second/tmp" "$second/tmp-files"
    wrappers=("${as_nobody[@]}" "${wrappers[@]}")
    second_env+=("${git_may_read[@]}")
    varied+=("user nobody")
fi
if unshare --uts true 2>/dev/null; then
    wrappers=(unshare --uts -- sh -c 'hostname "$0" && exec "$@"' second-builder.example "${wrappers[@]}")
    varied+=("host name")
else
    echo "Not varied here: the host name (no UTS namespace may be made here)."
fi
# The second build's temporary folder, where the release unpacks its source and builds every
# file, seen through disorderfs, which lists each folder's files in a new random order.
disorderfs_options=(--shuffle-dirents=yes)
[ -n "$other_user" ] && disorderfs_options+=(--multi-user=yes)
if ! command -v disorderfs >/dev/null; then
    echo "Not varied here: the order in which folders list their files (no disorderfs; Debian's disorderfs has it)."
elif disorderfs "${disorderfs_options[@]}" "$second/tmp-files" "$second/tmp" >"$work/disorderfs.log" 2>&1; then
    mounted=$second/tmp
    varied+=("file order")
else
    echo "Not varied here: the order in which folders list their files (disorderfs cannot mount: $(tail -n1 "$work/disorderfs.log"))."
fi
echo "The second build varies: folder, home folder, umask 027, time zone, ${varied[*]/%/,} time."

build() { # folder, umask, time zone, locale, jobs, cache folder, [VARIABLE=value...] [-- command before env]
    local folder=$1 mask=$2 zone=$3 locale=$4 jobs=$5 cache=$6 started=$SECONDS
    shift 6
    local variables=() before=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift && before=("$@")
    (
        umask "$mask"
        "${before[@]}" env -i PATH="$PATH" XDG_CACHE_HOME="$cache" HOME="$folder/home" \
            TMPDIR="$folder/tmp" TZ="$zone" LANG="$locale" LC_ALL="$locale" \
            CMAKE_BUILD_PARALLEL_LEVEL="$jobs" "${variables[@]}" \
            "$here/release.sh" --commit "$commit" --only "$only" "$folder/dist"
    ) >"$folder.log" 2>&1 || {
        cat "$folder.log"
        echo "FAIL: the build in ${folder#"$work"/} failed"
        exit 1
    }
    echo "${folder#"$work"/} build: $((SECONDS - started)) s"
}
build "$first" 022 UTC C.UTF-8 "$(nproc)" "${XDG_CACHE_HOME:-$HOME/.cache}"
build "$second" 027 '<+1345>-13:45' "$second_locale" 1 "$second/cache" "${second_env[@]}" -- "${wrappers[@]}"

status=0
compared=$second/dist
if [ -n "$signer" ]; then
    # The second build as it would have been unsigned: each signed file verified against the
    # certificate and its signature taken off (the zip's program's too), and the sums made again.
    (cd "$second/dist" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: the signed build's SHA256SUMS does not check"; status=1; }
    compared=$work/second-unsigned
    cp -r "$second/dist" "$compared"
    signed_file() { # file: verified, and its signature taken off in place
        if ! osslsigncode verify -CAfile "$signer/test.crt" -in "$1" >"$work/verify.log" 2>&1; then
            cat "$work/verify.log"
            echo "FAIL: ${1##*/} does not verify against the certificate that signed it"
            status=1
        fi
        osslsigncode remove-signature -in "$1" -out "$work/unsigned" >/dev/null && mv "$work/unsigned" "$1"
    }
    for file in "$compared"/*-windows-x86_64-setup.exe "$compared"/*-windows-x86_64.msi; do
        signed_file "$file"
    done
    zip=$(ls "$compared"/*-windows-x86_64.zip)
    program=${zip##*/}
    program=${program%.zip}/filonas.exe
    python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' \
        "$zip" "$program" >"$work/filonas.exe"
    signed_file "$work/filonas.exe"
    # The zip written again with that program, as packaging/zip_folder.py writes it.
    python3 - "$zip" "$program" "$work/filonas.exe" <<'PYTHON'
import sys
import zipfile

path, program, unsigned = sys.argv[1:]
with zipfile.ZipFile(path) as signed:
    entries = [(entry, signed.read(entry)) for entry in signed.infolist()]
with zipfile.ZipFile(path, "w") as archive:
    for old, data in entries:
        entry = zipfile.ZipInfo(old.filename, old.date_time)
        entry.external_attr = old.external_attr
        if old.is_dir():
            archive.writestr(entry, b"")
        else:
            archive.writestr(entry, open(unsigned, "rb").read() if old.filename == program else data, zipfile.ZIP_DEFLATED, 9)
PYTHON
    (cd "$compared" && find . -maxdepth 1 -type f -name 'filonas[-_]*' -printf '%f\n' | LC_ALL=C.UTF-8 sort | xargs sha256sum >SHA256SUMS)
fi
while IFS= read -r -d '' file; do
    name=${file#"$first/dist/"}
    unsigned=
    [ -n "$signer" ] && [[ $name == *-windows-* ]] && unsigned=", the second signed, less its signatures"
    if cmp -s "$file" "$compared/$name"; then
        echo "same bytes: $name$unsigned"
    else
        echo "FAIL: $name differs between the two builds$unsigned"
        diffoscope --text - "$file" "$compared/$name" | head -n 200 || true
        status=1
    fi
done < <(find "$first/dist" -type f -print0 | sort -z)
[ "$(cd "$first/dist" && find . | sort)" = "$(cd "$compared" && find . | sort)" ] || { echo "FAIL: the two builds made different files"; status=1; }

# Folders 0755, files 0644 or 0755, all root's: what dpkg creates from them is readable by all.
deb=$(ls "$second/dist"/*.deb)
odd=$(dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '
    $2 != "root/root" || ($1 !~ /^d/ && $1 !~ /^-/) || ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
    ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")')
if [ -n "$odd" ]; then
    echo "FAIL: the package built under umask 027 holds files with other modes or owners:"
    echo "$odd"
    status=1
fi
[ $status -eq 0 ] && echo "PASS: the two builds are the same bytes ($only)"
exit $status

#!/usr/bin/env bash
# Downloads and unpacks one Debian source package at the newest version the archive will serve:
#   scripts/fetch-source.sh <sources folder> <package>
# Prints two lines on stdout: the version chosen, then the unpacked source tree. What it tried goes
# to stderr. `apt-cache showsrc` lists every version that the configured suites offer, but a suite can
# name a version whose files its mirror does not serve (a security update whose source is missing
# answers 404); plain `apt-get source` always takes the newest candidate and dies there. So each
# version is tried, newest first, as PACKAGE=VERSION, and the first that downloads is the one built.
# A version downloaded before (its folder holds .unpacked) is taken without asking the archive again.
# Exits 1 with one message naming the package when it has no version or none downloads.
set -euo pipefail

sources=${1:?usage: fetch-source.sh <sources folder> <package>}
package=${2:?usage: fetch-source.sh <sources folder> <package>}
mkdir -p "$sources"

# The versions offered, each once, newest first by Debian's own ordering (epochs, ~ and +).
versions_newest_first() {
    local sorted=() version i
    while IFS= read -r version; do
        i=${#sorted[@]}
        sorted+=("$version")
        while ((i > 0)) && dpkg --compare-versions "${sorted[i - 1]}" lt "$version"; do
            sorted[i]=${sorted[i - 1]}
            i=$((i - 1))
        done
        sorted[i]=$version
    done < <(apt-cache showsrc --only-source "$package" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -u)
    ((${#sorted[@]} == 0)) || printf '%s\n' "${sorted[@]}"
}

# The folder of one version: colons, tildes and pluses make awkward file names.
folder_of() {
    echo "$sources/$package-${1//[:~+]/_}"
}

# The source tree is the one folder apt-get source made beside its downloads.
tree_in() {
    find "$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

mapfile -t versions < <(versions_newest_first)
if ((${#versions[@]} == 0)); then
    echo "fetch-source: no source package $package in the archive (is the deb-src entry there?)" >&2
    exit 1
fi

for version in "${versions[@]}"; do
    folder=$(folder_of "$version")
    if [[ ! -f $folder/.unpacked ]]; then
        rm -rf "$folder" && mkdir -p "$folder"
        if ! (cd "$folder" && apt-get source -q --only-source "$package=$version" >apt-source.log 2>&1); then
            reason=$(grep -m 1 -E '^E: ' "$folder/apt-source.log" || tail -n 1 "$folder/apt-source.log")
            echo "fetch-source: $package $version skipped, it did not download: ${reason:-no reason given}" >&2
            rm -rf "$folder"
            continue
        fi
        touch "$folder/.unpacked"
    fi
    echo "$version"
    tree_in "$folder"
    exit 0
done
echo "fetch-source: no version of $package downloads (tried ${versions[*]})" >&2
exit 1

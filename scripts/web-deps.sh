#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages into a cache:
#   scripts/web-deps.sh <cache folder> [jobs]
# Emscripten's own ports would download their sources while the game builds, which a machine that
# reaches only the Debian archive cannot do; `apt-get source` gives the same libraries at the
# versions the native build uses. Each package is built once per version: a stamp named after the
# version marks it done, so a new version in the archive rebuilds that package alone. A version the
# archive lists but does not serve is skipped for the next older one (scripts/fetch-source.sh).
# Everything is installed as static libraries into <cache>/prefix. Installs emscripten with apt-get
# when it is missing and adds a deb-src entry for this system's own release (scripts/web-build.sh
# calls this first). GoogleTest is among the libraries, for the unit tests under node (make web-unit-test).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=$(realpath -m "${1:?usage: web-deps.sh <cache folder> [jobs]}")
jobs=${2:-$(nproc)}
prefix=$cache/prefix
sources=$cache/sources
stamps=$cache/stamps
mkdir -p "$prefix" "$sources" "$stamps"

# Root runs apt-get itself; anyone else through sudo.
as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

install_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    command -v python3 >/dev/null || missing+=(python3)
    # The precompressed copies of the page's files (scripts/web-build.sh).
    command -v brotli >/dev/null || missing+=(brotli)
    # SQLite's source package makes its one-file source (sqlite3.c) with a Tcl script.
    command -v tclsh >/dev/null || missing+=(tcl)
    [[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ]] || missing+=(fonts-dejavu-core)
    ((${#missing[@]} == 0)) && return
    echo "web-deps: installing ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The source packages of this very release, so the browser's libraries are those the native
# build uses. Debian 12 lists its archive in debian.sources; the entry repeats it for sources.
add_deb_src() {
    local entry=/etc/apt/sources.list.d/volley-deb-src.sources codename
    [[ -f $entry ]] && return
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "web-deps: adding the deb-src entry for $codename ($entry)"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$entry" >/dev/null
    else
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$codename" "$codename" | as_root tee "$entry" >/dev/null
    fi
    as_root apt-get update -q
}

# emcc's JavaScript tools load their node modules (acorn) from Debian's folder, where this node
# does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Configures, builds and installs the CMake project in `$1` with the options after it.
cmake_install() {
    local tree=$1 build started=$SECONDS
    shift
    build=$tree/build-web
    emcmake cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$tree/configure.log" 2>&1 ||
        { tail -40 "$tree/configure.log" >&2; exit 1; }
    echo "web-deps: $(basename "$tree") configured in $((SECONDS - started)) s"
    cmake --build "$build" -j "$jobs" >"$tree/build.log" 2>&1 || { tail -40 "$tree/build.log" >&2; exit 1; }
    cmake --install "$build" >>"$tree/build.log" 2>&1
}

# Builds the source package `$1` with the function `$2` unless its version is done already. The
# version is the newest that downloads (scripts/fetch-source.sh says why any newer one was skipped);
# the stamp and the source folder are both named after it, so they never disagree.
build_once() {
    local package=$1 how=$2 fetched version tree stamp started=$SECONDS
    fetched=$("$here/fetch-source.sh" "$sources" "$package") || exit 1
    version=$(sed -n 1p <<<"$fetched")
    tree=$(sed -n 2p <<<"$fetched")
    stamp=$stamps/$package-${version//[:~+]/_}
    if [[ -f $stamp ]]; then
        echo "web-deps: $package $version (cached)"
        return
    fi
    "$how" "$tree"
    touch "$stamp"
    echo "web-deps: $package $version built in $((SECONDS - started)) s"
}

# zlib's CMake build wants a file that Debian's repacked tarball leaves out; its sources compile
# directly, told what its configure script would have found (the installed zconf.h says the same).
build_zlib() {
    local tree=$1 objects=$1/build-web
    mkdir -p "$objects"
    for source in "$tree"/*.c; do
        case $(basename "$source") in example.c | minigzip.c) continue ;; esac
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$source" -o "$objects/$(basename "${source%.c}").o"
    done
    emar rcs "$prefix/lib/libz.a" "$objects"/*.o
    mkdir -p "$prefix/include"
    cp "$tree/zlib.h" "$prefix/include/"
    sed -e 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H.*/#if 1/' "$tree/zconf.h" >"$prefix/include/zconf.h"
}

build_freetype() {
    cmake_install "$1" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL2's own configure, under emcmake, took most of the whole cache's time (272 s of 530 s at two
# jobs) to find what SDL already knows of emscripten: its shipped SDL_config_emscripten.h. Its
# sources compile directly against that header, as zlib's do, limited to what the game uses on the
# page (video, rendering with GLES2 or software, events, sound, timers); joysticks are switched
# off. The installed CMake package gives the targets SDL's own install would (SDL2::SDL2 and
# SDL2::SDL2-static), for the game and for SDL2_ttf and SDL2_mixer.
sdl2_sources() {
    local tree=$1 folder
    for folder in "" atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
        filesystem/emscripten haptic haptic/dummy joystick joystick/dummy libm loadso/dlopen locale \
        locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2 \
        render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix video \
        video/emscripten video/yuv2rgb; do
        ls "$tree/src/$folder"/*.c
    done
    echo "$tree/src/hidapi/SDL_hidapi.c"
}

build_sdl2() {
    local tree=$1 objects=$1/build-web major minor micro
    rm -rf "$objects" && mkdir -p "$objects/include"
    cp "$tree"/include/*.h "$objects/include/"
    sed -i 's/^#define SDL_JOYSTICK_EMSCRIPTEN 1$/#define SDL_JOYSTICK_DISABLED 1/' "$objects/include/SDL_config_emscripten.h"
    grep -q '^#define SDL_JOYSTICK_DISABLED 1$' "$objects/include/SDL_config_emscripten.h" ||
        { echo "web-deps: SDL_config_emscripten.h names no emscripten joystick to switch off" >&2; exit 1; }
    # One object per source, named after its path, compiled in parallel.
    sdl2_sources "$tree" | sed "s|^$tree/src/||" |
        xargs -P "$jobs" -I{} sh -c 'emcc -O3 -DNDEBUG -fno-strict-aliasing -fvisibility=hidden \
            -I"$1/include" -idirafter "$2/src/video/khronos" -c "$2/src/{}" -o "$1/$(echo {} | tr / _).o"' \
            sh "$objects" "$tree" || { echo "web-deps: SDL2's sources did not compile" >&2; exit 1; }
    rm -f "$prefix/lib/libSDL2.a"
    emar rcs "$prefix/lib/libSDL2.a" "$objects"/*.o
    mkdir -p "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2"
    cp "$objects"/include/*.h "$prefix/include/SDL2/"
    major=$(awk '/#define SDL_MAJOR_VERSION/ { print $3 }' "$tree/include/SDL_version.h")
    minor=$(awk '/#define SDL_MINOR_VERSION/ { print $3 }' "$tree/include/SDL_version.h")
    micro=$(awk '/#define SDL_PATCHLEVEL/ { print $3 }' "$tree/include/SDL_version.h")
    cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<'CMAKE'
# SDL2 compiled from its sources by scripts/web-deps.sh, as a static library.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)
set(SDL2_SDL2_FOUND TRUE)
set(SDL2_SDL2-static_FOUND TRUE)
set(SDL2_INCLUDE_DIRS "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
set(SDL2_LIBRARIES SDL2::SDL2)
CMAKE
    cat >"$prefix/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<CMAKE
set(PACKAGE_VERSION "$major.$minor.$micro")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL $major)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
  if(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_EXACT TRUE)
  endif()
endif()
CMAKE
}

build_sdl2_ttf() {
    cmake_install "$1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# The game's sounds are made in memory (synthesized clips), so no decoder of a file format is needed.
build_sdl2_mixer() {
    cmake_install "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF
}

build_box2d() {
    cmake_install "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_pugixml() {
    cmake_install "$1" -DPUGIXML_BUILD_TESTS=OFF
}

build_nlohmann_json() {
    cmake_install "$1" -DJSON_BuildTests=OFF
}

build_cli11() {
    cmake_install "$1" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
}

# The source package holds no amalgamation; its configure and make produce sqlite3.c. The game's
# store is used from one thread and loads no extensions.
build_sqlite3() {
    local tree=$1 objects=$1/build-web
    mkdir -p "$objects"
    (cd "$objects" && ../configure >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
        { tail -40 "$objects/configure.log" "$objects/make.log" >&2; exit 1; }
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$objects/sqlite3.c" -o "$objects/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$objects/sqlite3.o"
    cp "$objects/sqlite3.h" "$tree/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
        cp "$objects/sqlite3.h" "$prefix/include/"
}

# The browser has no threads for the tests to use (the game's build has none either).
build_googletest() {
    cmake_install "$1" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
}

install_tools
add_deb_src
mkdir -p "$prefix/lib" "$prefix/include"
# Two chains that share nothing are built side by side: SDL2 and what stands on it (freetype on
# zlib, SDL2_ttf on freetype), and the libraries that need none of them. Each builds mostly one
# source at a time somewhere (zlib's and SQLite's compiles, every CMake configure), which the other
# fills: on two cores the whole took 124 s instead of 183 s one after the other.
sdl_chain() {
    build_once zlib build_zlib
    build_once freetype build_freetype
    build_once libsdl2 build_sdl2
    build_once libsdl2-ttf build_sdl2_ttf
    build_once libsdl2-mixer build_sdl2_mixer
}

other_chain() {
    build_once box2d build_box2d
    build_once pugixml build_pugixml
    build_once sqlite3 build_sqlite3
    build_once nlohmann-json3 build_nlohmann_json
    build_once cli11 build_cli11
    build_once googletest build_googletest
}

# Each chain in a subshell of its own, so that its first failure stops it (set -e); the script
# fails when either did, after both have ended.
(sdl_chain) &
sdl=$!
(other_chain) &
other=$!
status=0
wait "$sdl" || status=1
wait "$other" || status=1
exit $status

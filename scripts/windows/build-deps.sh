#!/usr/bin/env bash
# Builds what the Windows program links against, as static mingw-w64 libraries, from
# Debian's own source packages: wxWidgets 3.2 for MSW, trimmed to what bmunpack uses,
# with expat, libpng, libjpeg-turbo and libtiff (zlib is Debian's libz-mingw-w64-dev).
#
# The result goes to a prefix in the cache folder ($BMUNPACK_WIN_CACHE, by default
# /var/cache/bmunpack-win), named after the versions it was built from, and is reused
# while those versions hold. --cold (or BMUNPACK_WIN_COLD=1) throws the cached prefix
# away and builds it anew. Prints the prefix on stdout; progress goes to stderr, and the
# build logs stay in the work folder when a step fails.
set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${BMUNPACK_WIN_CACHE:-/var/cache/bmunpack-win}
jobs=${BMUNPACK_WIN_JOBS:-$(nproc)}
host=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64.cmake
cold=false
if [ "${BMUNPACK_WIN_COLD:-0}" = 1 ]; then
    cold=true
fi
case "${1:-}" in
    --cold) cold=true ;;
    "") ;;
    *) echo "usage: $0 [--cold]" >&2; exit 2 ;;
esac

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

started=$SECONDS
say() { echo "build-deps: [$(((SECONDS - started) / 60))m$(((SECONDS - started) % 60))s] $*" >&2; }

# Each source package, with a binary package of the machine's archive whose candidate
# version tells which source version the archive holds now.
source_packages=(wxwidgets3.2 expat libpng1.6 libjpeg-turbo tiff)
declare -A version_witness=(
    [wxwidgets3.2]=libwxbase3.2-1
    [expat]=libexpat1-dev
    [libpng1.6]=libpng-dev
    [libjpeg-turbo]=libjpeg62-turbo-dev
    [tiff]=libtiff-dev
)

# The source version that the archive's candidate of a binary package was built from.
source_version_of() {
    local version
    version=$(apt-cache show --no-all-versions "$1" 2>/dev/null |
        awk '/^Version:/ { v = $2 } /^Source:/ && $3 != "" { s = $3 }
             END { gsub(/[()]/, "", s); print (s != "" ? s : v) }')
    if [ -z "$version" ]; then
        say "the package lists know no $1: run apt-get update (scripts/windows/setup.sh)"
        exit 1
    fi
    echo "$version"
}

installed_version() {
    dpkg-query -W -f='${Version}' "$1"
}

# Everything the build depends on; any change here builds the libraries anew.
describe_inputs() {
    local pkg version
    for pkg in "${source_packages[@]}"; do
        version=$(source_version_of "${version_witness[$pkg]}")
        echo "source $pkg $version"
    done
    for pkg in gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
        binutils-mingw-w64-x86-64 libz-mingw-w64-dev; do
        echo "package $pkg $(installed_version "$pkg")"
    done
    # The recipe is this script and the toolchain file, less comments and blank lines.
    echo "recipe $(sed -e '/^[[:space:]]*#/d' -e '/^[[:space:]]*$/d' "$0" "$toolchain" |
        sha256sum | cut -c1-16)"
}

inputs=$(describe_inputs)
wx_version=$(sed -n 's/^source wxwidgets3.2 \([0-9.]*\).*/\1/p' <<<"$inputs")
name=wx-$wx_version-$(sha256sum <<<"$inputs" | cut -c1-12)
prefix=$cache/$name
work=$cache/work-$name

if [ ! -d "$cache" ] || [ ! -w "$cache" ]; then
    "${as_root[@]}" mkdir -p "$cache"
    "${as_root[@]}" chown "$(id -u):$(id -g)" "$cache"
fi

# One build at a time per cache: a second caller waits, then finds the prefix complete.
exec 9>"$cache/.lock"
flock 9

if $cold; then
    rm -rf "$prefix"
fi
if [ -e "$prefix/.complete" ]; then
    say "reusing $prefix"
    echo "$prefix"
    exit 0
fi

say "building into $prefix (logs in $work/logs)"
rm -rf "$prefix" "$work"
mkdir -p "$work/src" "$work/build" "$work/logs"

# Runs one step with its output in a log of its own; on failure shows the log's end.
step() {
    local log=$work/logs/$1.log
    shift
    if ! "$@" >"$log" 2>&1; then
        say "failed: $* (last lines of $log follow)"
        tail -n 40 "$log" >&2
        exit 1
    fi
}

# --- Sources -------------------------------------------------------------------------

src_list=/etc/apt/sources.list.d/bmunpack-win-src.sources

remove_source_entry() {
    if [ -e "$src_list" ]; then
        "${as_root[@]}" rm -f "$src_list"
        "${as_root[@]}" apt-get update -qq || true
    fi
}

# deb-src entries for the machine's own Debian archive: the same URIs, suites and
# components as its binary entries, whatever file or format those are written in.
write_source_entry() {
    # shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' | sort -u |
        while read -r uri suite component; do
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' \
                "$uri" "$suite" "$component"
            if [ -e /usr/share/keyrings/debian-archive-keyring.gpg ]; then
                echo "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
            fi
            echo
        done | "${as_root[@]}" tee "$src_list" >/dev/null
}

# Versions of a source package newest first, the wanted one ahead of all.
candidate_versions() {
    local pkg=$1 wanted=$2 v sorted=()
    echo "$wanted"
    for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2 }' | sort -u); do
        local i=${#sorted[@]}
        sorted+=("$v")
        while [ "$i" -gt 0 ] && dpkg --compare-versions "${sorted[i - 1]}" lt "$v"; do
            sorted[i]=${sorted[i - 1]}
            i=$((i - 1))
        done
        sorted[i]=$v
    done
    for v in "${sorted[@]}"; do
        if [ "$v" != "$wanted" ] && dpkg --compare-versions "$v" lt "$wanted"; then
            echo "$v"
        fi
    done
}

# Fetches and unpacks one source package into $work/src/<name>, taking the archive's
# current version, or the newest older one that can be fetched when the archive lists
# a version whose files it does not serve.
fetch_source() {
    local pkg=$1 wanted=$2 v
    for v in $(candidate_versions "$pkg" "$wanted"); do
        if (cd "$work/src" && apt-get source --download-only -qq "$pkg=$v") \
            >>"$work/logs/fetch-$pkg.log" 2>&1; then
            if [ "$v" != "$wanted" ]; then
                say "WARNING: $pkg $wanted cannot be fetched; building $v instead"
            fi
            echo "built $pkg $v" >>"$work/built-from"
            dpkg-source -x "$work/src/${pkg}_${v#*:}.dsc" "$work/src/$pkg" \
                >>"$work/logs/fetch-$pkg.log" 2>&1
            return 0
        fi
        rm -f "$work/src/${pkg}_"*
    done
    say "failed: no version of the source package $pkg can be fetched"
    tail -n 20 "$work/logs/fetch-$pkg.log" >&2
    exit 1
}

trap remove_source_entry EXIT
trap 'exit 130' INT TERM HUP
write_source_entry
if [ ! -s "$src_list" ]; then
    say "no Debian archive among the machine's apt sources: run apt-get update first"
    exit 1
fi
say "fetching sources"
step apt-update "${as_root[@]}" apt-get update -qq
for pkg in "${source_packages[@]}"; do
    fetch_source "$pkg" "$(sed -n "s/^source $pkg //p" <<<"$inputs")"
done
remove_source_entry
trap - EXIT INT TERM HUP

# --- The libraries under wxWidgets -----------------------------------------------------

cmake_static() {
    local name=$1 src=$2
    shift 2
    step "$name-configure" cmake -S "$src" -B "$work/build/$name" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBMUNPACK_WIN_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@"
    step "$name-build" cmake --build "$work/build/$name" -j"$jobs"
    step "$name-install" cmake --install "$work/build/$name"
}

zlib=(-DZLIB_INCLUDE_DIR="/usr/$host/include" -DZLIB_LIBRARY="/usr/$host/lib/libz.a")

say "building expat"
# Debian's patches test XML_DTD and XML_NS with #if, which the CMake template leaves empty.
sed -i -e 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' \
    -e 's/^#cmakedefine XML_NS$/#cmakedefine XML_NS 1/' "$work/src/expat/expat/expat_config.h.cmake"
cmake_static expat "$work/src/expat/expat" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=ON

say "building libpng"
cmake_static libpng "$work/src/libpng1.6" "${zlib[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF

say "building libjpeg-turbo"
cmake_static libjpeg "$work/src/libjpeg-turbo" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF

say "building libtiff"
cmake_static libtiff "$work/src/tiff" "${zlib[@]}" \
    -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
    -Djpeg=ON -Dzlib=ON -Dlibdeflate=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF

# --- wxWidgets ---------------------------------------------------------------------------

# The program needs the base and core libraries (hyperlinks are in core since 3.1): the
# other libraries are left out, but for net and adv, which remain as near-empty archives.
# The descriptor is read with expat directly: without expat the toolkit builds no xml
# library, which the program would not link.
# Leaving out single controls of core as well saves little and trips over
# combinations that the toolkit's own builds never try.
wx_features=(
    --disable-html --disable-webview --disable-stc --disable-richtext --disable-propgrid
    --disable-ribbon --disable-aui --disable-mediactrl --disable-xrc --disable-debugreport
    --disable-sockets --disable-protocols --disable-url --disable-fs_inet --disable-webrequest
    --without-opengl
)

say "building wxWidgets"
mkdir -p "$work/build/wx"
(
    cd "$work/build/wx"
    step wx-configure "$work/src/wxwidgets3.2/configure" \
        --host=$host --build="$("$work/src/wxwidgets3.2/config.guess")" --prefix="$prefix" \
        --with-msw --disable-shared --enable-unicode --disable-dependency-tracking \
        --with-zlib=sys --without-expat --with-libpng=sys --with-libjpeg=sys \
        --with-libtiff=sys --with-regex=builtin --without-liblzma --without-libcurl \
        "${wx_features[@]}" \
        CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS=-O2 CXXFLAGS=-O2 \
        CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
        PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:/usr/$host/lib/pkgconfig"
    step wx-build make -j"$jobs"
    step wx-install make install
)

{
    echo "$inputs"
    cat "$work/built-from"
} >"$prefix/BUILT-FROM"
touch "$prefix/.complete"
rm -rf "$work"
# Earlier builds, from other versions or cut short, are of no more use.
find "$cache" -mindepth 1 -maxdepth 1 \( -name 'wx-*' -o -name 'work-*' \) ! -name "$name" \
    -exec rm -rf {} +
say "done"
echo "$prefix"

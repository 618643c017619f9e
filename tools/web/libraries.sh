#!/usr/bin/env bash
# Builds, for the page, each library that the app needs from the distribution's own sources, with the WebAssembly
# compiler. Every library lands in a folder named by its source version under the cache, so that a library is built
# once and again only when its version changes. Prints the cache folder's path, the last line of standard output.
#
# The page uses a C++ standard library of its own (the compiler's version), so every C++ library here is compiled
# against it, as the app is.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tools/web/toolchain.sh
source "$here/toolchain.sh"

cache=$TAVRIK_WEB_CACHE
jobs=${TAVRIK_WEB_JOBS:-6}
load=${TAVRIK_WEB_LOAD:-12}
apt_dir=$cache/apt
sources=$cache/src
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$sources"
# Two checkouts may build the page at once, and they share this cache: the second waits here for the first, and then
# finds the libraries built.
exec 9>"$cache/lock"
flock 9

# A private list of source packages: nothing of the system's own package set-up is read or changed.
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=${TAVRIK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cat >"$apt_dir/sources.list.new" <<LIST
deb-src $mirror $codename main
deb-src $mirror-security $codename-security main
deb-src $mirror $codename-updates main
LIST
if ! cmp -s "$apt_dir/sources.list.new" "$apt_dir/sources.list" ||
    [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -7 -print -quit)" ]; then
    mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
    mkdir -p "$apt_dir/cache/archives/partial"
    apt-get "${apt_options[@]}" update -qq </dev/null >&2
else
    rm -f "$apt_dir/sources.list.new"
fi

# The versions of a source package that the lists hold, newest first, epoch and all.
versions_of() {
    apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V -r -u
}

# unpack <source package> <version>: the upstream tree with the distribution's patches, once per version. Of the
# compiler's sources, only the runtime libraries' folders are taken from its upstream archive. Fails when that version
# cannot be fetched (a mirror may hold the lists of an update, but not yet its files).
unpack() {
    local package=$1 version=$2 tree=$sources/$1-${2#*:} fetch=$sources/fetch-$1
    if [ ! -f "$tree/.unpacked" ]; then
        rm -rf "$tree" "$fetch"
        mkdir -p "$fetch"
        if ! (cd "$fetch" && apt-get "${apt_options[@]}" source -qq --download-only "$package=$version" \
            </dev/null >/dev/null 2>&1); then
            rm -rf "$fetch"
            return 1
        fi
        case $package in
            llvm-toolchain-*)
                mkdir -p "$tree"
                tar -xf "$fetch"/*.orig.tar.* -C "$tree" --strip-components=1 --wildcards '*/libcxx/*' \
                    '*/libcxxabi/*' '*/libunwind/*' '*/runtimes/*' '*/cmake/*' '*/llvm/utils/llvm-lit/*' \
                    '*/third-party/*' >&2
                ;;
            *) dpkg-source --no-check -x "$fetch"/*.dsc "$tree" >&2 ;;
        esac
        rm -rf "$fetch"
        touch "$tree/.unpacked"
    fi
    echo "$tree"
}

# Flags that every library and the app share; C++ is compiled against the standard library built first.
c_flags="-O2 -fwasm-exceptions"
cxx_flags() { echo "$c_flags -nostdinc++ -isystem ${built[libcxx]}/include/c++/v1"; }

# A configure check that runs what it built runs it in the script engine, which loads the module at once only so; one
# that looks for a function must be refused a link that lacks it.
check_link_flags="-sWASM_ASYNC_COMPILATION=0 -sLLD_REPORT_UNDEFINED"

cmake_library() {
    local tree=$1 prefix=$2
    shift 2
    emcmake cmake -S "$tree" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" \
        "-DCMAKE_INSTALL_LIBDIR=$prefix/lib" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
        "-DCMAKE_C_FLAGS=$c_flags" "-DCMAKE_CXX_FLAGS=$(cxx_flags)" "-DCMAKE_PREFIX_PATH=$deps" \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
        -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH "-DCMAKE_EXE_LINKER_FLAGS=$check_link_flags" "$@" </dev/null >&2
    ninja -C "$prefix.build" -j "$jobs" -l "$load" install </dev/null >&2
}

# library <name> <source package> <build function> [<library it needs>...]
# The folder's name holds the versions of the libraries it was built against as well.
declare -A built
library() {
    local name=$1 package=$2 how=$3 version tree need prefix deps_key="" versions
    shift 3
    deps=""
    for need in "$@"; do
        deps_key+="+${built[$need]##*/}"
        deps+="${deps:+;}${built[$need]}"
    done
    mapfile -t versions < <(versions_of "$package")
    [ ${#versions[@]} -gt 0 ] || { echo "No source package $package in the lists" >&2; exit 1; }
    key_of() { local key="$name-${1#*:}$deps_key"; echo "$cache/${key//[^A-Za-z0-9.+_-]/_}"; }
    for version in "${versions[@]}"; do
        prefix=$(key_of "$version")
        if [ -f "$prefix/.built" ]; then
            built[$name]=$prefix
            return
        fi
    done
    for version in "${versions[@]}"; do
        tree=$(unpack "$package" "$version") || continue
        prefix=$(key_of "$version")
        echo "Building $name $version for the page" >&2
        rm -rf "$prefix" "$prefix.build"
        "$how" "$tree" "$prefix"
        rm -rf "$prefix.build"
        touch "$prefix/.built"
        built[$name]=$prefix
        return
    done
    echo "No version of $package could be fetched" >&2
    exit 1
}

build_libcxx() {
    local tree=$1 prefix=$2
    # Only the C++ library, its ABI library and the unwinder come out of the compiler's sources.
    emcmake cmake -S "$tree/runtimes" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_INSTALL_PREFIX=$prefix" -DLLVM_ENABLE_RUNTIMES="libcxx;libcxxabi" -DLLVM_INCLUDE_TESTS=OFF \
        -DLIBCXX_ENABLE_SHARED=OFF -DLIBCXXABI_ENABLE_SHARED=OFF -DLIBCXX_INCLUDE_TESTS=OFF \
        -DLIBCXX_INCLUDE_BENCHMARKS=OFF -DLIBCXXABI_INCLUDE_TESTS=OFF -DLIBCXX_CXX_ABI=libcxxabi \
        -DLIBCXXABI_USE_LLVM_UNWINDER=OFF -DLIBCXX_HAS_MUSL_LIBC=ON -DLIBCXX_ABI_VERSION=2 \
        -DLIBCXX_ENABLE_THREADS=ON -DLIBCXXABI_ENABLE_THREADS=ON -DLIBCXX_HAS_PTHREAD_API=ON \
        -DLIBCXXABI_HAS_PTHREAD_API=ON -DLIBCXXABI_USE_COMPILER_RT=OFF -DLIBCXX_USE_COMPILER_RT=OFF \
        "-DCMAKE_C_FLAGS=$c_flags" "-DCMAKE_CXX_FLAGS=$c_flags" </dev/null >&2
    ninja -C "$prefix.build" -j "$jobs" -l "$load" install </dev/null >&2
    emcc $c_flags -DNDEBUG -D_LIBUNWIND_HIDE_SYMBOLS -D_LIBUNWIND_IS_NATIVE_ONLY -I"$tree/libunwind/include" \
        -c "$tree/libunwind/src/Unwind-wasm.c" -o "$prefix.build/unwind.o"
    emar rcs "$prefix/lib/libunwind.a" "$prefix.build/unwind.o"
}

build_zlib() {
    (cd "$1" && CFLAGS="$c_flags" emconfigure ./configure --static "--prefix=$2" >&2 &&
        emmake make -j "$jobs" -l "$load" install >&2 && make distclean >/dev/null 2>&1 || true)
    [ -f "$2/lib/libz.a" ]
}

build_png() {
    cmake_library "$1" "$2" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
        "-DZLIB_ROOT=${built[zlib]}"
}

build_jpeg() {
    # Its type-size checks read the built program, which here is script: the sizes are given. It looks for no
    # functions, and its programs, which it always builds, and one of its checks have a main with arguments, which the
    # compiler names so that the strict link finds no entry: it links the lenient way.
    cmake_library "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
        -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
        -DCMAKE_EXE_LINKER_FLAGS=-sWASM_ASYNC_COMPILATION=0
}

build_freetype() {
    cmake_library "$1" "$2" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON "-DZLIB_ROOT=${built[zlib]}" "-DPNG_ROOT=${built[png]}"
}

build_harfbuzz() {
    cmake_library "$1" "$2" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF "-DFREETYPE_DIR=${built[freetype]}"
}

build_bullet() {
    cmake_library "$1" "$2" -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DINSTALL_EXTRA_LIBS=OFF \
        -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
}

build_pugixml() { cmake_library "$1" "$2" -DPUGIXML_BUILD_TESTS=OFF; }

build_fmt() { cmake_library "$1" "$2" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON; }

build_zip() {
    local sizes=() type size
    for type in INT8_T:1 UINT8_T:1 INT16_T:2 UINT16_T:2 INT32_T:4 UINT32_T:4 INT64_T:8 UINT64_T:8 SHORT:2 INT:4 \
        LONG:4 LONG_LONG:8; do
        size=${type#*:}
        type=${type%:*}_LIBZIP
        sizes+=("-DHAVE_$type=TRUE" "-D$type=$size")
    done
    for type in __INT8 __INT16 __INT32 __INT64; do sizes+=("-DHAVE_${type}_LIBZIP=FALSE" "-D${type}_LIBZIP="); done
    sizes+=(-DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4)
    # Its function checks pass for functions that the page's C library lacks; those of other systems are ruled out.
    for type in ARC4RANDOM CLONEFILE GETPROGNAME SETMODE STRICMP EXPLICIT_MEMSET _CLOSE _DUP _FDOPEN _FILENO \
        _SETMODE _SNPRINTF _STRDUP _STRICMP _STRTOI64 _STRTOUI64 _UNLINK; do
        sizes+=("-DHAVE_$type=FALSE")
    done
    cmake_library "$1" "$2" "${sizes[@]}" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF \
        -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
        -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF "-DZLIB_ROOT=${built[zlib]}"
}

build_sodium() {
    local work=$2.build
    cp -a "$1" "$work"
    # The distribution's source holds no generated configure script.
    (cd "$work" && autoreconf -fi >&2)
    (cd "$work" && CFLAGS="$c_flags" emconfigure ./configure --disable-shared --enable-static --without-pthreads \
        --disable-ssp --disable-asm --enable-minimal=no "--prefix=$2" --host=wasm32-unknown-emscripten >&2 &&
        emmake make -j "$jobs" -l "$load" install >&2)
}

# ICU is built twice: once for this machine, whose tools make the data, and then for the page, its data in an archive
# that the page loads. The distribution's source ships that data made already, which the filter here leaves whole;
# the page's build cuts it (tools/web/icu_data.sh).
build_icu() {
    local source=$1/source work=$2.build
    [ -d "$source" ] || source=$1
    mkdir -p "$work/host" "$work/page"
    (cd "$work/host" && "$source/configure" --disable-tests --disable-samples --disable-extras \
        --disable-icuio --disable-layoutex >&2 && make -j "$jobs" -l "$load" >&2)
    # Its script knows no such system as the compiler's, whose C library stands in for Linux's.
    cat >"$work/filter.json" <<'FILTER'
{
  "strategy": "additive",
  "localeFilter": { "filterType": "language", "includelist": ["en"] },
  "featureFilters": {
    "brkitr_rules": { "includelist": ["char", "line"] },
    "brkitr_tree": "include",
    "lang_tree": "include",
    "locales_tree": "include",
    "misc": { "includelist": ["likelySubtags", "metadata", "supplementalData"] }
  }
}
FILTER
    (cd "$work/page" && ICU_DATA_FILTER_FILE="$work/filter.json" CFLAGS="$c_flags" CXXFLAGS="$(cxx_flags)" \
        emconfigure "$source/configure" --host=wasm32-unknown-linux "--with-cross-build=$work/host" \
        --enable-static --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras \
        --disable-icuio --disable-layoutex --with-data-packaging=archive "--prefix=$2" >&2 &&
        emmake make -j "$jobs" -l "$load" install >&2)
    find "$2" -name 'icudt*.dat' | grep -q .
}

library libcxx llvm-toolchain-19 build_libcxx
library zlib zlib build_zlib
library png libpng1.6 build_png zlib
library jpeg libjpeg-turbo build_jpeg
library freetype freetype build_freetype zlib png
library harfbuzz harfbuzz build_harfbuzz freetype libcxx
library bullet bullet build_bullet libcxx
library pugixml pugixml build_pugixml libcxx
library fmt fmtlib build_fmt libcxx
library zip libzip build_zip zlib
library sodium libsodium build_sodium
library icu icu build_icu libcxx

# The folders of this set, for the app's build to read.
for name in "${!built[@]}"; do echo "$name=${built[$name]}"; done | sort >"$cache/libraries.txt"
echo "$cache"

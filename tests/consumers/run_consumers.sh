#!/usr/bin/env bash
# The consumer test: installs a build of spheric into a prefix of its own and
# builds the program consumer.cpp against the installed library the ways a
# user builds one, running each build and checking what it links:
#   - a CMake project, find_package(spheric CONFIG): spheric::spheric (the
#     shared library) and spheric::spheric_static;
#   - pkg-config, C++20: `pkg-config --cflags --libs spheric` (shared) and
#     `pkg-config --static --cflags --libs spheric` (the static library);
#   - C++17 with -pedantic, through pkg-config: the headers' oldest standard.
#
#   run_consumers.sh BUILD_DIR CXX [CMAKE [GENERATOR [FLAGS]]]
#
# CXX is the compiler to build the consumers with, CMAKE the cmake to install
# and configure with (the one on PATH unless given), GENERATOR the CMake
# generator of the consumer project (CMake's default unless given), FLAGS
# flags for every compile and link (the sanitizers' for a sanitized build).
# Everything happens in a directory of its own under BUILD_DIR/tests/consumers,
# removed at the end. Status 0 when every consumer builds, runs and links as
# it should; 77 (skipped) without pkg-config; 1 otherwise.
set -euo pipefail

if (($# < 2)); then
  echo "usage: run_consumers.sh BUILD_DIR CXX [CMAKE [GENERATOR [FLAGS]]]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
cxx=$2
cmake=${3:-cmake}
generator=${4:-}
read -r -a flags <<<"${5:-}"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

pkg_config=$(command -v pkg-config || command -v pkgconf || true)
if [[ -z $pkg_config ]]; then
  echo "pkg-config is not installed: the consumer test is skipped"
  exit 77
fi

# Nothing from the caller's environment chooses another install or another
# spheric: the one installed here is the only one these consumers see.
unset DESTDIR CMAKE_PREFIX_PATH PKG_CONFIG_SYSROOT_DIR CMAKE_GENERATOR CXXFLAGS LDFLAGS
mkdir -p "$build/tests/consumers"
work=$(mktemp -d "$build/tests/consumers/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# run NAME BINARY: runs a consumer, which prints "ok" when its numbers agree.
run() {
  local out
  if out=$("$2" 2>&1) && [[ $out == ok ]]; then
    echo "ok      $1"
  else
    printf '%s\n' "$out"
    fail "$1 ran and disagreed"
  fi
}
# links_shared NAME BINARY: the binary loads the installed libspheric.so.1.
links_shared() {
  local libraries
  libraries=$(ldd "$2" 2>&1 || true)
  if [[ $libraries != *"libspheric.so.1 => $prefix/"* ]]; then
    printf '%s\n' "$libraries"
    fail "$1 does not load libspheric.so.1 from the install"
  fi
}
# links_static NAME BINARY: the binary needs no libspheric.so at run time.
links_static() {
  local libraries
  libraries=$(ldd "$2" 2>&1 || true)
  if [[ $libraries == *libspheric.so* ]]; then
    printf '%s\n' "$libraries"
    fail "$1 loads libspheric.so, yet it was linked with the static library"
  fi
}

echo "== install into $prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  echo "FAILED: cmake --install $build"
  exit 1
}

echo "== CMake: find_package(spheric CONFIG)"
cmake_args=(-S "$here/cmake" -B "$work/cmake-build" -DCMAKE_CXX_COMPILER="$cxx"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="${flags[*]}")
[[ -n $generator ]] && cmake_args+=(-G "$generator")
if "$cmake" "${cmake_args[@]}" >"$work/cmake.log" 2>&1 &&
  "$cmake" --build "$work/cmake-build" >>"$work/cmake.log" 2>&1; then
  found=$(sed -n 's/^spheric_DIR:PATH=//p' "$work/cmake-build/CMakeCache.txt")
  if [[ $found != "$prefix"/* ]]; then
    fail "find_package found spheric in $found, not under $prefix"
  fi
  run "CMake, spheric::spheric" "$work/cmake-build/consumer_shared"
  links_shared "CMake, spheric::spheric" "$work/cmake-build/consumer_shared"
  run "CMake, spheric::spheric_static" "$work/cmake-build/consumer_static"
  links_static "CMake, spheric::spheric_static" "$work/cmake-build/consumer_static"
else
  cat "$work/cmake.log"
  fail "the CMake consumer did not build"
fi

pc_dirs=$(find "$prefix" -name spheric.pc -printf '%h\n')
if [[ $(wc -l <<<"$pc_dirs") != 1 || -z $pc_dirs ]]; then
  fail "the install holds spheric.pc ${pc_dirs:-nowhere}, not once"
  exit 1
fi
export PKG_CONFIG_PATH=$pc_dirs
libdir=$("$pkg_config" --variable=libdir spheric)
if [[ $libdir != "$prefix"/* ]]; then
  fail "spheric.pc gives libdir $libdir, not under $prefix"
fi
read -r -a cflags <<<"$("$pkg_config" --cflags spheric)"
read -r -a libs <<<"$("$pkg_config" --libs spheric)"
read -r -a static_cflags <<<"$("$pkg_config" --static --cflags spheric)"
read -r -a static_libs <<<"$("$pkg_config" --static --libs spheric)"
# -lspheric finds the shared library where the static one lies beside it: the
# static library by its file name.
static_libs=("${static_libs[@]/#-lspheric/-l:libspheric.a}")
warnings=(-Wall -Wextra -pedantic -Werror)

# compile NAME OUTPUT COMPILER-ARGS...: compiles and links one consumer.
compile() {
  local name=$1 output=$2
  shift 2
  if "$cxx" "$@" -o "$output" >"$output.log" 2>&1; then
    return 0
  fi
  cat "$output.log"
  fail "$name did not build: $cxx $*"
  return 1
}

echo "== pkg-config, C++20"
if compile "pkg-config, shared" "$work/pc_shared" -std=c++20 "${warnings[@]}" "${flags[@]}" \
  "${cflags[@]}" "$here/consumer.cpp" "${libs[@]}" -Wl,-rpath,"$libdir"; then
  run "pkg-config, shared" "$work/pc_shared"
  links_shared "pkg-config, shared" "$work/pc_shared"
fi
if compile "pkg-config --static" "$work/pc_static" -std=c++20 "${warnings[@]}" "${flags[@]}" \
  "${static_cflags[@]}" "$here/consumer.cpp" "${static_libs[@]}"; then
  run "pkg-config --static" "$work/pc_static"
  links_static "pkg-config --static" "$work/pc_static"
fi

echo "== C++17, -pedantic"
if compile "C++17" "$work/cxx17" -std=c++17 "${warnings[@]}" "${flags[@]}" "${cflags[@]}" \
  "$here/consumer.cpp" "${libs[@]}" -Wl,-rpath,"$libdir"; then
  run "C++17" "$work/cxx17"
  links_shared "C++17" "$work/cxx17"
fi

if ((failures > 0)); then
  echo "$failures consumer checks failed"
  exit 1
fi
echo "every consumer built, ran and linked as it should"

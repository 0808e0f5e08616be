#!/usr/bin/env bash
# Golazzo 2001: set-up, build and run or test.
#   ./build.sh run    installs missing packages, builds (Release, build/) and starts the program
#   ./build.sh test   the same set-up, then the whole test suite through CTest, in the
#                     Release build and again built with the address and undefined-behaviour
#                     sanitizers (build-san/); any sanitizer report fails the run
#   ./build.sh test-san  the sanitizer build and its suite alone
#   ./build.sh deb    the same set-up, then the Debian package build/golazzo-2001_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-multimedia-dev libqt6sql6-sqlite libqt6opengl6-dev
  libturbojpeg0-dev libsqlite3-dev libbenchmark-dev
  fonts-dejavu-core qt6-translations-l10n desktop-file-utils
  clang libclang-rt-14-dev ccache
  dpkg-dev file lintian appstream
  libxlsxwriter-dev python3-openpyxl
)

install_missing() {
  # One query for every package: the usual case, nothing missing, costs a few milliseconds.
  local -A installed=()
  local p status missing=()
  while read -r p status; do
    [ "$status" = "install ok installed" ] && installed[$p]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
  for p in "${PACKAGES[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== Instalando pacotes: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# ccache, where installed, keeps repeated builds short.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
  cmake --build build --parallel "$(nproc)"
}

# The program and the whole suite built with gcc's address and undefined-
# behaviour sanitizers (-O1 and line tables only, which keeps the build short),
# without the benchmarks and the fuzz targets (the Release build runs those).
# Every report, leaks included, is written under build-san/relatos and fails
# the run, also one from a process a test starts.
test_san() {
  local dir=build-san
  local flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DGOLAZZO_BENCH=OFF -DGOLAZZO_FUZZ=OFF
  cmake --build "$dir" --parallel "$(nproc)"
  local relatos="$PWD/$dir/relatos"
  local supressoes="$PWD/.ci/lsan.supp"
  rm -rf "$relatos"
  mkdir -p "$relatos"
  local rc=0
  (
    cd "$dir"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:log_path=$relatos/asan"
    export LSAN_OPTIONS="suppressions=$supressoes:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$relatos/ubsan"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 900
  ) || rc=$?
  if compgen -G "$relatos/*" >/dev/null; then
    echo "== Relatos dos sanitizadores:" >&2
    cat "$relatos"/* >&2
    rc=1
  fi
  return $rc
}

# Only the program. A configured build tree is not configured again: the
# build step re-runs CMake by itself when a CMakeLists.txt or the set of
# source files changed. When no source of the program changed since its last
# build through here (a file edited, added or removed), even that check is
# skipped.
build_program() {
  local stamp=build/.golazzo-atual
  if [ -x build/golazzo ] && [ -f "$stamp" ] \
     && [ -z "$(find CMakeLists.txt src content -newer "$stamp" -print -quit)" ]; then
    return
  fi
  rm -f "$stamp"
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
  # Stamped before building: a file edited during the build is seen next time.
  touch build/.golazzo-inicio
  cmake --build build --parallel "$(nproc)" --target golazzo
  mv build/.golazzo-inicio "$stamp"
}

case "${1:-}" in
  run)
    install_missing
    build_program
    exec ./build/golazzo
    ;;
  test)
    install_missing
    build
    rc=0
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600) || rc=$?
    test_san || rc=$?
    exit $rc
    ;;
  test-san)
    install_missing
    test_san
    ;;
  deb)
    install_missing
    build
    cd build
    cpack -G DEB
    ;;
  *)
    echo "uso: ./build.sh run | ./build.sh test | ./build.sh test-san | ./build.sh deb" >&2
    exit 2
    ;;
esac

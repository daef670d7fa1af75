#!/usr/bin/env bash
# The game as installed and as packaged, started the way a player's desktop starts it.
#   desktop_test.sh BUILD WORK STEP
# STEP: install | package | run-installed | run-packaged | validate | lintian |
#       close | signal-TERM | signal-INT
# `install` and `package` lay out WORK for the other steps.
set -euo pipefail
BUILD=$1
WORK=$2
STEP=$3
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
APPID=$(sed -n 's/^VT_APPID:STRING=//p' "$BUILD/CMakeCache.txt")
HOMEPAGE=$(sed -n 's/^VT_HOMEPAGE:STRING=//p' "$BUILD/CMakeCache.txt")
SOURCE=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")
EXPECTED_FRAME=$BUILD/dist/screenshots/first-level.png

fail() { echo "FAIL: $*" >&2; exit 1; }

# A game of this root, started from a working directory of its own with the data it
# finds beside itself. Extra environment comes as arguments. GAME names the program
# within the root (usr/bin/vantreller unless set).
game() {
  local root=$1 home=$2; shift 2
  (cd "$(mktemp -d "$WORK/cwd.XXXXXX")" &&
   exec env -u VANTRELLER_DATA XDG_DATA_HOME="$home" "$@" "$root/${GAME:-usr/bin/vantreller}")
}

# As game, in the background; its process id goes to `pid`.
start_game() {
  local root=$1 home=$2; shift 2
  local dir
  dir=$(mktemp -d "$WORK/cwd.XXXXXX")
  (cd "$dir" && exec env -u VANTRELLER_DATA XDG_DATA_HOME="$home" "$@" "$root/usr/bin/vantreller") >/dev/null &
  pid=$!
}

# The status the game started by start_game ends with; one that has not ended within
# a minute is killed (and the test fails on its status).
await_game() {
  (sleep 60; kill -9 "$pid") >/dev/null 2>&1 &
  local watchdog=$!
  set +e; wait "$pid"; status=$?; set -e
  kill "$watchdog" 2>/dev/null || true
  pid=
}
# A game left running by a failed step does not outlive the test.
trap '[ -z "${pid:-}" ] || kill -9 "$pid" 2>/dev/null || true' EXIT

icon_is() { [ "$("$2" icon Vantreller)" = "$1" ]; }

has_record() { ls "$1"/vantreller/vantreller_global_state* >/dev/null 2>&1; }

# The record under HOME was left whole: no temporary file, and the game reads it back
# without setting it aside.
record_intact() {
  local root=$1 home=$2
  has_record "$home" || fail "no record in $home"
  [ -z "$(find "$home/vantreller" -name "*.tmp")" ] || fail "a half-written record is left in $home"
  game "$root" "$home" VT_MAX_FRAMES=5 2>"$WORK/reread.err" >/dev/null || fail "the game does not start again"
  ! grep -q "^saved " "$WORK/reread.err" || fail "the record does not read back: $(cat "$WORK/reread.err")"
  [ -z "$(find "$home/vantreller" -name "*.corrupt*")" ] || fail "the record was set aside"
}

# A few hundred frames from a new player's start: the first level as the build drew it,
# and a record under XDG_DATA_HOME.
run_game() {
  local root=$1 home
  home=$(mktemp -d "$WORK/home.XXXXXX")
  [ -x "$root/${GAME:-usr/bin/vantreller}" ] || fail "no game in $root"
  game "$root" "$home" VT_WINDOW_SIZE=1280x720 VT_SCREENSHOT="$home/frame.png" VT_SCREENSHOT_FRAME=300 >/dev/null ||
    fail "the game did not end well"
  cmp -s "$home/frame.png" "$EXPECTED_FRAME" || fail "the installed game's frame differs from the build's"
  record_intact "$root" "$home"
}

# Width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
  local t=$1; shift
  for _ in $(seq $((t * 10))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

case "$STEP" in
  install)
    rm -rf "$WORK" && mkdir -p "$WORK"
    DESTDIR="$WORK/install" cmake --install "$BUILD" --prefix /usr >/dev/null
    ;;
  package)
    rm -rf "$WORK/package" "$WORK/deb-root"
    (cd "$BUILD" && cpack --config CPackConfig.cmake -B "$WORK/package" >/dev/null)
    deb=$(ls "$WORK"/package/vantreller_"$VERSION"_*.deb)
    dpkg-deb -x "$deb" "$WORK/deb-root"
    dpkg-deb -f "$deb" Depends | grep -q "libsdl2" || fail "the package's dependencies do not name SDL"
    ;;
  run-installed) run_game "$WORK/install" ;;
  # The packaged game as Debian's games folder starts it, through its link there.
  run-packaged) GAME=usr/games/vantreller run_game "$WORK/deb-root" ;;
  validate)
    for root in "$WORK/install" "$WORK/deb-root"; do
      share=$root/usr/share
      desktop-file-validate "$share/applications/$APPID.desktop"
      appstreamcli validate --no-net "$share/metainfo/$APPID.metainfo.xml" >/dev/null ||
        appstreamcli validate --no-net "$share/metainfo/$APPID.metainfo.xml"
      for size in 16 22 24 32 48 64 128 256 512; do
        [ "$(png_size "$share/icons/hicolor/${size}x${size}/apps/$APPID.png")" = "${size}x${size}" ] ||
          fail "no ${size}x${size} icon"
      done
      [ -s "$share/icons/hicolor/scalable/apps/$APPID.svg" ] || fail "no scalable icon"
      [ "$(png_size "$share/vantreller/assets/icon.png")" = "256x256" ] || fail "no assets/icon.png"
      [ -s "$share/vantreller/assets/splash.png" ] || fail "no assets/splash.png"
      # Every screenshot address ends in the path of a file that the package holds.
      grep -o "<image[^>]*>[^<]*" "$share/metainfo/$APPID.metainfo.xml" | sed 's/.*>//' | while read -r url; do
        path=${url#"$HOMEPAGE"}
        [ "$path" != "$url" ] && [ -f "$root$path" ] || fail "screenshot $url is not in the package"
      done
      zcat "$share/man/man6/vantreller.6.gz" | grep -q "^\.TH VANTRELLER 6" || fail "no manual page"
      [ -s "$share/doc/vantreller/copyright" ] || fail "no copyright file"
      zcat "$share/doc/vantreller/changelog.gz" | head -n 1 | grep -qF "vantreller ($VERSION)" ||
        fail "the changelog does not start with $VERSION"
      [ ! -e "$share/vantreller/source-root.txt" ] || fail "the build's source link was installed"
      for tree in "$BUILD" "$SOURCE"; do
        ! grep -qF "$tree" "$root/usr/bin/vantreller" || fail "the installed game names $tree"
      done
      # The command line.
      [ "$("$root/usr/bin/vantreller" --version)" = "vantreller $VERSION" ] || fail "--version"
      "$root/usr/bin/vantreller" --help | grep -q -- "--version" || fail "--help"
      set +e
      "$root/usr/bin/vantreller" --frobnicate 2>"$WORK/option.err"
      status=$?
      set -e
      [ $status -eq 2 ] || fail "an unknown option ends with $status, not 2"
      grep -q "unknown option '--frobnicate'" "$WORK/option.err" || fail "no clear message for an unknown option"
    done
    # The program copied away from its data says so instead of starting without it.
    mkdir -p "$WORK/lonely/bin"
    cp "$WORK/install/usr/bin/vantreller" "$WORK/lonely/bin/"
    set +e
    env -u VANTRELLER_DATA "$WORK/lonely/bin/vantreller" 2>"$WORK/lonely.err"
    status=$?
    set -e
    [ $status -eq 1 ] && grep -q "no game data beside $WORK/lonely/bin" "$WORK/lonely.err" ||
      fail "a game without data ends with $status: $(cat "$WORK/lonely.err")"
    ;;
  lintian)
    lintian --fail-on error "$(ls "$WORK"/package/vantreller_"$VERSION"_*.deb)"
    ;;
  close)
    # On an X server without a window manager the test plays the window manager.
    home=$(mktemp -d "$WORK/home.XXXXXX")
    xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$BUILD" "$WORK" close-on-display "$home"
    record_intact "$WORK/install" "$home"
    ;;
  close-on-display)
    home=$4
    tool=$BUILD/tests/x11_window
    start_game "$WORK/install" "$home" SDL_VIDEODRIVER=x11 VT_WINDOW_SIZE=960x540 2>"$WORK/close.err"
    wait_for 60 "$tool" icon Vantreller || fail "no window"
    # The icon is set just after the window is made.
    wait_for 30 icon_is 256x256 "$tool" || fail "the window shows no icon: $("$tool" icon Vantreller)"
    wait_for 60 has_record "$home" || fail "the game did not start"
    "$tool" close Vantreller
    await_game
    [ $status -eq 0 ] || fail "closing the window ended the game with $status: $(cat "$WORK/close.err")"
    ;;
  signal-TERM|signal-INT)
    sig=${STEP#signal-}
    home=$(mktemp -d "$WORK/home.XXXXXX")
    # Job control, so that the game is not started with SIGINT ignored, as a shell's
    # background commands otherwise are.
    set -m
    start_game "$WORK/install" "$home" 2>"$WORK/$sig.err"
    wait_for 60 has_record "$home" || fail "the game did not start"
    sleep 1
    kill -s "$sig" "$pid"
    await_game
    [ $status -eq 0 ] || fail "SIG$sig ended the game with $status: $(cat "$WORK/$sig.err")"
    record_intact "$WORK/install" "$home"
    ;;
  *) fail "unknown step $STEP" ;;
esac
echo "ok: $STEP"

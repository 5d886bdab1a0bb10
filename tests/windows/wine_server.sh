#!/bin/sh
# The Wine server of the Windows tests' prefix: `start PREFIX` makes the
# prefix where it is missing and keeps a server running for it, so each
# test's program starts without starting Wine anew; `stop PREFIX` ends it;
# `make PREFIX` makes the prefix alone (the window tests' and the
# screensaver's, each test with an X server and a Wine server of its own).
# Without Wine: a line saying so, and the skip status (in CI a failure).
export WINEPREFIX="$2" WINEDEBUG=-all
case $1 in
  start)
    if ! command -v wine >/dev/null; then
      echo "skipped: wine not found (Debian packages wine, wine64)"
      [ "$CI" = true ] && exit 1
      exit 77
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed for $WINEPREFIX"; exit 1; }
    fi
    # A server already running (wineboot's, say) would end a moment after
    # its last program: it is replaced by one that stays. The server leaves
    # at once, holding none of the test's output open.
    wineserver -k 2>/dev/null
    wineserver -p </dev/null >/dev/null 2>&1 || { echo "wineserver -p failed for $WINEPREFIX"; exit 1; }
    ;;
  make)
    # The prefix alone, where it is missing, with no server left running:
    # the window tests and the screensaver's start and end one each.
    if ! command -v wine >/dev/null; then
      echo "skipped: wine not found (Debian packages wine, wine64)"
      [ "$CI" = true ] && exit 1
      exit 77
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed for $WINEPREFIX"; exit 1; }
    fi
    # Its server ends by itself once the registry is written.
    wineserver -w
    exit 0
    ;;
  stop)
    command -v wineserver >/dev/null && wineserver -k
    exit 0
    ;;
esac

#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM [ARGS...]: runs a Windows program under Wine in
# PREFIX, creating the prefix the first time (once, even when many tests start
# together) and keeping a wineserver alive between the short test processes.
set -uo pipefail
prefix=$1; shift
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=d}"
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.convolog-ready" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.convolog-ready"
  fi
  if [ ! -f "$prefix/.convolog-windows" ]; then
    # A new prefix has no fonts: without Wine's own, dialogs measure and draw
    # with host fonts and the caption buttons lose their Marlett glyphs.
    cp -n /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    # Xvfb has no window manager: a managed window waits for one on every hide
    # (about two seconds a dialog), so Wine places the windows itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 9>&-
    touch "$prefix/.convolog-windows"
  fi
  if [ ! -f "$prefix/.convolog-drives" ]; then
    # Drives of each kind for the tests, each a folder of the prefix: F: another
    # fixed disk, N: a network share, R: a removable disk. Wine reads the
    # types when its server starts.
    for drive in f:hd n:network r:floppy; do
      letter=${drive%%:*}
      mkdir -p "$prefix/drives/$letter"
      ln -sfn "../drives/$letter" "$prefix/dosdevices/$letter:"
      wine reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /d "${drive#*:}" /f </dev/null >/dev/null 2>&1 9>&-
    done
    wineserver -k >/dev/null 2>&1 9>&- || true
    touch "$prefix/.convolog-drives"
  fi
  # A folder of C: that leads into the network drive's folder, as a directory
  # link or a mount point does: judged by its path it lies on a fixed drive.
  [ -L "$prefix/drive_c/network-link" ] || ln -s ../drives/n "$prefix/drive_c/network-link"
  # Wine's background processes keep the X display they were started with: a
  # server left from a run on another display (or none, or an X server that
  # has gone, which xvfb-run tells by a new authority file) cannot show windows.
  display="${DISPLAY:-none} ${XAUTHORITY:-}"
  if [ "$(cat "$prefix.display" 2>/dev/null)" != "$display" ]; then
    wineserver -k >/dev/null 2>&1 9>&- || true
  fi
  # Keep the server, and Wine's own background processes, for a while after
  # the last client, so the next test starts fast. They are started here with
  # no inherited output, so that nobody waits for their pipes to close.
  if wineserver -p30 </dev/null >/dev/null 2>&1 9>&-; then
    echo "$display" > "$prefix.display"
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$prefix.lock"
exec wine "$@"

#!/usr/bin/env bash
# Installs the build into a fresh prefix (with a blank in its path, as a home
# folder may have) and checks the layout the desktop needs: both programs side
# by side, the defaults, the desktop entry starting the installed program, the
# icon. Then starts the installed viewer with an empty home: it must seed its
# data folder from the installed defaults, show its main window without any
# message, and close with status 0 when asked to.
set -euo pipefail
BUILD=${1:?usage: InstallTest.sh BUILD_DIR}
WORK=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

PREFIX="$WORK/meus programas"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log"; fail "install"; }
for f in bin/pictrova bin/pictrova_crawler share/pictrova/defaults/config.ini share/pictrova/defaults/lang/pt_BR.ini \
         share/pictrova/defaults/help/index.html share/pictrova/defaults/tips.txt \
         share/applications/pictrova.desktop share/icons/hicolor/scalable/apps/pictrova.svg; do
  [ -e "$PREFIX/$f" ] || fail "not installed: $f"
done
[ -x "$PREFIX/bin/pictrova" ] && [ -x "$PREFIX/bin/pictrova_crawler" ] || fail "programs not executable"
entry="$PREFIX/share/applications/pictrova.desktop"
grep -qxF "Exec=\"$PREFIX/bin/pictrova\" %f" "$entry" || { cat "$entry"; fail "Exec does not start the installed program"; }
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi

HOME_DIR="$WORK/home"
DATA="$HOME_DIR/.local/share/pictrova"
mkdir -p "$HOME_DIR"
env -u PICTROVA_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$HOME_DIR" QT_QPA_PLATFORM=offscreen \
    PICTROVA_DIALOG_LOG="$WORK/dialogs.log" "$PREFIX/bin/pictrova" >"$WORK/run.log" 2>&1 &
pid=$!
# The main window's caption section reaches the language file once it is shown.
for _ in $(seq 600); do
  grep -qF '[100]' "$DATA/lang/pt_BR.ini" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -qF '[100]' "$DATA/lang/pt_BR.ini" 2>/dev/null || { cat "$WORK/run.log"; fail "the main window was never shown"; }
sleep 0.5
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { cat "$WORK/run.log"; fail "exit status $status"; }
for f in config.ini tips.txt usagetips.txt help/index.html "macros/Preto e branco"; do
  [ -e "$DATA/$f" ] || fail "data folder not seeded: $f"
done
[ ! -s "$WORK/dialogs.log" ] || fail "messages at start: $(cat "$WORK/dialogs.log")"
echo "installed and started from $PREFIX"

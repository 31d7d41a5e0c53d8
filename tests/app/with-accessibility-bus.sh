#!/bin/bash
# Runs a command in a private D-Bus session with the AT-SPI accessibility bus
# up (at-spi2-core's bus launcher), as a desktop session has it, so that Qt's
# accessibility bridge turns active. Exit status: the command's; 1 when the
# session or the bus cannot be had.
set -u
if [ "${WITH_ACCESSIBILITY_BUS_INSIDE:-}" != 1 ]; then
    if ! command -v dbus-run-session >/dev/null; then
        echo "dbus-run-session was not found: install the Debian package dbus (bash scripts/install-deps.sh --tests)"
        exit 1
    fi
    WITH_ACCESSIBILITY_BUS_INSIDE=1 exec dbus-run-session -- bash "$0" "$@"
fi
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ]; then
    echo "$launcher was not found: install the Debian package at-spi2-core (bash scripts/install-deps.sh --tests)"
    exit 1
fi
# A runtime folder of this session's own: the bus launcher puts its socket
# there (else in the home folder, where a second session run at the same time
# would take it over, and remove it when it ends).
runtime=$(mktemp -d "${TMPDIR:-/tmp}/kelpwick-a11y.XXXXXX")
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
"$launcher" --launch-immediately &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null; wait "$launcher_pid" 2>/dev/null; rm -rf "$runtime"' EXIT
# Wait (at most ten seconds) until the bus has its name on the session bus.
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
        "$@"
        exit $?
    fi
    sleep 0.1
done
echo "the accessibility bus did not come up"
exit 1

#!/usr/bin/env bash
# Starts a CUPS scheduler with a PDF queue for the printing tests, and stops it again.
#   cupsserver.sh start DIR   prints "export VANTERO_CUPS_PDF_DIR=DIR" when the queue works
#   cupsserver.sh stop DIR
# The queue "VPDF" prints through cups-pdf into DIR. Where no scheduler can run here, start
# prints nothing and the printing tests say so and skip.
set -uo pipefail
action="${1:-}"
dir="${2:-}"
[ -n "$dir" ] || { echo "usage: cupsserver.sh start|stop DIR" >&2; exit 2; }

case "$action" in
start)
    command -v cupsd >/dev/null || exit 0
    mkdir -p "$dir" && chmod 1777 "$dir"
    # cups-pdf writes where its configuration says; the tests read it there.
    if [ -w /etc/cups/cups-pdf.conf ]; then
        sed -i "s|^#\?Out .*|Out $dir|" /etc/cups/cups-pdf.conf
    else
        exit 0
    fi
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        cupsd -f >"$dir/cupsd.log" 2>&1 &
        echo $! >"$dir/cupsd.pid"
        for _ in $(seq 1 50); do
            lpstat -r 2>/dev/null | grep -q "is running" && break
            sleep 0.2
        done
    fi
    lpstat -r 2>/dev/null | grep -q "is running" || exit 0
    lpadmin -p VPDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 ||
        lpadmin -p VPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 ||
        exit 0
    echo "export VANTERO_CUPS_PDF_DIR=$dir"
    ;;
stop)
    if [ -f "$dir/cupsd.pid" ]; then
        kill "$(cat "$dir/cupsd.pid")" 2>/dev/null
    fi
    rm -rf "$dir"
    ;;
*)
    echo "usage: cupsserver.sh start|stop DIR" >&2
    exit 2
    ;;
esac

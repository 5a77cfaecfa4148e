#!/usr/bin/env bash
# Makes the data-source test fixtures in build/fixtures (once; delete the folder to remake):
# the two Access databases that Debian packages ship, an .xls written by Spreadsheet::WriteExcel
# and the same workbook repacked small, .xlsx workbooks written by libxlsxwriter (one of them
# also under an .xls name, as users rename files). A generator newer than its output remakes it.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/build/fixtures"
mkdir -p "$out"

# Pinned versions keep the files the tests compare with; the unpinned package is the fallback
# when the archive has moved on.
mdb_packages=("mrtg-contrib=2.17.10-5+deb12u2" "fp-units-db-3.2.2=3.2.2+dfsg-20")
if [ ! -f "$out/Monitor.mdb" ] || [ ! -f "$out/testodbc.mdb" ]; then
    work="$(mktemp -d)"
    chmod 755 "$work"
    (
        cd "$work"
        for package in "${mdb_packages[@]}"; do
            if ! apt-get download -o APT::Sandbox::User=root "$package" >/dev/null 2>&1; then
                apt-get download -o APT::Sandbox::User=root "${package%%=*}" >/dev/null 2>&1 || {
                    apt-get update -qq && apt-get download -o APT::Sandbox::User=root "${package%%=*}"
                }
            fi
        done
        for deb in *.deb; do dpkg-deb -x "$deb" x; done
    )
    cp "$work/x/usr/share/doc/mrtg-contrib/examples/contrib/monitor/Monitor.mdb" "$out/"
    gzip -dc "$work/x/usr/share/doc/fp-units-db/3.2.2/examples/odbc/testodbc.mdb.gz" \
        > "$out/testodbc.mdb"
    rm -rf "$work"
fi

if [ ! -f "$out/customers.xls" ]; then
    perl tests/datasource/fixtures/make_xls.pl "$out/customers.xls"
fi
if [ ! -f "$out/small.xls" ]; then
    /usr/bin/python3 tests/datasource/fixtures/small_workbook.py "$out/customers.xls" "$out/small.xls"
fi
if [ ! -f "$out/numbers.xlsx" ] || [ tests/datasource/fixtures/make_xlsx.c -nt "$out/numbers.xlsx" ]; then
    cc -O1 -o "$out/make_xlsx" tests/datasource/fixtures/make_xlsx.c -lxlsxwriter
    "$out/make_xlsx" "$out/customers.xlsx" "$out/numbers.xlsx"
fi
cp "$out/customers.xlsx" "$out/renamed.xls"

#!/usr/bin/env bash
# Installs the Debian 12 packages Vantero needs, and nothing when they are all there.
#   install-deps.sh           what building and running needs
#   install-deps.sh --tests   also what the tests need
#   install-deps.sh --fuzz    also what the fuzz targets need
#   install-deps.sh --bench   also what the benchmarks compare with
#   install-deps.sh --screenshots  also the virtual X server the screenshots are taken on
#   install-deps.sh --print [OPTION...]  lists the packages of those options, installs nothing
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    libqt6sql6-sqlite libgl-dev libegl-dev libvulkan-dev
    fonts-liberation2 breeze-icon-theme libqt6svg6
    libqt6sql6-psql libqt6sql6-odbc libsqlite3-dev
    mdbtools-dev libfreexl-dev libquazip1-qt6-dev qtkeychain-qt6-dev libzint-dev
)
print=false
for arg in "$@"; do
    case "$arg" in
        --print) print=true ;;
        --tests) packages+=(
            poppler-utils zint libzxing-dev cups printer-driver-cups-pdf
            postgresql odbc-postgresql libsqliteodbc unixodbc
            libspreadsheet-writeexcel-perl libole-storage-lite-perl libxlsxwriter-dev python3-olefile
            desktop-file-utils groff-base locales-all glabels-data libreoffice-writer-nogui
        ) ;; # PDF text boxes; barcode oracles; data-source servers, drivers and fixture writers;
             # every locale's C library data, which the locale formats are checked against; label
             # template files another program wrote, which the import reads; a word processor
             # that reads and writes RTF, to check ours against
        --fuzz) packages+=(clang libclang-rt-14-dev) ;;
        --bench) packages+=(glabels sqlite3) ;; # the benchmarks' comparisons
        --screenshots) packages+=(xvfb xauth) ;;
        *) echo "install-deps.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

if $print; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

# Shared by scripts/run and scripts/test: install what is missing, then configure and build.

VARNOLT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian 12 packages the build and the tests need.
VARNOLT_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
    libgcrypt20-dev libcurl4-openssl-dev libical-dev
    libqt6svg6
)
VARNOLT_TEST_PACKAGES=(
    libgtest-dev libbenchmark-dev
    pandoc unrtf poppler-utils python3 python3-aiosmtpd python3-icalendar python3-pycryptodome openssl
    clang libclang-rt-14-dev
    xvfb openbox xdotool x11-utils util-linux bindfs
)

varnolt_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Need root to run: $*" >&2
        return 1
    fi
}

# Installs the packages that are not installed yet (apt-get update once, only when needed).
varnolt_install() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        varnolt_as_root apt-get update
        varnolt_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# varnolt_build <build dir> <build type> [cmake options...]
# VARNOLT_JOBS caps the parallel compile jobs (default: one per core).
varnolt_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S "$VARNOLT_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    cmake --build "$dir" --parallel "${VARNOLT_JOBS:-$(nproc)}"
}

#!/usr/bin/env bash
# The install step of `make play` / `make test`: it installs exactly the Debian packages that are
# missing, and does nothing when all are there. Runs scripts/deps.sh against stand-in dpkg-query and
# apt-get commands, so nothing is really installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat > "$fake/dpkg-query" <<'STUB'
#!/usr/bin/env bash
pkg="${@: -1}"
if grep -qx "$pkg" "$FAKE_MISSING" 2>/dev/null; then exit 1; fi
printf 'install ok installed'
STUB
cat > "$fake/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$FAKE_LOG"
STUB
cat > "$fake/id" <<'STUB'
#!/usr/bin/env bash
echo 0
STUB
chmod +x "$fake"/*
export PATH="$fake:$PATH" FAKE_LOG="$fake/log" FAKE_MISSING="$fake/missing"

printf 'libbox2d-dev\nfonts-wqy-microhei\n' > "$FAKE_MISSING"
"$root/scripts/deps.sh" >/dev/null
grep -q -- "install -y --no-install-recommends libbox2d-dev fonts-wqy-microhei" "$FAKE_LOG" || {
  echo "expected exactly the two missing packages to be installed, got:"; cat "$FAKE_LOG"; exit 1; }

: > "$FAKE_LOG"
: > "$FAKE_MISSING"
"$root/scripts/deps.sh" >/dev/null
if [ -s "$FAKE_LOG" ]; then echo "nothing was missing, yet apt-get ran:"; cat "$FAKE_LOG"; exit 1; fi
echo ok

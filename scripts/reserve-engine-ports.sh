#!/usr/bin/env bash
# Keeps the engine's ports, 46000-46999 (the master's message port 46000 and
# its slaves' bases 46010, 46020, ... with their P + 1 and P + 2), out of the
# kernel's ephemeral range, so that no outgoing connection on the machine is
# given one of them as its local end. The reservation is applied at once and
# kept in a file under /etc/sysctl.d for the next boot; ports reserved before
# stay reserved. Servers still bind reserved ports; only the kernel's own
# choice of a client's port avoids them.
#
# Run by scripts/setup.sh (as root or through sudo). Where it cannot (no root,
# a container whose setting is read-only or missing) it says why in one line
# and ends with success: the engine moves a slave off a taken port by itself.
#   LINQORA_RESERVED_PORTS_FILE  the live setting (default: the kernel's)
#   LINQORA_SYSCTL_FILE          the file kept for boot
set -uo pipefail

range_low=46000
range_high=46999
live=${LINQORA_RESERVED_PORTS_FILE:-/proc/sys/net/ipv4/ip_local_reserved_ports}
conf=${LINQORA_SYSCTL_FILE:-/etc/sysctl.d/99-linqora-engine-ports.conf}
name="ports $range_low-$range_high"

say() { echo "setup: $*"; }

if [ ! -r "$live" ]; then
  say "$name not reserved: this system has no $live (a container without the setting?); the engine avoids taken ports by itself"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    say "$name not reserved: it needs root and there is no sudo; the engine avoids taken ports by itself"
    exit 0
  fi
fi

current=$(tr -d ' \n' <"$live")

# Whether every port of the range is in the comma-separated list of ports and
# ranges the kernel shows.
covered() {
  awk -v list="$1" -v low="$range_low" -v high="$range_high" 'BEGIN {
    n = split(list, parts, ",")
    next_port = low
    # The kernel lists ranges in order and merged, so one pass suffices.
    for (i = 1; i <= n; i++) {
      if (parts[i] == "") continue
      m = split(parts[i], ends, "-")
      first = ends[1] + 0; last = (m > 1 ? ends[2] : ends[1]) + 0
      if (first <= next_port && last >= next_port) next_port = last + 1
    }
    exit !(next_port > high)
  }'
}

already=false
if covered "$current"; then
  already=true
elif ! printf '%s\n' "${current:+$current,}$range_low-$range_high" | $SUDO tee "$live" >/dev/null 2>&1 \
    || ! covered "$(tr -d ' \n' <"$live")"; then
  say "$name not reserved: $live cannot be written here (read-only in a container?); the engine avoids taken ports by itself"
  exit 0
fi

# Kept for boot: the whole list as the kernel now shows it (a sysctl file sets
# the whole value), in a file named late so that it comes after the system's.
content="# Written by Linqora's scripts/setup.sh: the engine's ports stay out of the ephemeral range.
net.ipv4.ip_local_reserved_ports = $(tr -d ' \n' <"$live")"
kept="kept in $conf"
if [ "$(cat "$conf" 2>/dev/null)" != "$content" ] \
    && ! printf '%s\n' "$content" | $SUDO tee "$conf" >/dev/null 2>&1; then
  kept="not kept for the next boot: $conf cannot be written"
fi

if $already; then
  say "$name already reserved from the ephemeral range (net.ipv4.ip_local_reserved_ports, $kept)"
else
  say "$name reserved from the ephemeral range (net.ipv4.ip_local_reserved_ports, $kept)"
fi

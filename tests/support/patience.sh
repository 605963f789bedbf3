#!/bin/sh
# Prints how much longer than on an idle machine a wait of the tests may take: the load per
# processor, rounded up, at least 1 and at most 8 (as loadFactor() of TestSupport.h).
awk -v load="$(cut -d' ' -f1 /proc/loadavg)" -v cpus="$(nproc)" \
  'BEGIN { f = load / cpus; if (f < 1) f = 1; if (f > 8) f = 8; printf "%d\n", f + 0.999 }'

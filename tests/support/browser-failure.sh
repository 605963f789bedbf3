#!/bin/sh
# browser-failure.sh REPORT
# Reads what quick-chromium.sh wrote of how its browsers ended (QUILLORA_BROWSER_REPORT)
# and prints why a browser failed the harness: one that ended other than by a clean exit
# (a crash, a signal, a failed start) with its last lines of error output, or one that
# never ended (the tool killed it when it stopped answering). Prints nothing when every
# browser ended cleanly or none started. Exit 0.
report=$1
[ -f "$report" ] || exit 0
awk -v report="$report" '
  /^start / { started[$2] = 1; order[++count] = $2; quoting = 0; next }
  /^end / {
    pid = $2; sub(/:$/, "", pid); ended[pid] = 1
    quoting = ($0 !~ /exited with status 0$/)
    if (quoting) { how = $0; sub(/^end [0-9]+: /, "", how); print "the browser " how "; its last lines of error output:" }
    next
  }
  quoting { print }
  END {
    for (i = 1; i <= count; i++) {
      pid = order[i]
      if (pid in ended) continue
      print "the browser stopped answering and was killed; its last lines of error output:"
      errors = report "." pid ".stderr"
      n = 0
      while ((getline line < errors) > 0) last[++n] = line
      for (j = (n > 10 ? n - 9 : 1); j <= n; j++) print "  " last[j]
    }
  }' "$report"

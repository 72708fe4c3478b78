# USS (Private_Clean + Private_Dirty) and RSS of one /proc/PID/smaps, by mapped file (anonymous
# maps as "[anon]"), KiB, largest USS first; a mapping's lines for code (r-x), read-only data and
# written data are told apart by its permissions.
#   awk -f bench/measure/smaps-split.awk game.1.smaps
/^[0-9a-f]+-[0-9a-f]+ / {
  name = (NF >= 6) ? $6 : "[anon]"; sub(/.*\//, "", name); key = name " " $2
  next
}
/^Rss:/ { rss[key] += $2 }
/^Private_(Clean|Dirty):/ { uss[key] += $2; total += $2 }
END {
  for (k in uss) if (uss[k] > 0 || rss[k] > 0) printf "%7d %7d  %s\n", uss[k], rss[k], k | "sort -rn"
  close("sort -rn")
  printf "%7d          total USS\n", total
}

#!/usr/bin/env bash
# faketime-window.sh PROGRAM: runs PROGRAM (the schedule probe, or the app once it prints the
# same lines) with its wall clock set a few seconds before a schedule window, sped up 20 times,
# and checks that a session starts at the window's opening and stops at its end, each within
# one 20-second evaluation period (and a second of timer slack).
set -uo pipefail
program=$1
command -v faketime >/dev/null || { echo "faketime is not installed"; exit 77; }

failures=0
# check NAME ZONE FAKE_START WEEKDAY START END OPENS CLOSES
check() {
    local name=$1 zone=$2 fake=$3 weekday=$4 start=$5 end=$6 opens=$7 closes=$8
    local output
    output=$(TZ=$zone faketime -f "@$fake x20" "$program" "$weekday" "$start" "$end" 2>/dev/null)
    local started stopped title
    started=$(sed -n 's/^start //p' <<<"$output")
    stopped=$(sed -n 's/^stop \([^ ]*\) .*/\1/p' <<<"$output")
    title=$(sed -n 's/^stop [^ ]* //p' <<<"$output")
    # Local times compared as text: no later than 21 seconds after the boundary.
    later() { TZ=UTC date -d "$1 21 sec" +%FT%T; }
    within() { [[ -n $1 && ! $1 < $2 && ! $1 > $(later "$2") ]]; }
    if within "$started" "$opens" && within "$stopped" "$closes" &&
        [[ $title == "Scheduled session ended" ]]; then
        echo "PASS $name: started $started, stopped $stopped"
    else
        echo "FAIL $name: expected a start from $opens and a stop from $closes; got:"
        sed 's/^/    /' <<<"$output"
        failures=$((failures + 1))
    fi
}

# Monday 09:00 to 09:01.
check "weekday morning" Europe/Berlin "2026-03-02 08:59:55" 2 540 541 \
    2026-03-02T09:00:00 2026-03-02T09:01:00
# Saturday 23:59 to Sunday 00:01: across midnight at the end of the week.
check "end of the week" Europe/Berlin "2026-03-07 23:58:55" 7 1439 1 \
    2026-03-07T23:59:00 2026-03-08T00:01:00
# Sunday 01:59 to 03:01 on the night the clocks skip from 02:00 to 03:00: one session.
check "skipped hour" Europe/Berlin "2026-03-29 01:58:55" 1 119 181 \
    2026-03-29T01:59:00 2026-03-29T03:01:00

exit $((failures > 0))

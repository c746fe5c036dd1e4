# The loop of the kill-point tests, sourced by each of them. The test defines
#   kill_prepare DIR   makes a fresh work folder DIR (the state before the run)
#   kill_run DIR       runs the program once (the loop sets KIT_KILL_AT for it)
#   kill_check_old_or_new DIR   after a kill: prints what is neither old nor new (nothing = fine)
#   kill_rerun DIR     runs the program again without the kill point; must end with status 0
#   kill_check_done DIR         after a whole run: prints what differs from the full result
# and calls kill_loop NAME [FIRST STEP]. For N = 1, 2, ... (or FIRST, FIRST + STEP, ..., so that
# a long loop can be shared among several tests) the run is killed at its Nth kill point; the
# first N at which the run is not killed ends the loop (that run must end with status 0 and its
# result be whole). Every case is tried; the failing ones are listed and the status is 1.
set -uo pipefail

kill_loop() {
    local name=$1 first=${2:-1} step=${3:-1} n status failed=() work tried=0
    n=$((first - step))
    work=$(mktemp -d "${TMPDIR:-/tmp}/kill-$name.XXXXXX")
    kill_root=$work/run
    while :; do
        n=$((n + step))
        if [ "$n" -gt 5000 ]; then echo "$name: still killed at point $n"; exit 1; fi
        rm -rf "$work/run"
        kill_prepare "$work/run"
        KIT_KILL_AT=$n kill_run "$work/run" >"$work/out" 2>&1
        status=$?
        if [ "$status" -ne 137 ]; then
            # Not killed: the run got through all its points.
            local rest
            rest=$(kill_check_done "$work/run")
            if [ "$status" -ne 0 ] || [ -n "$rest" ]; then
                echo "$name: the run without a kill ended with $status: $rest"
                tail -5 "$work/out"
                failed+=("whole run")
            fi
            break
        fi
        tried=$((tried + 1))
        local bad
        bad=$(kill_check_old_or_new "$work/run")
        if [ -n "$bad" ]; then
            echo "$name: killed at point $n: $bad"
            failed+=("$n")
        fi
        kill_rerun "$work/run" >"$work/out" 2>&1
        status=$?
        bad=$(kill_check_done "$work/run")
        if [ "$status" -ne 0 ] || [ -n "$bad" ]; then
            echo "$name: killed at point $n, the re-run ended with $status: $bad"
            tail -3 "$work/out"
            failed+=("$n re-run")
        fi
    done
    rm -rf "$work"
    # A program that reaches no kill point at all would pass without testing anything.
    [ "$tried" -gt 0 ] || failed+=("no kill point reached")
    if [ "${#failed[@]}" -ne 0 ]; then
        echo "$name: ${#failed[@]} failures in $tried kill points: ${failed[*]}"
        exit 1
    fi
    echo "$name: $tried kill points (of $((n - 1))): after each every old file was old or new" \
        "and a re-run completed"
}

# old_or_new FILE OLD NEW...: prints FILE unless it holds the bytes of OLD or of one of NEW
# (a missing OLD stands for no file).
old_or_new() {
    local file=$1 old=$2 candidate
    shift 2
    if [ ! -e "$old" ] && [ ! -e "$file" ]; then return; fi
    [ -e "$old" ] && cmp -s "$file" "$old" && return
    for candidate in "$@"; do cmp -s "$file" "$candidate" && return; done
    echo "${file#"$kill_root"/}: $(stat -c %s "$file" 2>/dev/null || echo no) bytes, neither old nor new;"
}

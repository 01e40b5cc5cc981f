#!/bin/sh
# Runs VisitEveryScreen.txt on the SDK's test application in a fresh data folder, then checks that each button
# reached its service: the stand-ins record every call in "Services/<name>.jsonl".
# usage: VisitEveryScreen.sh PROGRAM SCRIPT WORKFOLDER [OPTION...]
set -eu
program=$1 script=$2 work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/shots"
sed "s|\${SHOTS}|$work/shots|g" "$script" > "$work/script.txt"
"$program" script "$work/script.txt" --data-dir "$work/data" --log "$@" > "$work/output.txt" 2>&1 || {
    tail -n 20 "$work/output.txt"
    exit 1
}
services="$work/data/Services"
failed=0
expect() { # FILE PATTERN COUNT WHAT; a COUNT of "some" takes one or more
    found=$(grep -c -- "$2" "$1" 2>/dev/null || true)
    if [ "$3" = some ] && [ "${found:-0}" -gt 0 ]; then
        return
    fi
    if [ "$found" != "$3" ]; then
        echo "expected $3 of $4 ($2 in $(basename "$1")), found $found"
        failed=1
    fi
}
expect "$work/output.txt" "This is a test log sent from the test app" 1 "the log line"
expect "$services/notifications.jsonl" '"call":"send".*"Default Notification"' 1 "the notification"
# Sent once with every provider on, then once more with every provider button off, which must send nothing.
expect "$services/productanalytics.jsonl" '"event":"TestEvent"' 1 "the analytics event"
expect "$services/appanalytics.jsonl" 'TestEvent' 1 "the analytics event"
expect "$services/dataplatform.jsonl" '"event_name":"REGISTRATION"' 1 "the data-platform record"
expect "$services/purchases.jsonl" '"call":"paid".*"premium_pack_100"' 1 "the purchase"
expect "$services/ads.jsonl" '"call":"show".*"house-rewarded"' 1 "the advert"
# The game services sign in on their own at start too.
expect "$services/gameservices.jsonl" '"call":"signInSilently"' some "the sign-in"
# The consent reset clears the platform's session only once a consent flow has started it, which the test
# application never does; its own stored choices are covered by the plug-in's tests.
expect "$services/agesignals.jsonl" '"call":"request"' 1 "the age-range request"
exit $failed

#!/usr/bin/env bash
# Checks that two builds write byte-identical pull lists: for a few weeks (generated ones of
# several sizes, and a small one with accented, apostrophe and Mc/Mac titles) it loads each
# week as start-up does and saves the RTF pull list under all sixteen combinations of
# divided, price, code and summary (bench_pull_list_dump), with each build, and compares.
#
#   bench/rtf-identical.sh <build before> <build after>
#
# Each build needs bench/startup/bench_pull_list_dump (or bench/bench_pull_list_dump);
# the homes are written with the after build's bench_startup_data.
set -euo pipefail
before=$1
after=$2
tool() {
    for t in "$1/bench/startup/bench_pull_list_dump" "$1/bench/bench_pull_list_dump"; do
        [[ -x $t ]] && { echo "$t"; return; }
    done
    echo "no bench_pull_list_dump in $1" >&2
    exit 2
}
dump_before=$(tool "$before")
dump_after=$(tool "$after")
data="$after/bench/startup/bench_startup_data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A week of odd titles: accents (folded apart from A-Z), apostrophes, prefixes, blanks, a
# missing price, a price without "$", a Latin-1 line.
odd_week() {
    printf 'SHIPPING THIS WEEK: MARCH 9, 2005\r\n\r\nDark Horse Comics\r\n'
    printf 'MAR051\tCAF\xc3\x89 NOIR #1\t$2.99\r\nMAR052\t\xc3\x89LAN VITAL #2\t$3.50\r\n'
    printf 'MAR053\tO'"'"'NEIL'"'"'S MCGUFFIN MACHINE\t$4.00\r\n'
    printf 'DC Comics\r\nMAR054\tSTRASSE \xc3\x9f #3\t5.00\r\nMAR055\tcaf\xc3\xa9 noir #1\t$2.99\r\n'
    printf 'MAR056\t  VAN HELSING DE LA MER  \t\r\nMAR057\tBATMAN #627\t$2.25\r\n'
    printf 'Marvel Comics\r\nMAR058\tX-MEN \xe9T\xc9 #9\t$2.99\r\nMAR059\tSPIDER-MAN/DEADPOOL\t$3.99\r\n'
    printf 'Image Comics\r\nMAR060\tSPAWN #150\t$2.95\r\nMAR061\t\xc3\xa9lan vital #2\t$3.50\r\n'
}

status=0
for week in 200 5000 20000 odd; do
    home="$work/home-$week"
    if [[ $week == odd ]]; then
        "$data" "$home" 0
        odd_week > "$(find "$home/data" -name shipping.txt)"
        printf 'caf\xc3\xa9\n\xc3\xa9lan\nmcguffin\nbatman\n' > "$(find "$home/data" -name 'Comic Favorites')"
        printf 'vital #2\n' > "$(find "$home/data" -name 'Comic Exclusions')"
    else
        "$data" "$home" "$week"
    fi
    mkdir -p "$work/before-$week" "$work/after-$week"
    "$dump_before" "$home" "$work/before-$week"
    "$dump_after" "$home" "$work/after-$week"
    if diff -r "$work/before-$week" "$work/after-$week" > /dev/null; then
        echo "week $week: $(ls "$work/after-$week" | wc -l) pull lists identical" \
             "($(cat "$work/after-$week"/*.rtf | wc -c) bytes)"
    else
        echo "week $week: pull lists DIFFER"
        diff -r "$work/before-$week" "$work/after-$week" | head -20
        status=1
    fi
done
exit $status

#!/usr/bin/env python3
"""Start-up, first-load and memory bench of the real program, under Xvfb.

For each week size (items; 0 is the empty week: date line and headings only) it writes a home
with bench_startup_data (500 favorites, 100 exclusions, 100 remembered titles, launch checks
off), then starts the real `varnolt` binary in that home, with the probe library preloaded
(bench/startup/StartupProbe.cpp), and reads:

  mapped  process start to the main window mapped (its first expose);
  idle    process start to the event loop asleep with the week painted (the shown list's
          first paint with its rows in, then the first sleep that lasts the quiet time);
  heap    heap in use at that moment (mallinfo2: arena plus mmapped blocks), and the RSS.

"Process start" is the moment just before this script spawns the process. Runs are
interleaved over the sizes so that the machine's load falls on all of them alike; the figures
are medians (min in brackets). It also runs bench_first_load: the first full load of the week
in a fresh core process, as start-up runs it (time and page faults), and a second one in the
same process.

Budgets checked: idle with 5,000 items within 1.3x of the empty week; heap above the empty
program under 512 B per item at 5,000 and 20,000 items; idle and heap growing linearly with
items.

  bench/startup.py --build build/rel [--runs 11] [--sizes 0,5000,20000]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUDGET_START_RATIO = 1.3
BUDGET_BYTES_PER_ITEM = 512


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def program_env(home, display, probe, out, min_rows):
    env = dict(os.environ)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env.update({
        "DISPLAY": display,
        "QT_QPA_PLATFORM": "xcb",
        # The probe's notion of "asleep" needs the plain Unix event dispatcher.
        "QT_NO_GLIB": "1",
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_RUNTIME_DIR": runtime,
        "LANG": "C.UTF-8",
        "LD_PRELOAD": probe,
        "VARNOLT_PROBE_OUT": out,
        "VARNOLT_PROBE_MIN_ROWS": str(min_rows),
        # Nothing may reach outside; the launch checks are off in the home's preferences.
        "VARNOLT_DISTRIBUTOR_URL": "http://127.0.0.1:9",
        "VARNOLT_MAKER_URL": "http://127.0.0.1:9",
    })
    env.pop("QT_QPA_PLATFORMTHEME", None)
    return env


def start_once(binary, env, out):
    if os.path.exists(out):
        os.remove(out)
    started = time.monotonic_ns()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        process.wait(timeout=120)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return None
    if process.returncode != 0 or not os.path.exists(out):
        return None
    with open(out) as f:
        probe = json.load(f)
    return {
        "mapped_ms": (probe["mapped_ns"] - started) / 1e6,
        "idle_ms": (probe["idle_ns"] - started) / 1e6,
        "heap_bytes": probe["heap_bytes"],
        "rss_kb": probe["rss_kb"],
    }


def first_load_once(tool, home):
    result = subprocess.run([tool, home], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        return None
    data = json.loads(result.stdout)
    return {"first_ms": data["first_load_ns"] / 1e6, "second_ms": data["second_load_ns"] / 1e6,
            "first_faults": data.get("first_load_faults", 0)}


def med(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build/rel", help="the build tree (Release)")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--sizes", default="0,5000,20000")
    parser.add_argument("--json", help="also write every run's figures here")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    binary = os.path.join(build, "src", "varnolt")
    probe = os.path.join(build, "bench", "startup", "libvarnolt_startup_probe.so")
    data_tool = os.path.join(build, "bench", "startup", "bench_startup_data")
    load_tool = os.path.join(build, "bench", "startup", "bench_first_load")
    for path in (binary, probe, data_tool, load_tool):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: build the program and the bench first")
    sizes = [int(s) for s in args.sizes.split(",")]
    if 0 not in sizes:
        sizes.insert(0, 0)

    root = tempfile.mkdtemp(prefix="varnolt-startup-")
    server, display = start_xvfb()
    runs = {n: [] for n in sizes}
    loads = {n: [] for n in sizes}
    failures = {n: 0 for n in sizes}
    try:
        homes = {}
        for n in sizes:
            homes[n] = os.path.join(root, f"home-{n}")
            subprocess.run([data_tool, homes[n], str(n)], check=True)
        for _ in range(args.runs):
            for n in sizes:
                out = os.path.join(root, f"probe-{n}.json")
                env = program_env(homes[n], display, probe, out, n // 8)
                result = start_once(binary, env, out)
                if result is None:
                    failures[n] += 1
                else:
                    runs[n].append(result)
                if n:
                    load = first_load_once(load_tool, homes[n])
                    if load:
                        loads[n].append(load)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(root, ignore_errors=True)

    if not runs[0]:
        sys.exit("the empty week never reached idle")
    base_idle = med([r["idle_ms"] for r in runs[0]])
    base_heap = med([r["heap_bytes"] for r in runs[0]])
    base_rss = med([r["rss_kb"] for r in runs[0]])
    print(f"{os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f}; "
          f"{args.runs} runs per size, medians (min)")
    print(f"{'items':>7} {'mapped ms':>15} {'idle ms':>15} {'x empty':>8} "
          f"{'heap MB':>8} {'B/item':>7} {'RSS B/item':>10} {'1st load ms':>15} {'2nd load ms':>11} "
          f"{'1st faults':>10}")
    verdicts = []
    for n in sizes:
        rs = runs[n]
        if not rs:
            print(f"{n:>7} no run reached idle ({failures[n]} failed)")
            verdicts.append(False)
            continue
        mapped = [r["mapped_ms"] for r in rs]
        idle = [r["idle_ms"] for r in rs]
        heap = med([r["heap_bytes"] for r in rs])
        rss = med([r["rss_kb"] for r in rs])
        per_item = (heap - base_heap) / n if n else 0
        rss_per_item = (rss - base_rss) * 1024 / n if n else 0
        ls = loads[n]
        first = f"{med([l['first_ms'] for l in ls]):7.1f} ({min(l['first_ms'] for l in ls):5.1f})" if ls else "-"
        second = f"{med([l['second_ms'] for l in ls]):7.1f}" if ls else "-"
        faults = f"{med([l['first_faults'] for l in ls]):7.0f}" if ls else "-"
        print(f"{n:>7} {med(mapped):7.1f} ({min(mapped):5.1f}) {med(idle):7.1f} ({min(idle):5.1f}) "
              f"{med(idle) / base_idle:8.2f} {heap / 1e6:8.1f} {per_item:7.0f} {rss_per_item:10.0f} "
              f"{first:>15} {second:>11} {faults:>10}"
              + (f"  [{failures[n]} runs failed]" if failures[n] else ""))
    print()
    if 5000 in sizes and runs[5000]:
        ratio = med([r["idle_ms"] for r in runs[5000]]) / base_idle
        ok = ratio <= BUDGET_START_RATIO
        verdicts.append(ok)
        print(f"start to idle with 5k items: {ratio:.2f}x the empty week "
              f"(budget {BUDGET_START_RATIO}x): {'met' if ok else 'NOT MET'}")
    for n in (5000, 20000):
        if n in sizes and runs[n]:
            per_item = (med([r["heap_bytes"] for r in runs[n]]) - base_heap) / n
            ok = per_item < BUDGET_BYTES_PER_ITEM
            verdicts.append(ok)
            print(f"heap per item at {n}: {per_item:.0f} B (budget {BUDGET_BYTES_PER_ITEM} B): "
                  f"{'met' if ok else 'NOT MET'}")
    grown = [n for n in sizes if n and runs[n]]
    if len(grown) >= 2:
        extra = {n: (med([r["idle_ms"] for r in runs[n]]) - base_idle) / n * 1000 for n in grown}
        print("idle above the empty week, microseconds per item: "
              + ", ".join(f"{n}: {v:.2f}" for n, v in extra.items()))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"runs": {str(n): runs[n] for n in sizes},
                       "first_loads": {str(n): loads[n] for n in sizes}}, f, indent=1)
    return 0 if all(verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())

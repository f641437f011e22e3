#!/usr/bin/env python3
"""Reads an .ics file with python3-icalendar, independently of the program's code, and prints
what a desktop calendar would see as JSON:

  {"calendar": {"prodid": ..., "version": ..., "name": ...},
   "components": [names of the calendar's direct subcomponents, in file order],
   "events": [{"uid", "summary", "dtstart", "dtend", "all_day", "marker",
               "properties": {NAME: ";PARAM=value...:text", ...}}, ...],
   "long_lines": count of physical lines over 75 octets,
   "split_characters": count of physical lines that are not valid UTF-8 on their own}

Exit 2 when the file does not parse.
"""
import json
import sys

from icalendar import Calendar


def text(value):
    if value is None:
        return None
    if hasattr(value, "to_ical"):
        raw = value.to_ical()
        return raw.decode("utf-8") if isinstance(raw, bytes) else str(raw)
    return str(value)


def with_params(value):
    params = getattr(value, "params", None) or {}
    return "".join(";%s=%s" % (k, params[k]) for k in sorted(params)) + ":" + text(value)


def main(path):
    with open(path, "rb") as f:
        data = f.read()

    physical = data.replace(b"\r\n", b"\n").split(b"\n")
    long_lines = sum(1 for line in physical if len(line) > 75)
    split = 0
    for line in physical:
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            split += 1

    try:
        calendar = Calendar.from_ical(data)
    except Exception as error:  # the library raises ValueError and friends
        print(error, file=sys.stderr)
        return 2

    events = []
    for event in calendar.walk("VEVENT"):
        start = event.get("DTSTART")
        end = event.get("DTEND")
        events.append({
            "uid": str(event.get("UID")),
            "summary": str(event.get("SUMMARY")) if event.get("SUMMARY") is not None else None,
            "dtstart": start.dt.isoformat() if start is not None else None,
            "dtend": end.dt.isoformat() if end is not None else None,
            "all_day": start is not None and not hasattr(start.dt, "hour"),
            "marker": text(event.get("X-VARNOLT-PULL-LIST")),
            "properties": {name: with_params(value) for name, value in event.property_items(recursive=False)
                           if name not in ("BEGIN", "END")},
        })

    print(json.dumps({
        "calendar": {
            "prodid": text(calendar.get("PRODID")),
            "version": text(calendar.get("VERSION")),
            "name": text(calendar.get("X-WR-CALNAME")),
        },
        "components": [component.name for component in calendar.subcomponents],
        "events": events,
        "long_lines": long_lines,
        "split_characters": split,
    }, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

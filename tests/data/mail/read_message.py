#!/usr/bin/python3
"""Reads one e-mail message with Python's own e-mail package, an independent reader of what
the program sends, and prints what a mail program would show as JSON."""

import email
import email.policy
import email.utils
import json
import sys

raw = open(sys.argv[1], "rb").read()
message = email.message_from_bytes(raw, policy=email.policy.default)
defects = [type(d).__name__ for d in message.defects]
for name in message.keys():
    defects += [type(d).__name__ for d in getattr(message[name], "defects", ())]
date = message["date"]
print(json.dumps({
    "from_name": message["from"].addresses[0].display_name,
    "from_address": message["from"].addresses[0].addr_spec,
    "to": [a.addr_spec for a in message["to"].addresses],
    "subject": str(message["subject"]),
    "date": email.utils.format_datetime(date.datetime) if date is not None else None,
    "message_id": message["message-id"],
    "content_type": message.get_content_type(),
    "charset": message.get_content_charset(),
    "body": message.get_content(),
    "defects": defects,
}))

#!/usr/bin/env python3
"""An independent reader and writer of the Varnolt preferences file, used by the tests.

The file is Base64 of Blowfish-ECB (23-byte key) over the thirty settings joined by carriage
returns followed by "xxxxxxx". Written with PyCryptodome, not with the program's code.

  prefs_tool.py decode FILE [--key KEY]
      prints the fields as a JSON list (UTF-8); exit 2 when the tail is missing
  prefs_tool.py encode FILE [--key KEY] [--padding pkcs5|zero|none|x923]
      reads a JSON list of fields on standard input and writes FILE
  prefs_tool.py fixtures [FOLDER]
      rewrites the checked-in fixtures (the tests know their fields)
"""
import base64
import json
import os
import sys

try:
    from Cryptodome.Cipher import Blowfish  # Debian's python3-pycryptodome
except ImportError:  # pragma: no cover - the PyPI package name
    from Crypto.Cipher import Blowfish

KEY = b"bramblefogtidewhisperzu"
TAIL = b"xxxxxxx"
BLOCK = 8


def pad(data, kind):
    n = BLOCK - len(data) % BLOCK
    if kind == "pkcs5":
        return data + bytes([n]) * n
    if kind == "x923":
        return data + b"\0" * (n - 1) + bytes([n])
    if kind == "zero":
        return data + b"\0" * (len(data) % BLOCK and n)
    if kind == "none":
        if len(data) % BLOCK:
            raise SystemExit("plain text is not a whole number of blocks")
        return data
    raise SystemExit("unknown padding " + kind)


def encode(fields, key=KEY, padding="pkcs5"):
    plain = "\r".join(fields).encode("utf-8") + TAIL
    cipher = Blowfish.new(key, Blowfish.MODE_ECB).encrypt(pad(plain, padding))
    return base64.b64encode(cipher) + b"\n"


def decode(content, key=KEY):
    data = base64.b64decode(b"".join(content.split()))
    plain = Blowfish.new(key, Blowfish.MODE_ECB).decrypt(data)
    n = plain[-1] if plain else 0
    if not (1 <= n <= BLOCK and plain[-n:] == bytes([n]) * n):
        raise ValueError("no PKCS#5 padding")
    plain = plain[:-n]
    if not plain.endswith(TAIL):
        raise ValueError("no tail")
    return plain[: -len(TAIL)].decode("utf-8").split("\r")


# The fixtures: a full record with text in every field, the user name and an e-mail name
# outside ASCII, the reserved fields filled, a negative top and left.
FULL_RECORD = [
    "Zoë Ångström", "3", "true", "false", "false", "true", "true",
    "900", "700", "-12", "-340",
    "reserved one", "reserved two", "", "reserved four",
    "false", "false", "8.25", "10", "true", "false", "true", "false", "false",
    "zoe@example.org", "smtp.example.org", "true", "zoe", "s3cr\u00e9t pass", "Zoë Å.",
]
SHORT_RECORD = ["Short Name", "5", "true"]


def fixtures(folder):
    def put(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    put("full-pkcs5.prefs", encode(FULL_RECORD))
    put("full-x923.prefs", encode(FULL_RECORD, padding="x923"))
    put("full-zero.prefs", encode(FULL_RECORD, padding="zero"))
    # Grows the last field until the plain text fills whole blocks, for "no padding".
    exact = list(FULL_RECORD)
    while len(encode_plain(exact)) % BLOCK:
        exact[-1] += "."
    put("exact-none.prefs", encode(exact, padding="none"))
    put("exact-pkcs5.prefs", encode(exact))
    put("short-pkcs5.prefs", encode(SHORT_RECORD))
    put("other-key.prefs", encode(FULL_RECORD, key=b"anotherkeyofthesamesize"))


def encode_plain(fields):
    return "\r".join(fields).encode("utf-8") + TAIL


def main(argv):
    if len(argv) >= 2 and argv[1] == "fixtures":
        fixtures(argv[2] if len(argv) > 2 else os.path.dirname(os.path.abspath(__file__)))
        return 0
    if len(argv) < 3 or argv[1] not in ("decode", "encode"):
        print(__doc__, file=sys.stderr)
        return 64
    options = dict(zip(argv[3::2], argv[4::2]))
    key = options.get("--key", KEY.decode()).encode()
    if argv[1] == "decode":
        with open(argv[2], "rb") as f:
            content = f.read()
        try:
            fields = decode(content, key)
        except ValueError as e:
            print(e, file=sys.stderr)
            return 2
        sys.stdout.buffer.write(json.dumps(fields, ensure_ascii=False).encode("utf-8"))
        return 0
    fields = json.loads(sys.stdin.buffer.read().decode("utf-8"))
    with open(argv[2], "wb") as f:
        f.write(encode(fields, key, options.get("--padding", "pkcs5")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes every character the game may draw with its Chinese font: all characters outside
ASCII found in the text assets and the C++ sources (language tables, scene texts), plus
printable ASCII and the CJK punctuation. Usage: web_font_text.py OUT DIR..."""
import pathlib
import sys

out, *dirs = sys.argv[1:]
chars = {chr(c) for c in range(0x20, 0x7F)}
chars.update(chr(c) for c in range(0x3000, 0x3040))  # CJK symbols and punctuation
chars.update(chr(c) for c in range(0xFF00, 0xFFF0))  # full-width forms
for d in dirs:
    for path in sorted(pathlib.Path(d).rglob("*")):
        if not path.is_file():
            continue
        try:
            text = path.read_text(encoding="utf-8")
        except (UnicodeDecodeError, OSError):
            continue
        chars.update(ch for ch in text if ord(ch) > 0x7F and ch.isprintable())
pathlib.Path(out).write_text("".join(sorted(chars)), encoding="utf-8")

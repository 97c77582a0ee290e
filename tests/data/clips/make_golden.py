#!/usr/bin/env python3
"""Writes the golden clip files of this folder from their byte layouts, independently of the C++ code.

Run it from anywhere; it writes beside itself. All integers are 32-bit little-endian."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def long(value):
    return struct.pack("<i", value)


def record(format_id, name, data):
    return struct.pack("<I", format_id) + long(len(name)) + name + long(len(data)) + data


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


TEXT = "Hello wörld\tline".encode("utf-8") + b"\x00"
UNICODE = "Hello wörld\tline".encode("utf-16-le") + b"\x00\x00"
HTML = b"Version:0.9\r\n<b>Hello</b>"

# Layout 1: a format list with names, no trailer.
write("format_list.img",
      long(-1) + long(3)
      + record(1, b"", TEXT)
      + record(13, b"", UNICODE)
      + record(0xC0F3, b"HTML Format", HTML))

# Layout 2: plain text.
PLAIN = "Plain text clip\r\nsecond line: café".encode("utf-8")
write("plain_text.img", long(-1) + long(-1) + long(len(PLAIN)) + PLAIN)

# Layout 3: the old format list, without names.
OLD_TEXT = b"Old text\x00"
write("old_layout.img",
      long(2)
      + struct.pack("<I", 1) + long(len(OLD_TEXT)) + OLD_TEXT
      + struct.pack("<I", 7) + long(3) + b"oem")

# Layout 1 with the Word attachment section: two files, then Long 0, the 1-based start and the tag.
records = long(-1) + long(1) + record(0xC0F3, b"HTML Format", b"<a href=\"file:///x\">")
entries = b""
for path, content in ((b"%ROOTDIR%\\Documents\\report_files\\image001.png", b"\x89PNG-bytes"),
                      (b"%ROOTDIR%\\Documents\\report_files\\filelist.xml", b"<xml/>")):
    entries += long(len(path)) + path + long(len(content)) + content
write("word_attachments.img", records + entries + long(0) + long(len(records) + 1) + b"Word Format Clip")

# A preview of a coloured text clip: body, 46-byte caption, colour RGB(255, 192, 192) with red lowest.
BODY = b"Hello w\xc3\xb6rld      line"
write("preview_coloured.tmb", BODY + b"Hello".ljust(46, b" ") + struct.pack("<I", 0xC0C0FF))

# A new clip's preview: the 50-character caption fills the trailer, colour field included.
LONG_TEXT = b"The quick brown fox jumps over the lazy dog and keeps running"
write("preview_new.tmb", LONG_TEXT + LONG_TEXT[:50])

#!/usr/bin/env python3
"""Writes the planner's golden entry files by hand, independent of the program's writer."""
import struct

def entry(text: bytes, caption: bytes, colour: int) -> bytes:
    return text + caption.ljust(46, b" ") + struct.pack("<i", colour)

# An every-year entry: two lines of text, a caption, the palette's light red (255, 192, 192).
open("25-12", "wb").write(entry(b"Christmas dinner\r\nat Anna's, 7 pm", b"Christmas", 0xC0C0FF))
# A one-date entry with UTF-8 text and caption and no palette colour (a stray value shows white).
open("3-5-2026", "wb").write(entry("Geburtstag – Jürgen".encode(), "Jürgen".encode(), 0x123456))
# An entry with an empty text: only the trailer.
open("1-1", "wb").write(entry(b"", b"New year", 0xFFFFFF))
# Shorter than a trailer: no caption, no colour.
open("short", "wb").write(b"too short for a trailer")

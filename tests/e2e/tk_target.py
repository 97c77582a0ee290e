#!/usr/bin/env python3
"""A one-line text entry for key tests.

Usage: tk_target.py OUTPUT_FILE [TITLE]
Writes the entry's text (UTF-8) to OUTPUT_FILE whenever it changes, once when ready, and on exit
(window closed or SIGTERM).
"""
import os
import signal
import sys
import tkinter as tk

output = sys.argv[1]
title = sys.argv[2] if len(sys.argv) > 2 else "Keys target"

root = tk.Tk()
root.title(title)
text = tk.StringVar()
entry = tk.Entry(root, textvariable=text, width=60)
entry.pack(padx=10, pady=10)


def save(*_):
    partial = output + ".part"
    with open(partial, "w", encoding="utf-8") as f:
        f.write(text.get())
    os.replace(partial, output)


def finish(*_):
    save()
    root.destroy()


def ready():
    entry.focus_force()
    save()


def wake():
    # Python runs signal handlers only between its own steps; this keeps it stepping.
    root.after(100, wake)


text.trace_add("write", save)
root.protocol("WM_DELETE_WINDOW", finish)
signal.signal(signal.SIGTERM, lambda *_: root.after(0, finish))
root.after(100, ready)
wake()
root.mainloop()

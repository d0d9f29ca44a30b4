#!/usr/bin/env python3
"""Reads a MIDI export with mido, a reader independent of the framework that wrote it.

Prints the header, then each track's events in file order, one a line, at absolute ticks:
"note_on CHANNEL NOTE VELOCITY TICK" (channels 1 to 16), "note_off ..." alike, and any other
event as its type and tick.
"""
import sys

import mido


def main(path):
    midi = mido.MidiFile(path)
    print(f"format {midi.type} division {midi.ticks_per_beat} tracks {len(midi.tracks)}")

    for index, track in enumerate(midi.tracks):
        print(f"track {index}")
        tick = 0

        for message in track:
            tick += message.time

            if message.type in ("note_on", "note_off"):
                print(f"{message.type} {message.channel + 1} {message.note} {message.velocity} {tick}")
            else:
                print(f"{message.type} {tick}")


if __name__ == "__main__":
    main(sys.argv[1])

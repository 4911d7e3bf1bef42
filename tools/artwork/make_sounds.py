#!/usr/bin/env python3
"""Writes the application's short tones into resources/Sounds (16-bit mono PCM WAV, 22050 Hz).

breeding.wav: the new-message tone, two rising notes. end.wav: the end of a voice recording, one
falling note. Pure Python; run it after changing a tone and commit its output.
"""
import math
import pathlib
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parents[2] / "resources" / "Sounds"


def note(frequency_from, frequency_to, seconds, volume=0.4):
    count = int(RATE * seconds)
    samples = []
    phase = 0.0
    for i in range(count):
        frequency = frequency_from + (frequency_to - frequency_from) * i / count
        phase += 2 * math.pi * frequency / RATE
        # A short attack and a linear release keep the tone free of clicks.
        envelope = min(1.0, i / (0.01 * RATE)) * (1.0 - i / count)
        samples.append(int(32767 * volume * envelope * math.sin(phase)))
    return samples


def write(name, samples):
    with wave.open(str(OUT / name), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack("<%dh" % len(samples), *samples))


OUT.mkdir(parents=True, exist_ok=True)
write("breeding.wav", note(880, 880, 0.12) + note(1320, 1320, 0.18))
write("end.wav", note(990, 660, 0.2))

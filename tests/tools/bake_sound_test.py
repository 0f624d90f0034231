#!/usr/bin/env python3
"""Measures what the sound baker makes. Usage: bake_sound_test.py PATH/TO/bake_sound"""

import array
import cmath
import io
import math
import subprocess
import sys
import unittest
import wave
from pathlib import Path

GUIDE = Path(__file__).resolve().parents[2] / "docs/sound.md"
RATE = 44100


def run(recipe):
    return subprocess.run([BAKER], input=recipe.encode(), capture_output=True)


def bake(recipe):
    result = run(recipe)
    assert result.returncode == 0, result.stderr.decode()
    with wave.open(io.BytesIO(result.stdout)) as clip:
        return [sample / 32767 for sample in array.array("h", clip.readframes(clip.getnframes()))]


def strength(samples, hertz):
    turn = -2j * math.pi * hertz / RATE
    return abs(sum(sample * cmath.exp(turn * i) for i, sample in enumerate(samples)))


def rms(samples):
    return math.sqrt(sum(sample * sample for sample in samples) / len(samples))


class BakeSoundTest(unittest.TestCase):
    def test_the_cookbook_answers_at_once_at_its_level_and_ends_in_silence(self):
        cookbook = GUIDE.read_text().split("## Cookbook")[1].split("```")[1].removeprefix("sh")
        for recipe in cookbook.strip().split("\n\n"):
            with self.subTest(recipe):
                samples = bake(recipe + "\npeak -6")
                self.assertAlmostEqual(max(map(abs, samples)), 0.501, delta=0.002)
                if "\nloop" not in recipe:
                    self.assertGreater(max(map(abs, samples[: RATE // 200])), 0.02)
                    self.assertEqual((samples[0], samples[-1]), (0, 0))

    def test_notes_are_in_tune_and_in_time(self):
        for voice in ["strike marimba", "strike piano", "tone", "bubble chirp=0"]:
            samples = bake(f'room 0\n{voice} notes="A4:2 - F#5" every=0.1 decay=0.25')
            for start, hertz in [(0, 440), (0.3, 739.99)]:
                note = samples[int(start * RATE) :][: RATE // 10]
                best = max(range(-2, 3), key=lambda step: strength(note, hertz * 2 ** (step / 48)))
                self.assertEqual(best, 0, voice)
                self.assertGreater(rms(note[:441]), 0.1, voice)

    def test_loops_have_neither_a_step_nor_a_dip_at_the_seam(self):
        for layer in [
            "tone pitch=101.3 bright=0 vibrato=0.2 speed=4.4",
            "noise band=2000 q=0.5",
            "strike bowl pitch=100 hard=0 at=0.7",
        ]:
            samples = bake(f"loop 1\n{layer}")
            self.assertEqual(len(samples), RATE)
            steps = [abs(a - b) for a, b in zip(samples[-2000:], samples[-1999:])]
            self.assertLess(abs(samples[0] - samples[-1]), max(steps) * 1.2, layer)
            self.assertAlmostEqual(rms(samples[:4000]) / rms(samples[-4000:]), 1, delta=0.25)

    def test_only_the_seed_changes_the_dice(self):
        self.assertEqual(bake("grains"), bake("grains"))
        self.assertNotEqual(bake("grains"), bake("seed 2\ngrains"))

    def test_errors_name_the_line_and_the_fault(self):
        for line, message in [
            ("strike jelly", "marimba"),
            ("noise pitch=3", "does not take 'pitch=3'"),
            ("tone pitch=H4", "'H4' is not a number"),
            ("tone decay=1>2", "cannot sweep"),
            ("tone every=0", "must be from"),
            ("tone gain=nan", "must be from"),
            ('tone notes="C4', "quote"),
            ("loop", "needs a number"),
            ("honk", "'honk'"),
        ]:
            result = run(f"# A comment.\n{line}")
            self.assertEqual(result.returncode, 1, line)
            self.assertIn("line 2: ", result.stderr.decode())
            self.assertIn(message, result.stderr.decode())


if __name__ == "__main__":
    BAKER = sys.argv.pop(1)
    unittest.main()

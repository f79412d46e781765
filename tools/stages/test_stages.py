#!/usr/bin/env python3
"""Checks the stage generator: the shipped stage files are what it writes
today, and every leg of each walkthrough passes the rooms' dividing walls
through a doorway with room for the player's body on both sides."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
OUTPUTS = ["assets/scenes/stage%d.json" % n for n in range(1, 5)] + \
          ["tests/scenarios/walkthrough_Stage%d.json" % n for n in range(1, 5)]
WALLS_Z = (4.05, 8.15)      # the entry/middle and middle/exit walls
DOORWAY = (1.4, 2.6)        # the opening both walls leave, in x
BODY_RADIUS = 0.3


class StageFiles(unittest.TestCase):
    def test_shipped_files_are_the_generators_output(self):
        with tempfile.TemporaryDirectory() as tmp:
            for folder in ("stages", "levels", "scene_format"):
                shutil.copytree(os.path.join(ROOT, "tools", folder), os.path.join(tmp, "tools", folder))
            for folder in ("assets/scenes", "tests/scenarios"):
                os.makedirs(os.path.join(tmp, folder))
            subprocess.run([sys.executable, os.path.join(tmp, "tools", "stages", "make_stages.py")], check=True)
            for path in OUTPUTS:
                with open(os.path.join(tmp, path)) as made, open(os.path.join(ROOT, path)) as shipped:
                    self.assertEqual(made.read(), shipped.read(), path + " is stale: run tools/stages/make_stages.py")

    def test_walks_cross_walls_only_through_doorways(self):
        for n in range(1, 5):
            with open(os.path.join(ROOT, "tests", "scenarios", "walkthrough_Stage%d.json" % n)) as f:
                steps = json.load(f)["steps"]
            spots = [s["walkTo"] for s in steps if "walkTo" in s]
            start = json.load(open(os.path.join(ROOT, "assets", "scenes", "stage%d.json" % n)))
            player = next(o for o in start["objects"] if o.get("prefab") == "Player")
            path = [player["position"]] + spots
            for a, b in zip(path, path[1:]):
                for wall in WALLS_Z:
                    if (a[2] - wall) * (b[2] - wall) >= 0:
                        continue
                    t = (wall - a[2]) / (b[2] - a[2])
                    x = a[0] + t * (b[0] - a[0])
                    with self.subTest(stage=n, leg=(a, b)):
                        self.assertGreaterEqual(x, DOORWAY[0] + BODY_RADIUS)
                        self.assertLessEqual(x, DOORWAY[1] - BODY_RADIUS)
                        self.assertLess(abs(b[0] - a[0]), 0.01, "a leg through a doorway runs straight along it")


if __name__ == "__main__":
    unittest.main()

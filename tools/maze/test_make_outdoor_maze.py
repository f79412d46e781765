"""Tests of the maze's layout tool: the hedges stand exactly where the carving
left an edge closed, and the shipped level and walkthrough are what the tool
writes (a hand edit to either would be lost at the next run)."""
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "scene_format"))
import format_scene  # noqa: E402
import make_outdoor_maze as maze  # noqa: E402


def covers(box, x, z):
    px, _, pz = box["position"]
    sx, _, sz = box["scale"]
    return abs(x - px) <= sx / 2 and abs(z - pz) <= sz / 2


class Hedges(unittest.TestCase):
    def test_a_hedge_stands_on_every_closed_edge_and_on_no_open_one(self):
        open_ = maze.carve()
        boxes = maze.hedges(open_)
        N, C, X0, Z0 = maze.N, maze.CELL, maze.X0, maze.Z0
        for i in range(N):
            for j in range(N):
                for (di, dj) in ((1, 0), (0, 1)):
                    n = (i + di, j + dj)
                    # The midpoint of the edge between the cell and its east or north neighbour.
                    x = X0 + (i + 0.5 + di * 0.5) * C
                    z = Z0 + (j + 0.5 + dj * 0.5) * C
                    if n[0] >= N or n[1] >= N:
                        # The outer edge: open only at the way out.
                        closed = not (dj and i == maze.EXIT_COL)
                    else:
                        closed = frozenset({(i, j), n}) not in open_
                    hit = any(covers(b, x, z) for b in boxes)
                    self.assertEqual(hit, closed, ((i, j), n))
        # The outer south edge (open only at the way in) and west edge (shut).
        for i in range(N):
            hit = any(covers(b, X0 + (i + 0.5) * C, Z0) for b in boxes)
            self.assertEqual(hit, i != maze.ENTRY_COL, ("south", i))
        for j in range(N):
            self.assertTrue(any(covers(b, X0, Z0 + (j + 0.5) * C) for b in boxes), ("west", j))

    def test_the_maze_is_one_piece_from_the_entry(self):
        open_ = maze.carve()
        for i in range(maze.N):
            for j in range(maze.N):
                self.assertEqual(maze.route(open_, (maze.ENTRY_COL, 0), (i, j))[-1], (i, j))


class Shipped(unittest.TestCase):
    def test_the_shipped_files_are_the_tools_output(self):
        scene, plan = maze.build()
        made = {maze.SCENE_OUT: scene, maze.WALK_OUT: maze.walkthrough(plan), maze.CAUGHT_OUT: maze.caught_in_trap(plan)}
        for path, value in made.items():
            with open(path) as f:
                shipped = json.load(f)
            want = json.loads(json.dumps(format_scene.tidy(json.loads(json.dumps(value)))))
            self.assertEqual(shipped, want, os.path.basename(path) + " differs from the tool's output: rerun it")


if __name__ == "__main__":
    unittest.main()

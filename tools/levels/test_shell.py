"""Tests of the room-shell helpers: openings cut where asked and nowhere else."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shell  # noqa: E402


def pieces(obj, prefix):
    return [c for c in obj["children"] if c["name"].startswith(prefix)]


class Spans(unittest.TestCase):
    def test_solid_stretches_around_openings(self):
        cases = [
            (4.0, [], [(0, 4)]),
            (4.0, [(2, 1)], [(0, 1.5), (2.5, 4)]),
            (4.0, [(0.5, 1)], [(1, 4)]),                 # flush with the start
            (4.0, [(3.5, 1)], [(0, 3)]),                 # flush with the end
            (4.0, [(1, 1), (2, 1)], [(0, 0.5), (2.5, 4)]),  # two touching doors make one gap
            (4.0, [(3, 1), (1, 1)], [(0, 0.5), (1.5, 2.5), (3.5, 4)]),  # given in any order
        ]
        for length, openings, want in cases:
            got = [(round(a, 6), round(b, 6)) for a, b in shell.spans(length, openings)]
            self.assertEqual(got, want, (length, openings))

    def test_overlapping_openings_are_refused(self):
        with self.assertRaises(ValueError):
            shell.spans(4.0, [(1, 1.2), (2, 1.2)])


class Walls(unittest.TestCase):
    def test_a_door_leaves_a_gap_with_a_lintel_above(self):
        w = shell.wall("W", (0, 0), (4, 0), 0, 2.8, [(2, 1)])
        walls = pieces(w, "Wall")
        self.assertEqual(len(walls), 2)
        covered = sum(p["scale"][0] for p in walls)
        self.assertAlmostEqual(covered, 3.0)
        xs = sorted((p["position"][0] - p["scale"][0] / 2, p["position"][0] + p["scale"][0] / 2) for p in walls)
        self.assertAlmostEqual(xs[0][1], 1.5)
        self.assertAlmostEqual(xs[1][0], 2.5)
        lintel, = pieces(w, "Lintel")
        self.assertAlmostEqual(lintel["position"][1] - lintel["scale"][1] / 2, shell.DOOR_HEIGHT)
        self.assertAlmostEqual(lintel["scale"][0], 1.0)
        self.assertEqual(len(pieces(w, "Skirting")), 2)
        self.assertNotIn("BoxCollider", [c["type"] for p in pieces(w, "Skirting") for c in p["components"]])

    def test_walls_run_either_way_along_either_axis(self):
        for start, end in [((0, 0), (0, 3)), ((0, 3), (0, 0)), ((3, 0), (0, 0))]:
            w = shell.wall("W", start, end, 1.0, 2.5, [(1, 0.8)])
            for p in pieces(w, "Wall"):
                self.assertAlmostEqual(p["position"][1], 1.0 + 1.25)
                along = p["scale"][0] if start[1] == end[1] else p["scale"][2]
                self.assertGreater(along, 0)
            self.assertAlmostEqual(sum(p["scale"][0 if start[1] == end[1] else 2] for p in pieces(w, "Wall")), 2.2)


class Rooms(unittest.TestCase):
    def test_four_walls_unless_a_neighbour_owns_one(self):
        r = shell.room("Hall", 0, 0, 4, 3, doors={"east": [(1.5, 1)]})
        names = [c["name"] for c in r["children"]]
        self.assertEqual(names, ["Floor", "Ceiling", "WallSouth", "WallNorth", "WallWest", "WallEast"])
        self.assertEqual(len(pieces(next(c for c in r["children"] if c["name"] == "WallEast"), "Wall")), 2)
        r2 = shell.room("Parlour", 4.1, 0, 8, 3, skip=("west",), ceiling=False)
        self.assertNotIn("WallWest", [c["name"] for c in r2["children"]])
        self.assertNotIn("Ceiling", [c["name"] for c in r2["children"]])

    def test_north_and_south_doors_count_from_the_room_edge(self):
        # The long walls reach over the corners; an offset still counts from x0.
        r = shell.room("Hall", 0, 0, 4, 3, doors={"north": [(2, 1)]})
        north = next(c for c in r["children"] if c["name"] == "WallNorth")
        gap = sorted((p["position"][0] - p["scale"][0] / 2, p["position"][0] + p["scale"][0] / 2)
                     for p in pieces(north, "Wall"))
        self.assertAlmostEqual(gap[0][1], 1.5)
        self.assertAlmostEqual(gap[1][0], 2.5)


if __name__ == "__main__":
    unittest.main()

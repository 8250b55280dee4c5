#!/usr/bin/env python3
"""Writes the board layouts board_NN.json from the maps below (run it from anywhere).

A map is drawn row by row, top first: T a tile, m a small main gear in one cell, a capital
letter (other than T) a big main gear filling a 2x2 block, . nothing. Tiles next to each
other are neighbours; a tile touching a main gear names it. Cells are 1.5 units apart.
"""
import json
import math
import os

CELL = 1.5
GEAR_RING = 0.72      # an ordinary gear's tooth ring (collider) radius
TOOTH = 0.12          # a main gear tooth's collider radius
SMALL = {"radius": 0.9, "teeth": 12, "speed": 10}
BIG = {"radius": 1.7, "teeth": 24, "speed": 8}

BOARDS = [
 ("Workshop", ["TTT",
               "TmT",
               ".T."]),
 ("Foundry", ["TTTT",
              "TTmT",
              ".TT."]),
 ("Mill", [".TT.",
           "TAAT",
           "TAAT",
           ".TT.",
           "TTTT"]),
 ("Forge", ["TTTTTT",
            "TmTTmT",
            "TTTTTT"]),
 ("Smelter", [".TTTT",
              "TmTTT",
              "TTTTT",
              "TTTmT",
              "TTTT."]),
 ("Refinery", ["TTTTTTT",
               "TAATTmT",
               "TAATTTT",
               "TTTTTTT"]),
 ("Works", ["TTTTTTT",
            "TmTTTmT",
            "TTTTTTT",
            "TTTmTTT",
            "TTTTTTT"]),
 ("Plant", ["TTTTTTTT",
            "TmTTTTmT",
            "TTTAATTT",
            "TTTAATTT",
            "TTTTTTTT"]),
 ("Factory", ["TTTTTTTTT",
              "TmTTTTTmT",
              "TTTTTTTTT",
              "TTTTmTTTT",
              "TTTTTTTTT"]),
 ("Assembly", ["TTTTTTTT",
               "TmTTTTmT",
               "TTTTTTTT",
               "TTTTTTTT",
               "TmTTTTmT",
               "TTTTTTTT",
               ".TTTTTT."]),
 ("Mechanism", ["TTTTTTTTT",
                "TAATTTTmT",
                "TAATTTTTT",
                "TTTTTTTTT",
                "TTTTTmTTT",
                "TmTTTTTTT",
                "TTTTTTTTT"]),
 ("Clockwork", ["TTTTTTTTTT",
                "TAATTTTTmT",
                "TAATTTTTTT",
                "TTTTmTTTTT",
                "TTTTTTTTTT",
                "TmTTTTTTmT",
                ".TTTTTTTT."]),
]


# How each board's blockers open, in blocker order (boards without blockers have none).
BLOCKER_KINDS = {
    4: ["coins"],
    5: ["gems"],
    6: ["gearPower"],
    7: ["ad", "coins"],
    8: ["coins", "gems"],
    9: ["gearPower", "coins"],
    10: ["coins", "ad", "gems"],
    11: ["gems", "coins", "gearPower"],
    12: ["coins", "ad", "gems", "coins"],
}
def blocker_terms(number, order, kind):
    # Coins: a share of this board's unlock cost, half of it for the first blocker and half as
    # much again for each later one; the game computes it from the board's cost, so it follows
    # the base cost an installation sets. Gems: a few days of daily rewards; a power a few
    # steps past what the board's first gears reach.
    if kind == "coins":
        return {"boardCostPercent": 50 * (order + 1)}
    if kind == "gems":
        return {"price": str(50 + 25 * (number - 5) + 25 * order)}
    if kind == "gearPower":
        return {"gearPower": number + 6 + order}
    return {}


def tooth_reach(main):
    # A tooth centre sits 0.1 inside the rim; it touches a gear ring within GEAR_RING + TOOTH.
    return main["radius"] - 0.1 + GEAR_RING + TOOTH


def build(index, name, rows):
    height, width = len(rows), len(rows[0])
    assert all(len(r) == width for r in rows), name

    def pos(r, c):
        return [round((c - (width - 1) / 2) * CELL, 3), round(((height - 1) / 2 - r) * CELL + 1.0, 3)]

    mains, tiles = [], {}
    big = {}
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "T":
                tiles[(r, c)] = "tile_%02d" % (len(tiles) + 1)
            elif ch == "m":
                mains.append(dict(SMALL, cells=[(r, c)]))
            elif ch.isupper():
                big.setdefault(ch, []).append((r, c))
    for ch, cells in sorted(big.items(), key=lambda kv: min(kv[1])):
        rs = sorted({r for r, _ in cells}); cs = sorted({c for _, c in cells})
        assert len(cells) == 4 and len(rs) == 2 and len(cs) == 2, (name, ch)
        mains.append(dict(BIG, cells=cells))
    mains.sort(key=lambda m: min(m["cells"]))
    for i, m in enumerate(mains):
        m["name"] = "main_gear_%d" % (i + 1)
        ps = [pos(r, c) for r, c in m["cells"]]
        m["position"] = [round(sum(p[0] for p in ps) / len(ps), 3), round(sum(p[1] for p in ps) / len(ps), 3)]
        m["direction"] = 1 if i % 2 == 0 else -1

    out_tiles = []
    for (r, c), tname in tiles.items():
        p = pos(r, c)
        touching = [m for m in mains if math.dist(p, m["position"]) - (m["radius"] - 0.1) < GEAR_RING + TOOTH]
        assert len(touching) <= 1, (name, tname)
        near = [tiles[(r + dr, c + dc)] for dr, dc in ((-1, 0), (0, -1), (0, 1), (1, 0)) if (r + dr, c + dc) in tiles]
        tile = {"name": tname, "position": p, "order": (r + c) % 2, "neighbours": near}
        if touching:
            tile["mainGear"] = touching[0]["name"]
        out_tiles.append(tile)

    bottom = min(t["position"][1] for t in out_tiles) - 2.0
    stall_count = 3 + index // 4
    xs = [round((i - (stall_count - 1) / 2) * CELL - 0.9, 3) for i in range(stall_count)]
    stalls = [{"name": "stall_%d" % (i + 1), "position": [x, round(bottom, 3)]} for i, x in enumerate(xs)]
    trash = {"name": "trash_can", "position": [round(xs[-1] + 1.8, 3), round(bottom, 3)]}

    # Every main gear after the first sits behind a blocker with the tiles it turns.
    blockers = []
    kinds = BLOCKER_KINDS.get(index + 1, [])
    assert len(kinds) == len(mains[1:]), (name, len(mains))
    for order, m in enumerate(mains[1:]):
        covered = [t["name"] for t in out_tiles if t.get("mainGear") == m["name"]]
        blocker = {"name": "blocker_%d" % (len(blockers) + 1), "position": m["position"],
                   "tiles": covered, "mainGears": [m["name"]], "kind": kinds[order]}
        blocker.update(blocker_terms(index + 1, order, kinds[order]))
        blockers.append(blocker)

    return {
        "name": name,
        "mainGears": [{"name": m["name"], "position": m["position"], "radius": m["radius"],
                       "toothCount": m["teeth"], "direction": m["direction"], "speed": m["speed"]} for m in mains],
        "tiles": out_tiles,
        "stalls": stalls,
        "trashCan": trash,
        "blockers": blockers,
    }


def write(board, path):
    lines = ["{", '  "name": %s,' % json.dumps(board["name"])]
    for key in ("mainGears", "tiles", "stalls"):
        lines.append('  "%s": [' % key)
        lines.append(",\n".join("    " + json.dumps(x) for x in board[key]))
        lines.append("  ],")
    lines.append('  "trashCan": %s,' % json.dumps(board["trashCan"]))
    lines.append('  "blockers": [')
    lines.append(",\n".join("    " + json.dumps(x) for x in board["blockers"]))
    lines.append("  ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(l for l in lines if l != "") + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for i, (name, rows) in enumerate(BOARDS):
        write(build(i, name, rows), os.path.join(here, "board_%02d.json" % (i + 1)))

#!/usr/bin/env python3
"""Lays out the shipped levels (assets/Levels/N.txt) from a seeded plan, and fits their move limits.

  tools/lab/levelgen.py layout [--first 1] [--last 100] [--out assets/Levels] [--limit 99] [--keep]
  tools/lab/levelgen.py fit RUNS.csv [--levels assets/Levels]

`layout` writes the grids, colours, lamps and a placeholder move limit (generous, for measuring)
and star line; with --keep a level file that exists keeps its LIMIT and STARS lines. The plan, per level n in chapters of ten:
  - colours: 3 (levels 1-2), 4 (3-6), 5 (7-10), then 5 or 6; orange, the sixth, first on 11;
  - every new kind first where its tutorial card is shown: fire 3, shells 4, water 5, stones 6,
    grow 7, triple 8, the sixth colour 11, mystery shells 15, cubs of every colour (orange cubs
    too) 17, a stone roof that only wall bounces get over 26, and from 41 hard peaks (boosts);
  - rows, cubs, stones and shells grow along the map and within a chapter, and fall back at the
    start of the next one (the dip after each peak).
`fit` reads the lab's per-run CSV (cubrescue-lab --runs-csv) of runs made with the generous
limit and sets each level's LIMIT so that the lab's difficulty figure comes near the level's
target (rising along the map, with a dip after each chapter's peak), keeping the bot's win rate
at 80% or more. Star thresholds are then set by `cubrescue-lab --write-thresholds`.
"""
import argparse
import csv
import math
import os
import random
import re
import sys

COLS, ROWS = 11, 70
STONE, MYSTERY_SHELL, ROTATION = 8, 25, 26
FIRE, GROW, WATER, TRIPLE = 15, 16, 17, 18


def cub_code(colour):  # colour 1..6
    return 8 + colour


def shell_code(colour):
    return 18 + colour


def chapter(n):
    return (n - 1) // 10, (n - 1) % 10


def target_difficulty(n):
    """The lab's difficulty figure the move limit aims at: rising along the map, each chapter
    climbing to a peak on its tenth level and falling back on the next chapter's first."""
    ch, pos = chapter(n)
    base = 9 + 0.38 * n
    return base + 6.0 * pos / 9.0 - 3.0


def plan(n):
    ch, pos = chapter(n)
    p = {}
    p['colours'] = 3 if n <= 2 else 4 if n <= 6 else 5 if n <= 10 else (6 if n == 11 or pos >= 4 or ch >= 4 else 5)
    p['rows'] = min(13, int(4 + 0.5 * ch + 0.35 * pos + (1 if n > 2 else 0)))
    p['cubs'] = max(1, min(9, int(1.5 + 0.55 * ch + 0.35 * pos)))
    if n == 1:
        p['cubs'] = 2
    # Clumping: the chance a bubble takes a neighbour's colour (big patches are easy).
    p['clump'] = max(0.45, 0.64 - 0.002 * n - 0.01 * pos)
    p['stones'] = 0 if n < 6 else min(0.09, 0.02 + 0.0007 * n + 0.004 * pos)
    p['shells'] = 0 if n < 4 else min(0.10, 0.02 + 0.0008 * n + 0.004 * pos)
    p['mystery'] = 0 if n < 15 else min(0.05, 0.01 + 0.0004 * n)
    powers = [FIRE] + ([WATER] if n >= 5 else []) + ([GROW] if n >= 7 else []) + ([TRIPLE] if n >= 8 else [])
    p['powers'] = powers if n >= 3 else []
    p['power_count'] = 0 if n < 3 else 1 + (pos % 3 == 0) + (ch >= 5 and pos % 2 == 0)
    # The kind a level introduces comes in numbers.
    p['intro'] = {3: 'fire', 4: 'shells', 5: 'water', 6: 'stones', 7: 'grow', 8: 'triple', 15: 'mystery',
                  17: 'cubs', 26: 'bounce', 41: 'peak'}.get(n)
    p['all_cub_colours'] = n >= 17
    p['bounce'] = n == 26 or (n > 26 and n % 7 == 5)
    # Lamps: only for power-ups the player has met.
    p['lamps'] = [int(n >= 3), int(n >= 7), int(n >= 5), int(n >= 8)]
    return p


def neighbours_above(r, c):
    """Cells already laid (above, and to the left) that touch (r, c) on the offset grid: even rows
    have 11 cells, odd rows 10 shifted half a cell right."""
    out = [(r, c - 1)]
    if r > 0:
        if r % 2 == 0:
            out += [(r - 1, c - 1), (r - 1, c)]
        else:
            out += [(r - 1, c), (r - 1, c + 1)]
    return [(rr, cc) for rr, cc in out if cc >= 0 and cc < width(rr)]


def around(r, c):
    """The six neighbours of (r, c) on the offset grid."""
    if r % 2 == 0:
        out = [(r, c - 1), (r, c + 1), (r - 1, c - 1), (r - 1, c), (r + 1, c - 1), (r + 1, c)]
    else:
        out = [(r, c - 1), (r, c + 1), (r - 1, c), (r - 1, c + 1), (r + 1, c), (r + 1, c + 1)]
    return [(rr, cc) for rr, cc in out if 0 <= rr < ROWS and 0 <= cc < width(rr)]


def width(r):
    return COLS if r % 2 == 0 else COLS - 1


def layout(n, limit):
    rng = random.Random(1000 + n)
    p = plan(n)
    colours = list(range(1, p['colours'] + 1))
    rows = p['rows']
    grid = [[0] * COLS for _ in range(ROWS)]
    for r in range(rows):
        for c in range(width(r)):
            near = [grid[rr][cc] for rr, cc in neighbours_above(r, c) if 1 <= grid[rr][cc] <= 6]
            grid[r][c] = rng.choice(near) if near and rng.random() < p['clump'] else rng.choice(colours)
    # A ragged bottom edge: the last row keeps about two thirds of its cells.
    last = rows - 1
    for c in range(width(last)):
        if rng.random() < 0.35:
            grid[last][c] = 0

    def cells(r0, r1):
        return [(r, c) for r in range(r0, r1) for c in range(width(r)) if 1 <= grid[r][c] <= 6]

    taken = set()

    cubs_at = []

    def near_cub(r, c, d):
        return any(abs(r - rr) <= d and abs(c - cc) <= d for rr, cc in cubs_at)

    def in_lane(r, c):
        # Bounce levels keep their lanes and the space over the roof free of stones and shells.
        return bounce_roof is not None and (c <= 2 or c >= width(r) - 3 or r < bounce_roof)

    def place(code, r0, r1, count, spread=True, keep_from_cubs=0):
        pool = [rc for rc in cells(r0, r1) if rc not in taken and not in_lane(*rc) and not near_cub(*rc, keep_from_cubs)]
        rng.shuffle(pool)
        placed = 0
        for r, c in pool:
            if placed >= count:
                break
            if spread and any(abs(r - rr) <= 1 and abs(c - cc) <= 1 for rr, cc in taken if grid[rr][cc] == code):
                continue
            grid[r][c] = code(grid[r][c]) if callable(code) else code
            taken.add((r, c))
            placed += 1
        return placed

    # Cubs, low in the field (the deeper the later); before level 17 in at most two colours.
    cub_colours = colours if p['all_cub_colours'] else rng.sample([c for c in colours if c != 6], min(2, len(colours)))
    if p['intro'] == 'cubs':
        cub_colours = colours  # every colour, orange among them
    low = max(1, rows // 2 - 1)
    bounce_roof = None
    if p['bounce']:
        # A stone roof across the middle under the cubs: only shots that bounce off a wall get
        # over it through the open lanes at both sides.
        roof = max(3, rows // 2)
        bounce_roof = roof
        lane = 2 if n == 26 else 3  # the open lanes beside the roof, cells wide
        for c in range(lane, width(roof) - lane):
            grid[roof][c] = STONE
            taken.add((roof, c))
        pool = [(r, c) for r in range(1, roof) for c in range(3, width(r) - 3)]
        rng.shuffle(pool)
        for i, (r, c) in enumerate(pool[:p['cubs']]):
            colour = grid[r][c] if 1 <= grid[r][c] <= 6 else rng.choice(colours)
            if not p['all_cub_colours'] and colour not in cub_colours:
                colour = rng.choice(cub_colours)
            grid[r][c] = cub_code(colour)
            taken.add((r, c))
    else:
        # Never on the bottom rows (a first shot would free it), and with at most one neighbour
        # of its own colour, so that a cub is won by digging or dropping, not by luck.
        top, bottom = max(1, int(rows * 0.35)), max(2, rows - 2 - (n >= 20))
        for i in range(p['cubs']):
            colour = cub_colours[i % len(cub_colours)]
            pool = [rc for rc in cells(top, bottom) if rc not in taken]
            rng.shuffle(pool)
            for r, c in pool:
                if any(abs(r - rr) <= 1 and abs(c - cc) <= 1 for rr, cc in taken):
                    continue
                grid[r][c] = cub_code(colour)
                taken.add((r, c))
                same = [(rr, cc) for rr, cc in around(r, c) if grid[rr][cc] == colour]
                for rr, cc in same[1:]:
                    grid[rr][cc] = rng.choice([k for k in colours if k != colour])
                break

    cubs_at = [(r, c) for r in range(rows) for c in range(width(r)) if 9 <= grid[r][c] <= 14]

    def count(share):
        return int(round(share * sum(width(r) for r in range(rows))))

    shells = count(p['shells']) + (6 if p['intro'] == 'shells' else 0)
    place(lambda colour: shell_code(colour), 1, rows, shells)
    place(MYSTERY_SHELL, 1, rows, count(p['mystery']) + (5 if p['intro'] == 'mystery' else 0))
    stones = count(p['stones']) + (5 if p['intro'] == 'stones' else 0)
    place(STONE, 1, rows, stones)
    if n % 20 == 10:
        # Now and then a rotation centre: unbreakable like a stone (the kind of round levels).
        place(ROTATION, 1, rows, 1)
    powers = []
    for i in range(p['power_count']):
        powers.append(p['powers'][rng.randrange(len(p['powers']))])
    intro_power = {'fire': FIRE, 'water': WATER, 'grow': GROW, 'triple': TRIPLE}.get(p['intro'])
    if intro_power:
        powers = [intro_power] * 3
    for code in powers:
        place(code, max(1, rows // 3), rows, 1, keep_from_cubs=2)

    # Every planned colour shows (the roof or the cubs may have covered one), and now and then
    # a few plain bubbles of a colour drawn when the field is built.
    plain = [(r, c) for r in range(rows) for c in range(width(r)) if 1 <= grid[r][c] <= 6 and (r, c) not in taken]
    for colour in colours:
        if not any(grid[r][c] in (colour, cub_code(colour)) for r in range(rows) for c in range(width(r))):
            r, c = plain.pop(rng.randrange(len(plain)))
            grid[r][c] = colour
    if n > 10 and n % 3 == 0:
        for _ in range(3):
            r, c = plain.pop(rng.randrange(len(plain)))
            grid[r][c] = 7
    present = {grid[r][c] if grid[r][c] <= 6 else grid[r][c] - 8 for r in range(rows) for c in range(width(r))
               if 1 <= grid[r][c] <= 6 or 9 <= grid[r][c] <= 14}
    p['colours'] = len(present)

    lines = ['MODE 2', f'SIZE {COLS}/{ROWS}', f'LIMIT 0/{limit}', f'COLOR LIMIT {p["colours"]}', 'STARS 100/200/300',
             'POWERUPS ' + '/'.join(str(x) for x in p['lamps'])]
    for r in range(ROWS):
        lines.append(' '.join(f'{v:2d}' for v in grid[r]))
    return '\n'.join(lines) + '\n'


def difficulty(shots_needed, runs, limit):
    """The lab's figure (tools/lab/level_stats.h) for runs that needed these shots under a limit."""
    won = [s for s in shots_needed if s is not None and s <= limit]
    win = len(won) / runs
    if not won:
        return 100.0, win
    spent = sorted(s / limit for s in won)
    median = spent[max(1, math.ceil(0.5 * len(spent))) - 1]
    return 100 * (0.5 * (1 - win) + 0.5 * median), win


def fit(runs_csv, levels_dir):
    needed = {}
    with open(runs_csv) as f:
        for row in csv.DictReader(f):
            if float(row['bot_skill']) != 1:
                continue
            shots = int(row['shots'])
            # A level is named by its number or its file ("assets/Levels/26.txt").
            level = os.path.splitext(os.path.basename(row['level']))[0]
            needed.setdefault(int(level), []).append(shots if row['won'] == '1' else None)
    for n, shots in sorted(needed.items()):
        level = str(n)
        target = target_difficulty(n)
        best = None
        wins = [s for s in shots if s is not None]
        if not wins:
            print(f'level {level}: never won with the generous limit; left as it is', file=sys.stderr)
            continue
        # Not more than 3.5 times the median shots a win takes (a level of many moves left over
        # feels empty, whatever the figure says), and never below 10.
        cap = max(15, math.ceil(3.5 * sorted(wins)[len(wins) // 2]))
        for limit in range(max(10, min(wins)), min(cap, 99) + 1):
            d, win = difficulty(shots, len(shots), limit)
            if win < 0.8:
                continue
            score = abs(d - target)
            if best is None or score < best[0] - 1e-9:
                best = (score, limit, d, win)
        if best is None:
            print(f'level {level}: no limit gives an 80% win rate', file=sys.stderr)
            continue
        _, limit, d, win = best
        path = os.path.join(levels_dir, f'{n}.txt')
        text = open(path).read()
        text = re.sub(r'^LIMIT 0/\d+$', f'LIMIT 0/{limit}', text, count=1, flags=re.M)
        open(path, 'w').write(text)
        print(f'level {n}: LIMIT {limit}, expected difficulty {d:.1f} (target {target:.1f}), win {100 * win:.0f}%')


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest='cmd', required=True)
    a = sub.add_parser('layout')
    a.add_argument('--first', type=int, default=1)
    a.add_argument('--last', type=int, default=100)
    a.add_argument('--out', default='assets/Levels')
    a.add_argument('--limit', type=int, default=99)
    a.add_argument('--keep', action='store_true', help='keep the LIMIT and STARS lines of existing files')
    b = sub.add_parser('fit')
    b.add_argument('runs_csv')
    b.add_argument('--levels', default='assets/Levels')
    args = ap.parse_args()
    if args.cmd == 'layout':
        os.makedirs(args.out, exist_ok=True)
        for n in range(args.first, args.last + 1):
            path = os.path.join(args.out, f'{n}.txt')
            text = layout(n, args.limit)
            if args.keep and os.path.exists(path):
                old = open(path).read()
                for key in ('LIMIT', 'STARS'):
                    line = re.search(rf'^{key} .*$', old, re.M)
                    if line:
                        text = re.sub(rf'^{key} .*$', lambda m: line.group(0), text, count=1, flags=re.M)
            with open(path, 'w') as f:
                f.write(text)
    else:
        fit(args.runs_csv, args.levels)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Writes data/stages/CampaignFlyGroupRows.h, the fly groups of the 100 campaign stages.

The table is authored, not transcribed: a handful of stages are fixed row by row, the stages
81 to 100 are a five-stage cycle derived from stages 81 to 85, and the remaining stages are
filled by a deterministic allocator that meets the design figures exactly (every stage's
countable total, the per-type group and fly totals, the appearance kinds, the targets, the
zero-window rows and the rows that come out of a can or a pipe while it is in place).
Before it writes anything the script checks every figure again and refuses on a miss.

Usage: tools/gen_campaign_fly_groups.py [output path]
Standard-library Python 3 only; the output is deterministic.
"""

import random
import sys
from collections import Counter, defaultdict
from pathlib import Path

# ---------------------------------------------------------------------------------------------
# Design figures
# ---------------------------------------------------------------------------------------------

# Countable flies (all types but 7 and 8) of stages 1 to 100; they become the kill targets.
FLY_TOTAL = [None,
    11, 13, 19, 34, 29, 33, 39, 53, 50, 74, 41, 63, 138, 75, 43, 59, 66, 76, 106, 124,
    54, 87, 61, 80, 110, 43, 66, 93, 105, 142, 21, 40, 27, 60, 49, 80, 96, 110, 142, 163,
    103, 124, 146, 153, 176, 94, 121, 145, 152, 188, 100, 125, 133, 173, 183, 54, 87, 130, 210, 224,
    37, 47, 65, 73, 85, 59, 70, 80, 142, 162, 53, 50, 62, 79, 100, 37, 20, 28, 40, 52,
    184, 225, 163, 101, 53, 184, 225, 163, 101, 53, 184, 225, 163, 101, 53, 184, 231, 183, 101, 88]

# Per fly type: (groups, flies, first stage, last stage).
TYPE_FIGURES = {
    1: (573, 4084, 1, 100), 2: (252, 1240, 16, 99), 3: (307, 1228, 6, 97), 4: (199, 1020, 11, 97),
    5: (112, 290, 26, 97), 6: (266, 663, 21, 97), 8: (168, 927, 42, 100), 9: (42, 42, 46, 100),
    10: (34, 351, 71, 99), 12: (351, 374, 76, 100), 13: (122, 610, 66, 98),
}

# Per fly type: hit point range, bite set, speed set, scale set, gold range, appearance kinds.
TYPE_VALUES = {
    1: ((5, 86387), {5, 6, 8, 10}, {64, 100}, {0.67, 0.8, 1.0, 1.3}, (2, 20), {1, 2, 3, 4, 5, 6}),
    2: ((198, 95029), {5, 6, 8, 12, 30, 50}, {60, 70}, {0.67, 0.8, 1.0, 1.7}, (5, 120), {1, 2, 3, 4, 5, 6}),
    3: ((90, 129584), {5, 8, 10, 15}, {52, 64}, {0.8, 1.0, 1.67, 1.7}, (3, 100), {3, 4, 5, 6}),
    4: ((80, 107985), {12, 20}, {44, 50}, {0.8, 1.0, 1.7}, (8, 110), {3, 4, 5, 6}),
    5: ((594, 938260), {8, 12}, {36, 72}, {0.8, 1.0, 1.67, 1.7}, (8, 120), {3, 4, 5, 6}),
    6: ((200, 95029), {6, 8, 12}, {64}, {0.67, 0.8, 1.0, 1.1, 1.6, 1.7}, (5, 120), {1, 2, 3, 4, 5, 6}),
    8: ((200, 200), {3}, {52}, {1.0}, (1, 1), {1, 2, 3, 5, 6}),
    9: ((60000, 1500000), {0, 12}, {64}, {1.0}, (150, 500), {3, 4}),
    10: ((12000, 51725), {8, 30, 50}, {65}, {1.0}, (14, 14), {5}),
    12: ((1500, 98638), {8, 10, 100}, {64}, {0.8, 1.0}, (14, 14), {5, 6}),
    13: ((78734, 300000), {10}, {72, 100}, {1.2, 1.5}, (14, 14), {4, 6}),
}

TOTAL_ROWS = 2426
ZERO_WINDOW_ROWS = 511
COUPLED_ROWS = 910
KIND_TOTALS = {6: 1065, 4: 827, 3: 343, 5: 124, 2: 34, 1: 33}
KIND6_POINTS = 66
TARGET_COUNTS = {(220, 256): 746, (480, 320): 643, (850, 300): 282, (860, 320): 144,
                 (100, 320): 137, (0, 320): 98}
# The other fourteen targets (20 in all); together they take the remaining rows.
OTHER_TARGETS = [(200, 256), (260, 300), (190, 220), (480, 200), (580, 300), (420, 300),
                 (60, 300), (210, 310), (400, 320), (560, 320), (480, 60), (480, 500),
                 (300, 320), (660, 320)]
ASCENDING = set(range(1, 9)) | {11, 16, 22, 26, 32, 33, 34, 35, 37, 41, 66, 67} | set(range(71, 81))
FLOUR_STAGES = (set(range(42, 51)) | set(range(61, 66)) | {75, 78, 79, 80, 81, 84, 85, 86, 89, 90, 91,
                94, 95, 96, 99, 100})
BOSSES = {46: 3, 47: 4, 48: 5, 49: 5, 50: 5}
BOSSES.update({s: 1 for s in range(81, 101)})

# Stated per-stage summary: groups, countable, flour, last release, ascending, types, bosses.
SUMMARY = {
    1: (5, 11, 0, 26, True, {1}, 0),
    2: (5, 13, 0, 21, True, {1}, 0),
    8: (18, 53, 0, 69, True, {1, 3}, 0),
    10: (34, 74, 0, 127, False, {1, 3}, 0),
    13: (25, 138, 0, 113, False, {1, 3, 4}, 0),
    22: (22, 87, 0, 121, True, {6}, 0),
    46: (17, 94, 8, 153, False, {1, 2, 3, 4, 8, 9}, 3),
    50: (34, 188, 14, 273, False, {1, 2, 3, 4, 5, 6, 8, 9}, 5),
    51: (6, 100, 0, 143, False, {1, 2, 3, 4}, 0),
    61: (6, 37, 80, 143, False, {1, 3, 4, 8}, 0),
    66: (5, 59, 0, 143, True, {3, 4, 13}, 0),
    68: (15, 80, 0, 171, False, {13}, 0),
    71: (4, 53, 0, 143, True, {2, 10}, 0),
    76: (4, 37, 0, 123, True, {6, 12}, 0),
    80: (72, 52, 20, 221, True, {8, 12}, 0),
    81: (15, 184, 30, 223, False, {1, 2, 3, 4, 5, 6, 8, 9}, 1),
    97: (46, 231, 0, 179, False, {1, 2, 3, 4, 5, 6, 9}, 1),
    100: (75, 88, 20, 233, False, {1, 8, 9, 12}, 1),
}

# ---------------------------------------------------------------------------------------------
# Timed events of the stages: (type, x, y, first second in place, last second in place).
# A pipe is in place from the second it starts sliding in (time + delay) to the second it starts
# back (time + delay + duration); a can from its lid flying off (time + delay + duration) to its
# removal 120 s later. Both ends count as in place.
# ---------------------------------------------------------------------------------------------

def pipe(x, y, t, d, u):
    return ('pipe', x, y, t + d, t + d + u)


def can(x, y, d):
    return ('can', x, y, 1 + d + 3, 1 + d + 3 + 120)


CAN_ROW = [can(150, 125, 5), can(750, 125, 35), can(270, 125, 65), can(630, 125, 95),
           can(390, 125, 125), can(510, 125, 155)]
PIPES_69 = [pipe(50, 300, 1, 4, 180), pipe(910, 300, 1, 4, 180), pipe(480, 580, 1, 4, 180)]
PIPES_70 = PIPES_69 + [pipe(480, 200, 1, 4, 180)]
PIPE_SQUARE = [pipe(300, 480, 1, 3, 300), pipe(300, 160, 1, 3, 300), pipe(660, 160, 1, 3, 300),
               pipe(660, 480, 1, 3, 300)]

EVENTS = {
    5: [pipe(100, 500, 15, 5, 20)],
    9: [pipe(480, 510, 24, 5, 35)],
    10: [pipe(470, 520, 15, 5, 30), pipe(620, 140, 22, 5, 50)],
    12: [pipe(470, 520, 12, 5, 55)],
    13: [pipe(100, 530, 20, 5, 80)],
    14: [can(750, 110, 25), pipe(100, 530, 35, 5, 50)],
    15: [can(750, 110, 25), can(650, 110, 65), pipe(100, 530, 35, 5, 65)],
    17: [pipe(730, 420, 13, 5, 70), pipe(480, 150, 43, 5, 40)],
    18: [pipe(680, 320, 13, 5, 70), pipe(680, 150, 43, 5, 40), pipe(100, 500, 55, 5, 50)],
    19: [can(750, 110, 75), pipe(680, 440, 13, 5, 70), pipe(460, 100, 43, 5, 40),
         pipe(480, 500, 55, 5, 50)],
    20: [pipe(420, 520, 13, 5, 120), pipe(520, 520, 16, 5, 115), pipe(620, 520, 19, 5, 110)],
    23: [pipe(500, 520, 40, 5, 60)],
    24: [pipe(600, 150, 20, 5, 80), pipe(480, 560, 40, 5, 50)],
    25: [can(750, 110, 110), pipe(600, 150, 20, 5, 120), pipe(650, 400, 40, 5, 120)],
    27: [pipe(100, 550, 13, 5, 90), pipe(480, 560, 40, 5, 70)],
    28: [pipe(700, 200, 20, 5, 100), pipe(650, 540, 35, 5, 75)],
    29: [can(750, 110, 99), pipe(600, 140, 5, 5, 90)],
    30: [can(750, 110, 75), pipe(650, 550, 10, 5, 120), pipe(670, 150, 60, 5, 90)],
    31: [pipe(50, 520, 1, 4, 90), pipe(910, 520, 1, 4, 90), pipe(480, 580, 1, 4, 90)],
    37: [pipe(480, 360, 23, 5, 110)],
    38: [pipe(380, 410, 13, 5, 50), pipe(580, 230, 63, 5, 50)],
    39: [pipe(360, 400, 8, 5, 160), pipe(600, 400, 18, 5, 170)],
    40: [can(310, 110, 60), can(650, 110, 110), pipe(480, 420, 8, 5, 180)],
    67: [can(600, 125, 75)],
    68: list(CAN_ROW),
    69: CAN_ROW + PIPES_69,
    70: CAN_ROW + PIPES_70,
    98: CAN_ROW + PIPES_70 + PIPE_SQUARE,
}
for _a, _b in ((41, 46), (42, 47), (43, 48), (44, 49), (45, 50)):
    EVENTS[_a] = EVENTS[_b] = {
        41: [pipe(580, 550, 23, 5, 60)],
        42: [pipe(580, 550, 23, 5, 110), pipe(580, 90, 23, 5, 120)],
        43: [pipe(580, 550, 23, 5, 150), pipe(450, 150, 23, 5, 160)],
        44: [can(210, 125, 75), pipe(480, 550, 23, 5, 160)],
        45: [can(210, 125, 75), can(260, 125, 160), pipe(480, 550, 23, 5, 160)],
    }[_a]
for _s in (83, 88, 93):
    EVENTS[_s] = CAN_ROW + PIPES_70
for _s in (77, 78, 79, 80, 85, 90, 95, 100):
    EVENTS[_s] = list(PIPE_SQUARE)

# Kind-6 points that are no event's spot, used by rows that enter at a point away from any can
# or pipe. Some lie on or beyond the field's border on purpose.
LOOSE_POINTS = [(960, 320), (480, 0), (480, 640), (0, 320), (480, 960), (0, 160), (960, 160),
                (960, 480), (0, 480)]

# ---------------------------------------------------------------------------------------------
# Rows
# ---------------------------------------------------------------------------------------------

class Row:
    __slots__ = ('stage', 'start', 'window', 'count', 'type', 'hp', 'bite', 'speed', 'scale',
                 'gold', 'target', 'kind', 'rect', 'free', 'coupled', 'fixed_window', 'lock_kind')

    def __init__(self, stage, start, window, count, type_, hp, bite, speed, scale, gold,
                 target=(220, 256), kind=4, rect=(0, 0, 0, 0), free=False):
        self.stage, self.start, self.window, self.count, self.type = stage, start, window, count, type_
        self.hp, self.bite, self.speed, self.scale, self.gold = hp, bite, speed, scale, gold
        self.target, self.kind, self.rect = target, kind, rect
        self.free = free          # the allocator may still change kind, target and window
        self.coupled = False      # enters at one of its stage's event spots while it is in place
        self.fixed_window = False
        self.lock_kind = False

    def copy(self, stage):
        r = Row(self.stage, self.start, self.window, self.count, self.type, self.hp, self.bite,
                self.speed, self.scale, self.gold, self.target, self.kind, self.rect, self.free)
        r.stage = stage
        r.coupled, r.fixed_window, r.lock_kind = self.coupled, self.fixed_window, self.lock_kind
        return r


def R(stage, start, window, count, type_, hp, bite, speed, scale, gold, target, kind, rect=None):
    row = Row(stage, start, window, count, type_, hp, bite, speed, scale, gold, target, kind)
    if rect is not None:
        row.rect = rect
    return row


def given_rows():
    """Stages the game design fixes row by row."""
    t = {}
    e = (960, 280, 0, 100)
    p = (960, 320, 0, 0)
    t[1] = [R(1, 3, 2, 1, 1, 20, 10, 64, 0.8, 2, (200, 256), 6, e),
            R(1, 9, 2, 1, 1, 20, 10, 64, 0.8, 2, (220, 256), 6, e),
            R(1, 15, 2, 4, 1, 20, 10, 64, 0.8, 2, (220, 256), 6, p),
            R(1, 25, 1, 1, 1, 40, 10, 64, 1.0, 5, (220, 256), 6, p),
            R(1, 25, 1, 4, 1, 20, 10, 64, 0.8, 2, (220, 256), 6, p)]
    a, b = (1, 60, 10, 64, 0.8, 3), (3, 90, 8, 52, 0.8, 4)
    s8 = [(1, 5, 3, a, 4), (3, 0, 3, a, 4), (6, 9, 3, b, 4), (10, 0, 3, a, 4), (16, 5, 3, a, 4),
          (19, 0, 3, a, 4), (22, 9, 3, b, 4), (26, 0, 3, a, 4), (32, 0, 3, a, 4), (35, 0, 2, a, 1),
          (37, 1, 3, b, 4), (38, 9, 3, b, 4), (43, 9, 2, b, 4), (43, 0, 4, a, 4), (48, 10, 2, a, 2),
          (50, 0, 3, a, 4), (54, 9, 3, b, 4), (64, 5, 4, a, 4)]
    t[8] = [R(8, st, w, c, *v, (220, 256), k) for st, w, c, v, k in s8]
    tg = (850, 300)
    s46 = [(3, 3, 2, 1, 14580, 10, 64, 1.0, 12, 3), (3, 3, 1, 3, 21870, 8, 52, 1.0, 13, 3),
           (3, 150, 18, 1, 14580, 10, 64, 1.0, 12, 3), (3, 150, 18, 1, 4860, 10, 64, 0.8, 12, 3),
           (3, 150, 12, 3, 21870, 8, 52, 1.0, 13, 3), (3, 150, 12, 3, 7290, 8, 52, 0.8, 13, 3),
           (3, 150, 8, 4, 18225, 12, 44, 1.0, 14, 3), (3, 150, 8, 2, 16038, 8, 70, 1.0, 15, 3),
           (3, 150, 8, 8, 200, 3, 52, 1.0, 1, 5), (10, 1, 1, 9, 60000, 12, 64, 1.0, 150, 3),
           (40, 1, 1, 9, 60000, 12, 64, 1.0, 150, 3), (80, 1, 1, 9, 60000, 12, 64, 1.0, 150, 3)]
    t[46] = [R(46, *v[:9], tg, v[9]) for v in s46]
    for st, c in ((30, 2), (40, 2), (50, 2), (60, 3), (70, 3)):
        t[46].append(R(46, st, 3, c, 1, 300, 6, 64, 0.67, 5, tg, 6, (580, 550, 0, 0)))
        t[46][-1].coupled = True
    ct = (480, 320)
    t[76] = [R(76, 3, 5, 1, 6, 57739, 8, 64, 1.0, 14, ct, 5),
             R(76, 3, 5, 1, 12, 57739, 8, 64, 1.0, 14, ct, 5),
             R(76, 3, 120, 20, 6, 57739, 8, 64, 1.0, 14, ct, 5),
             R(76, 3, 120, 15, 12, 57739, 8, 64, 1.0, 14, ct, 5)]
    for rows in t.values():
        for r in rows:
            r.fixed_window = True
            r.lock_kind = True
    return t


# ---------------------------------------------------------------------------------------------
# Fly values by stage
# ---------------------------------------------------------------------------------------------

HP_ANCHORS = [(1, 20), (8, 60), (46, 14580), (81, 67797)]


def base_hp(stage):
    """Type-1 hit points of a stage: geometric between the anchor stages."""
    for (s0, h0), (s1, h1) in zip(HP_ANCHORS, HP_ANCHORS[1:]):
        if s0 <= stage <= s1:
            return h0 * (h1 / h0) ** ((stage - s0) / (s1 - s0))
    return HP_ANCHORS[-1][1]


HP_FACTOR = {1: 1.0, 2: 1.1, 3: 1.5, 4: 1.25, 5: 1.1, 6: 1.1}
DEFAULT_PROFILE = {  # bite, speed, scale
    1: (10, 64, 1.0), 2: (8, 70, 1.0), 3: (8, 52, 1.0), 4: (12, 44, 1.0), 5: (12, 72, 1.0),
    6: (8, 64, 1.0), 8: (3, 52, 1.0), 9: (12, 64, 1.0), 10: (8, 65, 1.0), 12: (8, 64, 1.0), 13: (10, 72, 1.2),
}
GOLD_STEP = {1: 0, 2: 3, 3: 1, 4: 2, 5: 3, 6: 3}


def clamp(v, lo, hi):
    return max(lo, min(hi, v))


def stage_gold(type_, stage):
    lo, hi = TYPE_VALUES[type_][4]
    if lo == hi:
        return lo
    if type_ == 9:
        return 150
    return clamp(2 + stage // 4 + GOLD_STEP[type_], lo, hi - 1)


def stage_hp(type_, stage, weak=False):
    lo, hi = TYPE_VALUES[type_][0]
    if type_ == 8:
        return 200
    if type_ == 9:
        return 60000
    if type_ == 10:
        return clamp(int(12000 + (stage - 71) * 2500), lo, hi - 1)
    if type_ == 12:
        return clamp(int(50000 + (stage - 76) * 1500), lo, hi - 1)
    if type_ == 13:
        return clamp(int(78734 + (stage - 66) * 6000), lo, hi - 1)
    hp = base_hp(stage) * HP_FACTOR[type_]
    if weak:
        hp = max(hp / 3, 20)
    return clamp(int(hp), lo + 1, hi - 1)


def make_fly(stage, start, window, count, type_, weak=False, free=True):
    bite, speed, scale = DEFAULT_PROFILE[type_]
    if weak:
        scale = 0.8
    return Row(stage, start, window, count, type_, stage_hp(type_, stage, weak), bite, speed,
               scale, stage_gold(type_, stage), free=free)


# ---------------------------------------------------------------------------------------------
# The cycle of stages 81 to 100
# ---------------------------------------------------------------------------------------------

# Hit points by cycle (81, 86, 91, 96) for the types of the cycle's first stage.
CYCLE_HP = [
    {1: 67797, 3: 101699, 4: 84748, 2: 74580, 6: 74580, 5: 74580, 9: 500000},
    {1: 74358, 3: 111540, 4: 92949, 2: 81797, 6: 81797, 5: 81797, 9: 800000},
    {1: 79826, 3: 119742, 4: 99784, 2: 87812, 6: 87812, 5: 87812, 9: 1000000},
    {1: 85293, 3: 127943, 4: 106618, 2: 93826, 6: 93826, 5: 938260, 9: 1500000},
]
# The second stage of each cycle (82, 87, 92, 97) is about 1.3 % harder than the first; its
# type-5 flies follow the type-2 value, so the big type-5 value stays the last cycle's own.
CYCLE_SECOND_HP = [
    {1: 68666, 3: 103003, 4: 85835, 2: 75536, 6: 75536, 5: 75536},
    {1: 75311, 3: 112971, 4: 94141, 2: 82846, 6: 82846, 5: 82846},
    {1: 80849, 3: 121277, 4: 101063, 2: 88938, 6: 88938, 5: 88938},
    {1: 86387, 3: 129584, 4: 107985, 2: 95029, 6: 95029, 5: 95029},
]
# Types that only the later stages of a cycle hold, by cycle.
CYCLE_OWN_HP = [
    {10: 40000, 12: 70000, 13: 200000},
    {10: 45000, 12: 80000, 13: 230000},
    {10: 48000, 12: 90000, 13: 260000},
    {10: 51725, 12: 98638, 13: 300000},
]


def cycle_hp(stage, row):
    """Hit points of a cycle row; the 200-hit-point type-1 flies and the flour flies keep theirs."""
    if row.type == 8 or (row.type == 1 and row.hp == 200):
        return row.hp
    c, p = divmod(stage - 81, 5)
    if row.type in CYCLE_OWN_HP[c]:
        return CYCLE_OWN_HP[c][row.type]
    if p == 1 and row.type in CYCLE_SECOND_HP[c]:
        return CYCLE_SECOND_HP[c][row.type]
    return CYCLE_HP[c][row.type]


def cyc(stage, start, window, count, type_, target, kind=4, rect=None, weak=False, hp=None,
        bite=None, speed=None, scale=None, gold=None):
    r = make_fly(stage, start, window, count, type_, weak, free=False)
    r.target, r.kind = target, kind
    if rect:
        r.rect = rect
    if type_ == 9:
        r.bite, r.speed, r.scale, r.gold = 0, 64, 1.0, 500
    if hp is not None:
        r.hp = hp
    if bite is not None:
        r.bite = bite
    if speed is not None:
        r.speed = speed
    if scale is not None:
        r.scale = scale
    if gold is not None:
        r.gold = gold
    r.fixed_window = True
    r.lock_kind = True
    return r


def pt(x, y):
    return (x, y, 0, 0)


def cycle_heads():
    """Stages 81 to 85, the pattern of every later cycle."""
    t = {}
    g = (220, 256)
    s = 81
    t[81] = [cyc(s, 20, 1, 1, 9, (850, 300), 4),
             cyc(s, 3, 5, 4, 1, g, 3, hp=200, scale=0.8),
             cyc(s, 3, 200, 40, 1, g, 4),
             cyc(s, 3, 200, 30, 3, g, 4),
             cyc(s, 3, 200, 25, 4, g, 3),
             cyc(s, 3, 200, 20, 2, g, 4),
             cyc(s, 3, 200, 12, 6, g, 3),
             cyc(s, 3, 200, 8, 5, g, 4),
             cyc(s, 3, 200, 30, 8, (480, 320), 3),
             cyc(s, 50, 0, 5, 1, g, 4),
             cyc(s, 80, 0, 5, 3, g, 4),
             cyc(s, 110, 0, 5, 2, g, 3),
             cyc(s, 140, 0, 5, 6, g, 4),
             cyc(s, 170, 0, 4, 5, g, 3),
             cyc(s, 200, 23, 20, 1, g, 4)]
    s = 82
    a, b = (860, 320), (100, 320)
    rows = [cyc(s, 20, 1, 1, 9, a, 4)]
    for i, (ty, c) in enumerate(((1, 30), (3, 20), (4, 18), (2, 15), (6, 12), (5, 6))):
        rows.append(cyc(s, 3, 160, c, ty, (a, b)[i % 2], (4, 3)[i % 2]))
    wave_types = (1, 3, 4, 2, 6, 5)
    for i in range(30):
        rows.append(cyc(s, 10 + 4 * i, (0, 3)[i % 2], 3, wave_types[i % 6], (a, b)[i % 2],
                        (4, 3)[i % 3 == 2]))
    for i in range(6):  # rows 38 to 43
        rows.append(cyc(s, 130, 20, 4, wave_types[i], (b, a)[i % 2], 4))
    rows.append(cyc(s, 150, 10, 5, 1, a, 4))
    rows.append(cyc(s, 160, 5, 4, 3, b, 3))
    t[82] = rows
    s = 83
    c = (480, 320)
    rows = [cyc(s, 20, 1, 1, 9, c, 3)]
    for ev in PIPES_70:
        rows.append(cyc(s, 5, 150, 8, 13, c, 6, pt(ev[1], ev[2])))
    for ev in CAN_ROW:
        rows.append(cyc(s, ev[3], 10, 5, 13, c, 6, pt(ev[1], ev[2])))
    for ev in CAN_ROW:
        rows.append(cyc(s, ev[3] + 5, 20, 10, 1, c, 6, pt(ev[1], ev[2])))
    for ev in PIPES_70:
        rows.append(cyc(s, 60, 60, 10, 2, c, 6, pt(ev[1], ev[2])))
    t[83] = rows
    s = 84
    t[84] = [cyc(s, 20, 1, 1, 9, c, 4),
             cyc(s, 3, 150, 5, 8, c, 1),
             cyc(s, 60, 100, 5, 8, c, 2),
             cyc(s, 3, 150, 12, 10, c, 5),
             cyc(s, 30, 100, 10, 10, c, 5, bite=30),
             cyc(s, 60, 100, 10, 10, c, 5),
             cyc(s, 90, 80, 10, 10, c, 5, bite=50),
             cyc(s, 120, 60, 8, 10, c, 5),
             cyc(s, 3, 150, 20, 2, c, 4),
             cyc(s, 40, 100, 15, 2, c, 3),
             cyc(s, 80, 80, 15, 2, c, 4)]
    s = 85
    rows = [cyc(s, 20, 1, 1, 9, c, 4)]
    for i in range(72):
        spot = PIPE_SQUARE[i % 4]
        if i % 18 in (1, 5, 9, 13, 17):
            rows.append(cyc(s, 4 + 3 * i, 1, 1, 8, c, 6, pt(spot[1], spot[2])))
        else:
            rows.append(cyc(s, 4 + 3 * i, 1, 1, 12, c, 6, pt(spot[1], spot[2])))
    t[85] = rows
    for rows in t.values():
        for r in rows:
            if r.kind == 6:
                r.coupled = True
    return t


def cycle_stages(heads):
    """Stages 86 to 100 from their cycle heads."""
    out = {}
    for s in range(86, 101):
        head = heads[81 + (s - 81) % 5]
        rows = [r.copy(s) for r in head]
        for r in rows:
            r.hp = cycle_hp(s, r)
        if s == 97:
            rows[37].window = 25
            for r in rows[38:43]:
                r.window = 22
            rows.append(cyc(97, 178, 1, 6, 1, (480, 320), 4, hp=86387))
        if s == 98:
            inserts = []
            for spot in PIPE_SQUARE:
                r = cyc(98, 20, 160, 5, 1, (480, 320), 6, pt(spot[1], spot[2]), hp=85293)
                r.coupled = True
                inserts.append(r)
            rows[5:5] = inserts
        if s == 100:
            rows[0:0] = [cyc(100, 3, 230, 25, 1, (480, 320), 5, hp=85293),
                         cyc(100, 3, 230, 10, 12, (480, 320), 5, hp=98638)]
        out[s] = rows
    return out


# The heads' hit points follow the same table as their copies.
def fix_head_hp(heads):
    for s, rows in heads.items():
        for r in rows:
            r.hp = cycle_hp(s, r)


# ---------------------------------------------------------------------------------------------
# Stages built from a plan: fixed starts and counts, the allocator finishes the rest
# ---------------------------------------------------------------------------------------------

def fly(stage, start, window, count, type_, weak=False):
    r = make_fly(stage, start, window, count, type_, weak)
    if start is not None and window is not None:
        r.fixed_window = True
    return r


def planned_stages():
    t = {}
    # Stage 2: the gentle second stage, entering where stage 1's flies did.
    e = (960, 280, 0, 100)
    t[2] = [R(2, 2, 2, 1, 1, 20, 10, 64, 0.8, 2, (220, 256), 6, e),
            R(2, 6, 2, 2, 1, 20, 10, 64, 0.8, 2, (220, 256), 6, e),
            R(2, 10, 3, 3, 1, 20, 10, 64, 0.8, 2, (220, 256), 6, (960, 320, 0, 0)),
            R(2, 15, 3, 3, 1, 20, 10, 64, 0.8, 2, (220, 256), 4),
            R(2, 19, 2, 4, 1, 40, 10, 64, 1.0, 5, (220, 256), 4)]
    for r in t[2]:
        r.fixed_window = r.lock_kind = True
    # Stage 10: many small groups of types 1 and 3.
    t[10] = split(10, 1, 24, 50) + split(10, 3, 10, 24)
    # Stage 13: the second hold-out stage.
    t[13] = split(13, 1, 13, 70) + split(13, 3, 7, 38) + split(13, 4, 5, 30)
    # Stage 22: type-6 flies only, one group appearing at the field's corner (0, 0).
    rows = []
    for i in range(22):
        rows.append(fly(22, 1 + 5 * i, None, 3 if i == 10 else 4, 6))
    rows[-1].window, rows[-1].fixed_window = 15, True
    rows[4].kind, rows[4].rect, rows[4].lock_kind = 6, (0, 0, 0, 0), True
    t[22] = rows
    # Stage 50: every early type, flour and five bosses; one stream lasts until second 273.
    rows = [fly(50, 3, 270, 20, 1)]
    rows += split(50, 1, 7, 40) + split(50, 2, 4, 25) + split(50, 3, 5, 35) + split(50, 4, 4, 28)
    rows += split(50, 5, 3, 10) + split(50, 6, 3, 25)
    rows += [fly(50, 5, 200, 8, 8), fly(50, 90, 120, 6, 8)]
    rows += bosses(50, (10, 50, 90, 130, 170), 100000)
    t[50] = rows
    # Stages 51 to 55: two small groups and long streams sharing one window.
    blocks = {
        51: (140, [(1, 2), (3, 2)], [(1, 42), (2, 18), (3, 20), (4, 16)]),
        52: (160, [(1, 3), (2, 2)], [(1, 40), (2, 15), (3, 25), (4, 20), (5, 6), (6, 14)]),
        53: (180, [(1, 3), (3, 3)], [(1, 40), (2, 18), (3, 25), (4, 20), (5, 8), (6, 16)]),
        54: (200, [(1, 3), (4, 3)], [(1, 50), (2, 22), (3, 30), (4, 25), (5, 10), (6, 20), (1, 10)]),
        55: (220, [(1, 3), (2, 3)], [(1, 50), (2, 25), (3, 30), (4, 25), (5, 10), (6, 20), (1, 10),
                                    (3, 7)]),
        61: (140, [(1, 2), (3, 1)], [(1, 16), (3, 10), (4, 8)]),
        62: (140, [(1, 2), (2, 2)], [(1, 15), (2, 8), (3, 10), (4, 10)]),
        63: (160, [(1, 2), (3, 2)], [(1, 20), (2, 10), (3, 12), (4, 10), (6, 9)]),
        64: (165, [(1, 3), (4, 2)], [(1, 22), (2, 10), (3, 13), (4, 10), (5, 5), (6, 8)]),
        65: (170, [(1, 3), (2, 2)], [(1, 25), (2, 12), (3, 15), (4, 12), (5, 6), (6, 10)]),
    }
    flour_open = {61: 80, 62: 90, 63: 100, 64: 110, 65: 120}
    for s, (window, small, long_) in blocks.items():
        rows = []
        if s in flour_open:
            rows.append(fly(s, 3, window, flour_open[s], 8))
        rows += [fly(s, 5, 3, c, ty) for ty, c in small]
        seen = Counter()
        for i, (ty, c) in enumerate(long_):
            start = 3 if s in (51, 61) or i % 2 == 0 else 5
            rows.append(fly(s, start, window, c, ty, weak=seen[ty] > 0))
            seen[ty] += 1
        t[s] = rows
    # Stage 66: the first type-13 stage.
    t[66] = [fly(66, 3, 5, 2, 3), fly(66, 3, 5, 2, 4), fly(66, 3, 140, 20, 13),
             fly(66, 3, 140, 15, 3), fly(66, 3, 140, 20, 4)]
    t[66][2].hp = 78734
    # Stage 68: type-13 flies coming out of the six cans.
    rows = []
    for i in range(15):
        rows.append(fly(68, None, None, (5, 6, 5)[i % 3], 13))
    t[68] = rows
    # Stage 71: the first type-10 stage.
    t[71] = [fly(71, 3, 5, 1, 2), fly(71, 3, 5, 1, 10), fly(71, 3, 140, 21, 2), fly(71, 3, 140, 30, 10)]
    for r in t[71]:
        if r.type == 10:
            r.hp = 12000
    # Stages 77 to 80: single flies of type 12 (and flour) out of the four pipes.
    singles = {77: (20, 0, 38), 78: (28, 6, 60), 79: (40, 8, 80), 80: (52, 20, 221)}
    for s, (n12, n8, last) in singles.items():
        n = n12 + n8
        flour_at = {(j + 1) * n // n8 - 1 for j in range(n8)} if n8 else set()
        step = (last - 10) / n
        rows = [fly(s, 4 + int(i * step), None, 1, 8 if i in flour_at else 12) for i in range(n)]
        rows[-1].start, rows[-1].window, rows[-1].fixed_window = last, 0, True
        t[s] = rows
    t[77][0].hp = 1500
    return t


def bosses(stage, starts, hp):
    out = []
    for i, st in enumerate(starts):
        r = fly(stage, st, 1, 1, 9)
        r.hp, r.bite, r.speed, r.scale, r.gold = hp, 12, 64, 1.0, 150
        r.kind = (3, 4)[i % 2]
        out.append(r)
    return out


def split_counts(flies, groups):
    """Splits flies into groups of at least one, alternating larger and smaller groups."""
    base, extra = divmod(flies, groups)
    counts = [base + (1 if i < extra else 0) for i in range(groups)]
    for i in range(0, groups - 1, 2):
        move = (counts[i] - 1) // 3
        counts[i] -= move
        counts[i + 1] += move
    assert sum(counts) == flies and min(counts) >= 1
    return counts


def split(stage, type_, groups, flies):
    return [fly(stage, None, None, c, type_, weak=(type_ in (1, 3) and i % 3 == 1))
            for i, c in enumerate(split_counts(flies, groups))]


# ---------------------------------------------------------------------------------------------
# The allocator for the remaining stages
# ---------------------------------------------------------------------------------------------

ALLOC_TYPES = (1, 2, 3, 4, 5, 6, 10, 13)
REQUIRED_FIRST = {3: 6, 4: 11, 2: 16, 6: 21, 5: 26}


def weight(stage, type_):
    if type_ == 1:
        return 5.0 if stage < 21 else 3.0
    return {2: 1.5, 3: 2.0, 4: 1.5, 5: 0.5, 6: 1.0, 10: 4.0, 13: 4.0}[type_]


def allowed_types(stage):
    return [t for t in ALLOC_TYPES if TYPE_FIGURES[t][2] <= stage <= min(TYPE_FIGURES[t][3], 80)]


def allocate(free, need_groups, need_flies, countable):
    flies = {s: Counter() for s in free}
    for s in free:
        types = allowed_types(s)
        total_w = sum(weight(s, t) for t in types)
        for t in types:
            flies[s][t] = int(countable[s] * weight(s, t) / total_w)
        flies[s][1] += countable[s] - sum(flies[s].values())

    def keep(s, t):
        return 1 if REQUIRED_FIRST.get(t) == s else 0

    # Type 1 is the buffer: every other type is brought to its figure by trading with type 1
    # inside one stage, so every stage keeps its countable total.
    for t in ALLOC_TYPES[1:]:
        while True:
            col = sum(flies[s][t] for s in free)
            if col == need_flies[t]:
                break
            if col > need_flies[t]:
                s = max((s for s in free if flies[s][t] > keep(s, t)), key=lambda s: (flies[s][t], s))
                d = min(col - need_flies[t], max(1, (flies[s][t] - keep(s, t)) // 2))
                flies[s][t] -= d
                flies[s][1] += d
            else:
                s = max((s for s in free if t in allowed_types(s) and flies[s][1] > 2),
                        key=lambda s: (flies[s][1], s))
                d = min(need_flies[t] - col, max(1, (flies[s][1] - 2) // 2))
                flies[s][1] -= d
                flies[s][t] += d
    assert sum(flies[s][1] for s in free) == need_flies[1]
    groups = {s: Counter() for s in free}
    for t in ALLOC_TYPES:
        tf = sum(flies[s][t] for s in free)
        avg = tf / need_groups[t] if need_groups[t] else 1
        for s in free:
            if flies[s][t]:
                groups[s][t] = clamp(round(flies[s][t] / avg), 1, flies[s][t])
    for s in free:  # every stage has at least five groups
        while sum(groups[s].values()) < 5:
            t = max((t for t in groups[s] if groups[s][t] < flies[s][t]), key=lambda t: flies[s][t])
            groups[s][t] += 1
    for t in ALLOC_TYPES:
        for _ in range(10000):
            col = sum(groups[s][t] for s in free)
            if col == need_groups[t]:
                break
            if col > need_groups[t]:
                cands = [s for s in free if groups[s][t] > 1 and sum(groups[s].values()) > 5]
                s = max(cands, key=lambda s: (groups[s][t] / flies[s][t], -s))
                groups[s][t] -= 1
            else:
                cands = [s for s in free if 0 < groups[s][t] < flies[s][t]
                         and sum(groups[s].values()) < 60]
                s = min(cands, key=lambda s: (groups[s][t] / flies[s][t], s))
                groups[s][t] += 1
        assert sum(groups[s][t] for s in free) == need_groups[t], t
    return flies, groups


def last_release(stage, countable):
    last = clamp(20 + int(countable * 0.9), 30, 240)
    for ev in EVENTS.get(stage, []):
        last = max(last, min(ev[3] + 10, 250))
    return last


# ---------------------------------------------------------------------------------------------
# Building the whole table
# ---------------------------------------------------------------------------------------------

def build():
    stages = {}
    stages.update(given_rows())
    heads = cycle_heads()
    fix_head_hp(heads)
    stages.update(heads)
    stages.update(cycle_stages(heads))
    stages.update(planned_stages())
    last = {s: SUMMARY[s][3] for s in SUMMARY}
    for s, rows in stages.items():
        if s not in last and all(r.start is not None and r.window is not None for r in rows):
            last[s] = max(r.start + r.window for r in rows)
    last.update({77: 38, 78: 60, 79: 80})

    free = [s for s in range(1, 81) if s not in stages]
    pre = defaultdict(list)
    for s, starts, hp in ((47, (10, 45, 80, 115), 70000), (48, (10, 40, 70, 100, 130), 80000),
                          (49, (10, 40, 70, 100, 130), 90000)):
        pre[s] += bosses(s, starts, hp)
    flour_free = [s for s in free if s in FLOUR_STAGES]
    used, used_f = type_use(stages, pre)
    g8 = TYPE_FIGURES[8][0] - used[8]
    f8 = TYPE_FIGURES[8][1] - used_f[8]
    for s, g, f in zip(flour_free, split_even(g8, len(flour_free)), split_even(f8, len(flour_free))):
        for c in split_counts(f, g):
            pre[s].append(fly(s, None, None, c, 8))
    used, used_f = type_use(stages, pre)
    need_g = {t: TYPE_FIGURES[t][0] - used[t] for t in ALLOC_TYPES}
    need_f = {t: TYPE_FIGURES[t][1] - used_f[t] for t in ALLOC_TYPES}
    countable = {s: FLY_TOTAL[s] - sum(r.count for r in pre[s] if r.type != 8) for s in free}
    flies, groups = allocate(free, need_g, need_f, countable)
    for s in free:
        rows = list(pre[s])
        for t in ALLOC_TYPES:
            if flies[s][t]:
                rows += split(s, t, groups[s][t], flies[s][t])
        stages[s] = rows
        last[s] = last_release(s, FLY_TOTAL[s])
    return stages, last


def type_use(stages, pre):
    """Groups and flies per type that the written stages and the preset rows already take."""
    groups, flies = Counter(), Counter()
    for rows in list(stages.values()) + list(pre.values()):
        for r in rows:
            groups[r.type] += 1
            flies[r.type] += r.count
    return groups, flies


def split_even(total, parts):
    base, extra = divmod(total, parts)
    return [base + (1 if i < extra else 0) for i in range(parts)]


# ---------------------------------------------------------------------------------------------
# Finishing: starts, windows, event spots, appearance kinds, targets, value coverage, order
# ---------------------------------------------------------------------------------------------

def place_starts(stages, last):
    """Gives every row without a start one inside its stage's time, and a window to match."""
    for s, rows in stages.items():
        rnd = random.Random(1000 + s)
        L = last[s]
        top = max(1, min(220, int(L * 0.8)))
        for r in rows:
            if r.start is None:
                r.start = rnd.randint(1, top)
            if r.window is None:
                r.window = min(L - r.start, r.count * rnd.choice((1, 2, 3)) + rnd.choice((0, 2, 5)))


def couple_rows(stages, last):
    """Sends rows out of the stage's cans and pipes until the table holds its design number."""
    fixed = sum(r.coupled for rows in stages.values() for r in rows)
    need = COUPLED_ROWS - fixed
    cands = {}
    for s in sorted(stages):
        if s not in EVENTS or not any(r.free for r in stages[s]):
            continue
        cands[s] = [r for r in stages[s] if r.free and not r.lock_kind and 6 in TYPE_VALUES[r.type][5]
                    and not (r.fixed_window and r.start is not None and r.window is not None
                             and not any(ev[3] <= r.start <= ev[4] for ev in EVENTS[s]))]
    order = []
    # The single flies of the pipe-square stages all come out of the pipes; then one row for
    # every other event, so that every spot is used; then round robin over the stages.
    for s in (77, 78, 79, 80):
        for i, r in enumerate(cands.pop(s)):
            order.append((s, r, EVENTS[s][i % 4]))
    for s, rows in cands.items():
        for i, ev in enumerate(EVENTS[s]):
            if i < len(rows):
                order.append((s, rows[i], ev))
    taken = {id(r) for _, r, _ in order}
    rounds = 0
    # Most of a stage's flies still come from the edges, so that the fight starts at once.
    share = Counter(s for s, _, _ in order)
    while len(order) < need:
        added = False
        for s, rows in cands.items():
            rest = [r for r in rows if id(r) not in taken]
            if rest and len(order) < need and share[s] < max(1, len(stages[s]) * 3 // 5):
                share[s] += 1
                ev = EVENTS[s][rounds % len(EVENTS[s])]
                order.append((s, rest[0], ev))
                taken.add(id(rest[0]))
                added = True
        rounds += 1
        assert added, 'not enough rows to come out of the events'
    order = order[:need]
    for s, r, ev in order:
        if r.fixed_window:
            # a row whose times are part of the stage's plan keeps them and takes an object
            # that is in place when it starts
            ev = next(e for e in EVENTS[s] if e[3] <= r.start <= e[4])
        else:
            lo, hi = ev[3], min(ev[4], last[s], 221)
            assert lo <= hi, (s, ev)
            r.start = random.Random(s * 7 + r.count).randint(lo, hi)
            r.window = min(r.window, last[s] - r.start)
        r.kind, r.rect, r.coupled = 6, (ev[1], ev[2], 0, 0), True


def fix_last_release(stages, last):
    for s, rows in stages.items():
        L = last[s]
        for r in rows:
            if r.start + r.window > L:
                assert not r.fixed_window, (s, r.start, r.window)
                r.window = L - r.start
        if max(r.start + r.window for r in rows) < L:
            r = max((r for r in rows if not r.fixed_window), key=lambda r: (r.start + r.window, r.count))
            r.window = L - r.start
        for r in rows:
            if r.start + r.window == L:
                r.fixed_window = True


def fit(rows, get, put, quotas, allowed):
    """Reassigns rows until every value occurs exactly its quota times."""
    counts = Counter(get(r) for r in rows)
    for v in counts:
        assert v in quotas, v
    for _ in range(len(rows) * 4):
        over = [v for v in quotas if counts[v] > quotas[v]]
        under = [v for v in quotas if counts[v] < quotas[v]]
        if not over:
            break
        done = False
        for v in over:
            for r in rows:
                if get(r) != v:
                    continue
                for u in under:
                    if u in allowed(r):
                        put(r, u)
                        counts[v] -= 1
                        counts[u] += 1
                        done = True
                        break
                if done:
                    break
            if done:
                break
        if not done:  # one step through a value at its quota: v -> w, then another w -> u
            for v in over:
                for r in rows:
                    if get(r) != v:
                        continue
                    for w in allowed(r):
                        if w == v or w in under:
                            continue
                        r2 = next((x for x in rows if x is not r and get(x) == w
                                   and any(u in allowed(x) for u in under)), None)
                        if r2 is None:
                            continue
                        u = next(u for u in under if u in allowed(r2))
                        put(r, w)
                        put(r2, u)
                        counts[v] -= 1
                        counts[u] += 1
                        done = True
                        break
                    if done:
                        break
                if done:
                    break
        assert done, ('quota fit stuck', dict(counts), quotas)
    assert all(counts[v] == quotas[v] for v in quotas), (dict(counts), quotas)


def assign_kinds(stages):
    everything = [r for s in sorted(stages) for r in stages[s]]
    movable = [r for r in everything if r.free and not r.lock_kind and not r.coupled]
    fixed = Counter(r.kind for r in everything if r not in movable)
    # Each type shows every entry kind it may use at least once.
    for t, vals in TYPE_VALUES.items():
        have = {r.kind for r in everything if r.type == t and r not in movable}
        for k in sorted(vals[5] - have):
            r = next(r for r in movable if r.type == t and not r.lock_kind)
            r.kind, r.lock_kind = k, True
            movable.remove(r)
            fixed[k] += 1
    quotas = {k: KIND_TOTALS[k] - fixed[k] for k in KIND_TOTALS}
    assert min(quotas.values()) >= 0, quotas
    for r in movable:
        r.kind = 4 if 4 in TYPE_VALUES[r.type][5] else min(TYPE_VALUES[r.type][5])
    # rows change kind in a shuffled order, so the other kinds spread over the whole table
    random.Random(4).shuffle(movable)
    fit(movable, lambda r: r.kind, lambda r, k: setattr(r, 'kind', k), quotas,
        lambda r: TYPE_VALUES[r.type][5])
    loose = 0
    for r in everything:
        if r.kind == 6 and not r.coupled and r.rect == (0, 0, 0, 0) and not (r.stage == 22 and r.lock_kind):
            x, y = LOOSE_POINTS[loose % len(LOOSE_POINTS)]
            r.rect = (x, y, 0, 0)
            loose += 1
        elif r.kind != 6:
            r.rect = (0, 0, 0, 0)


def assign_windows(stages):
    everything = [r for s in sorted(stages) for r in stages[s]]
    movable = [r for r in everything if not r.fixed_window and r.free]
    fixed_zero = sum(r.window == 0 for r in everything if r not in movable)
    need = ZERO_WINDOW_ROWS - fixed_zero
    last = {s: max(r.start + r.window for r in rows) for s, rows in stages.items()}
    quotas = {True: need, False: len(movable) - need}

    def put(r, zero):
        r.window = 0 if zero else min(last[r.stage] - r.start, max(1, r.count))

    random.Random(5).shuffle(movable)
    fit(movable, lambda r: r.window == 0, put, quotas,
        lambda r: {True, False} if last[r.stage] - r.start >= 1 else {True})


def primary_target(stage):
    if stage <= 15 or 21 <= stage <= 25 or 51 <= stage <= 55:
        return (220, 256)
    if stage <= 19 or 26 <= stage <= 30:
        return (260, 300)
    if stage == 20:
        return (190, 220)
    if stage == 31:
        return (480, 200)
    if stage in (32, 34):
        return (580, 300)
    if stage in (33, 35):
        return (420, 300)
    if stage <= 40:
        return (60, 300)
    if stage <= 50:
        return (850, 300)
    if stage <= 60:
        return (860, 320)
    if stage in (66, 67):
        return (210, 310)
    return (480, 320)


def assign_targets(stages):
    """Gives every planned row the free target nearest to its stage's cake, within the counts."""
    everything = [r for s in sorted(stages) for r in stages[s]]
    movable = [r for r in everything if r.free]
    fixed = Counter(r.target for r in everything if not r.free)
    quotas = {tg: n - fixed[tg] for tg, n in TARGET_COUNTS.items()}
    others = split_even(len(movable) - sum(quotas.values()), len(OTHER_TARGETS))
    quotas.update(dict(zip(OTHER_TARGETS, others)))
    assert min(quotas.values()) >= 1 and sum(quotas.values()) == len(movable), quotas
    pairs = []
    for i, r in enumerate(movable):
        cx, cy = primary_target(r.stage)
        for tg in quotas:
            pairs.append(((tg[0] - cx) ** 2 + (tg[1] - cy) ** 2, r.stage, i, tg))
    pairs.sort()
    done = set()
    for _, _, i, tg in pairs:
        if i not in done and quotas[tg] > 0:
            movable[i].target = tg
            quotas[tg] -= 1
            done.add(i)
    assert len(done) == len(movable)


def seed_values(stages):
    """Makes every listed value of a type occur: the lowest hit points and gold in the type's
    earliest planned row, the highest in its latest, the other values spread over its rows."""
    everything = [r for s in sorted(stages) for r in stages[s]]
    for t, (hp, bites, speeds, scales, gold, _) in TYPE_VALUES.items():
        rows = [r for r in everything if r.type == t]
        free = [r for r in rows if r.free]
        wanted = [('hp', hp[0], 0), ('gold', gold[0], 0), ('hp', hp[1], -1), ('gold', gold[1], -1)]
        wanted += [(f, v, None) for f, vals in (('bite', bites), ('speed', speeds), ('scale', scales))
                   for v in sorted(vals)]
        used = set()
        for field, v, where in wanted:
            if any(getattr(r, field) == v for r in rows):
                continue
            pool = [r for r in free if id(r) not in used]
            assert pool, (t, field, v)
            r = pool[where] if where is not None else pool[(len(used) * 37) % len(pool)]
            setattr(r, field, v)
            used.add(id(r))


def order_rows(stages):
    for s, rows in stages.items():
        if s in ASCENDING:
            rows.sort(key=lambda r: r.start)
            continue
        if all(a.start <= b.start for a, b in zip(rows, rows[1:])):
            i = max(range(len(rows)), key=lambda i: rows[i].start)
            rows.insert(0, rows.pop(i))


def finish(stages, last):
    place_starts(stages, last)
    couple_rows(stages, last)
    fix_last_release(stages, last)
    assign_kinds(stages)
    assign_windows(stages)
    assign_targets(stages)
    seed_values(stages)
    order_rows(stages)
    return stages


# ---------------------------------------------------------------------------------------------
# Self-check: every design figure, again, on the finished rows
# ---------------------------------------------------------------------------------------------

def event_points(stage):
    return {(ev[1], ev[2]): ev for ev in EVENTS.get(stage, [])}


def is_point(r):
    return r.kind == 6 and r.rect[2] == 0 and r.rect[3] == 0 and not (r.stage == 22 and r.rect == (0, 0, 0, 0))


def verify(stages):
    problems = []

    def check(ok, what):
        if not ok:
            problems.append(what)

    rows = [r for s in range(1, 101) for r in stages[s]]
    check(sorted(stages) == list(range(1, 101)), 'stages 1 to 100')
    check(len(rows) == TOTAL_ROWS, f'rows {len(rows)}')
    sizes = {s: len(stages[s]) for s in stages}
    check(min(sizes.values()) == 4 and sorted(s for s in sizes if sizes[s] == 4) == [71, 76], 'smallest stages')
    check(max(sizes.values()) == 75 and [s for s in sizes if sizes[s] == 75] == [100], 'largest stage')
    for field, lo, hi in (('start', 1, 221), ('window', 0, 270), ('count', 1, 120), ('hp', 5, 1500000),
                          ('bite', 0, 100), ('speed', 36, 100), ('gold', 1, 500)):
        vals = [getattr(r, field) for r in rows]
        check(min(vals) == lo and max(vals) == hi, f'{field} range {min(vals)}..{max(vals)}')
    check({r.scale for r in rows} == {0.67, 0.8, 1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.67, 1.7}, 'scales')
    check(sum(r.window == 0 for r in rows) == ZERO_WINDOW_ROWS,
          f'zero windows {sum(r.window == 0 for r in rows)}')
    for t, (groups, flies, first, last_s) in TYPE_FIGURES.items():
        tr = [r for r in rows if r.type == t]
        check(len(tr) == groups and sum(r.count for r in tr) == flies, f'type {t} groups/flies')
        st = [r.stage for r in tr]
        check(min(st) == first and max(st) == last_s, f'type {t} stages {min(st)}..{max(st)}')
        hp, bites, speeds, scales, gold, kinds = TYPE_VALUES[t]
        check(min(r.hp for r in tr) == hp[0] and max(r.hp for r in tr) == hp[1],
              f'type {t} hp {min(r.hp for r in tr)}..{max(r.hp for r in tr)}')
        check({r.bite for r in tr} == bites, f'type {t} bites {sorted({r.bite for r in tr})}')
        check({r.speed for r in tr} == speeds, f'type {t} speeds')
        check({r.scale for r in tr} == scales, f'type {t} scales {sorted({r.scale for r in tr})}')
        check(min(r.gold for r in tr) == gold[0] and max(r.gold for r in tr) == gold[1],
              f'type {t} gold {min(r.gold for r in tr)}..{max(r.gold for r in tr)}')
        check({r.kind for r in tr} == kinds, f'type {t} kinds {sorted({r.kind for r in tr})}')
    check(all((r.hp, r.bite, r.speed, r.scale, r.gold) == (200, 3, 52, 1.0, 1) for r in rows if r.type == 8),
          'flour values')
    for r in rows:
        if r.type == 9:
            check((r.bite, r.gold) == ((12, 150) if r.stage <= 50 else (0, 500)), f'boss values {r.stage}')
            check(r.count == 1 and r.window == 1, f'boss group {r.stage}')
    check({s for s in stages if any(r.type == 8 for r in stages[s])} == FLOUR_STAGES, 'flour stages')
    check({s: sum(r.type == 9 for r in stages[s]) for s in stages if any(r.type == 9 for r in stages[s])}
          == BOSSES, 'bosses')
    for s in range(81, 101):
        check(all(r.start == 20 for r in stages[s] if r.type == 9), f'boss start {s}')
    check(stages[100][2].type == 9, 'stage 100 boss third')
    for s in range(1, 101):
        sr = stages[s]
        countable = sum(r.count for r in sr if r.type != 8)
        check(countable == FLY_TOTAL[s], f'stage {s} countable {countable}')
        check(sum(r.count for r in sr) <= 231, f'stage {s} holds too many flies')
        asc = all(a.start <= b.start for a, b in zip(sr, sr[1:]))
        check(asc == (s in ASCENDING), f'stage {s} ascending {asc}')
    lasts = {s: max(r.start + r.window for r in stages[s]) for s in stages}
    check(min(lasts.values()) == 21 and [s for s in lasts if lasts[s] == 21] == [2], 'earliest end')
    check(max(lasts.values()) == 273 and [s for s in lasts if lasts[s] == 273] == [50], 'latest end')
    for s, (groups, countable, flour, last, asc, types, boss) in SUMMARY.items():
        sr = stages[s]
        got = (len(sr), sum(r.count for r in sr if r.type != 8), sum(r.count for r in sr if r.type == 8),
               lasts[s], all(a.start <= b.start for a, b in zip(sr, sr[1:])), {r.type for r in sr},
               sum(r.type == 9 for r in sr))
        check(got == (groups, countable, flour, last, asc, types, boss), f'summary {s}: {got}')
    # appearance
    kinds = Counter(r.kind for r in rows)
    check(dict(kinds) == KIND_TOTALS, f'kinds {dict(kinds)}')
    for r in rows:
        if r.kind != 6:
            check(r.rect == (0, 0, 0, 0), f'edge kind with rectangle {r.stage}')
        elif r.rect[2] or r.rect[3]:
            check(r.rect == (960, 280, 0, 100) and r.stage in (1, 2) and stages[r.stage].index(r) < 2,
                  f'rectangle {r.stage}')
    zero = [r for r in rows if r.kind == 6 and r.rect == (0, 0, 0, 0)]
    check(len(zero) == 1 and zero[0].stage == 22, 'the corner group')
    points = {(r.rect[0], r.rect[1]) for r in rows if is_point(r)}
    check(len(points) == KIND6_POINTS, f'points {len(points)}')
    check({(480, 0), (480, 640), (0, 320), (960, 320), (480, 960)} <= points, 'border points')
    # targets
    tg = Counter(r.target for r in rows)
    check(len(tg) == 20 and all(tg[t] == n for t, n in TARGET_COUNTS.items()), f'targets {tg}')
    xs = [t[0] for t in tg]
    ys = [t[1] for t in tg]
    check(min(xs) == 0 and max(xs) == 860 and min(ys) == 60 and max(ys) == 500, 'target ranges')
    # rows out of cans and pipes
    coupled = 0
    for r in rows:
        if is_point(r):
            ev = event_points(r.stage).get((r.rect[0], r.rect[1]))
            if ev:
                coupled += 1
                check(ev[3] <= r.start <= ev[4], f'row of stage {r.stage} starts outside its event')
    check(coupled == COUPLED_ROWS, f'coupled {coupled}')
    # the cycle
    def same_but_hp(a, b):
        return [(r.start, r.window, r.count, r.type, r.bite, r.speed, r.scale, r.gold, r.target, r.kind,
                 r.rect) for r in a] == [(r.start, r.window, r.count, r.type, r.bite, r.speed, r.scale,
                                         r.gold, r.target, r.kind, r.rect) for r in b]
    for s in list(range(86, 97)) + [99]:
        check(same_but_hp(stages[s], stages[81 + (s - 81) % 5]), f'cycle {s}')
    s97 = [r.copy(97) for r in stages[82]]
    s97[37].window = 25
    for r in s97[38:43]:
        check((r.start, r.window) == (130, 20), 'stage 82 rows 38 to 43')
        r.window = 22
    check(stages[82][37].start == 130 and stages[82][37].window == 20, 'stage 82 row 38')
    check(same_but_hp(s97, stages[97][:45]), 'stage 97 from 82')
    a = stages[97][45]
    check((a.start, a.window, a.count, a.type, a.hp, a.kind, a.target) == (178, 1, 6, 1, 86387, 4, (480, 320)),
          'stage 97 appended row')
    check(same_but_hp(stages[83][:5] + stages[83][5:], stages[98][:5] + stages[98][9:]), 'stage 98 from 83')
    for r, spot in zip(stages[98][5:9], ((300, 480), (300, 160), (660, 160), (660, 480))):
        check((r.start, r.window, r.count, r.type, r.kind, r.rect) == (20, 160, 5, 1, 6, spot + (0, 0)),
              'stage 98 inserted rows')
    check(same_but_hp(stages[85], stages[100][2:]), 'stage 100 from 85')
    for r, (c, t) in zip(stages[100][:2], ((25, 1), (10, 12))):
        check((r.start, r.window, r.count, r.type, r.kind) == (3, 230, c, t, 5), 'stage 100 inserted rows')
    for s, col in zip((81, 86, 91, 96), range(4)):
        for r in stages[s]:
            if r.type == 8 or (r.type == 1 and r.hp == 200):
                continue
            check(r.hp == CYCLE_HP[col][r.type], f'cycle hp {s} type {r.type}')
    check(any(r.type == 1 and r.hp == 200 for r in stages[81]), 'weak type-1 rows of the cycle')
    for s in (86, 91, 96):
        check([r.hp for r in stages[s] if r.type == 1 and r.hp == 200] ==
              [r.hp for r in stages[81] if r.type == 1 and r.hp == 200], f'weak rows keep 200 in {s}')
    # second set blocks
    windows = {51: 140, 52: 160, 53: 180, 54: 200, 55: 220, 61: 140, 62: 140, 63: 160, 64: 165, 65: 170}
    for s, w in windows.items():
        sr = stages[s]
        check(6 <= len(sr) <= 11, f'block {s} size')
        small = [r for r in sr if (r.start, r.window) == (5, 3)]
        check(len(small) == 2 and all(1 <= r.count <= 3 for r in small), f'block {s} small groups')
        check(all(r.start in (3, 5) and r.window == w for r in sr if r not in small), f'block {s} long groups')
    for s, n in zip(range(61, 66), (80, 90, 100, 110, 120)):
        check(stages[s][0].type == 8 and stages[s][0].count == n, f'flour opening {s}')
    # first stages per type
    firsts = {1: 1, 3: 6, 4: 11, 2: 16, 6: 21, 5: 26, 8: 42, 9: 46, 13: 66, 10: 71, 12: 76}
    for t, f in firsts.items():
        check(min(r.stage for r in rows if r.type == t) == f, f'first stage of {t}')
    # the given stages, whole
    given = given_rows()
    for s in given:
        check([row_key(r) for r in given[s]] == [row_key(r) for r in stages[s]], f'given stage {s}')
    b = stages[81][0]
    check(row_key(b) == (20, 1, 1, 9, 500000, 0, 64, 1.0, 500, (850, 300), 4, (0, 0, 0, 0)), 'stage 81 boss')
    for r in stages[2][:2]:
        check(r.kind == 6 and r.rect == (960, 280, 0, 100), 'stage 2 entry rectangle')
    return problems


def row_key(r):
    return (r.start, r.window, r.count, r.type, r.hp, r.bite, r.speed, r.scale, r.gold, r.target, r.kind,
            r.rect)


# ---------------------------------------------------------------------------------------------
# Output
# ---------------------------------------------------------------------------------------------

def num(v):
    return f'{v:g}'


def scale_literal(v):
    text = f'{v:g}'
    return (text if '.' in text else text + '.0') + 'f'


def row_literal(r):
    tx, ty = r.target
    x, y, w, h = r.rect
    return (f'    {{{r.start}, {r.window}, {r.count}, {r.type}, {r.hp}, {r.bite}, {r.speed}, '
            f'{scale_literal(r.scale)}, {r.gold}, {num(tx)}, {num(ty)}, {r.kind}, {num(x)}, {num(y)}, '
            f'{num(w)}, {num(h)}}},')


def render(stages):
    out = ['// Generated by tools/gen_campaign_fly_groups.py: change the generator and run it again,',
           '// do not edit this file by hand.',
           '//',
           '// The fly groups of the campaign stages, one line per group: start, window, count, fly',
           '// type, hit points, bite, speed, scale, gold, target x, target y, appearance kind, and',
           '// the appearance rectangle x, y, width, height (read for kind 6 only).',
           '//',
           '// Where the design left a choice:',
           '// - the 66 entry points are the kind-6 rectangles of zero size other than the one zero',
           '//   rectangle of stage 22 (row 5, whose flies appear at the corner);',
           '// - a row comes out of a can or a pipe when it starts in any second from the one the',
           '//   object arrives in to the one it leaves in, both included (a pipe from time + delay to',
           '//   time + delay + duration, a can from time + delay + duration to 120 s later);',
           '// - only stages 71 and 76 have 4 groups and only stage 100 has 75; only stage 2 ends',
           '//   at second 21 and only stage 50 at 273;',
           '// - hit points of the cycle: the stages 83 to 85 of a cycle take the values of its first',
           '//   stage, its second stage about 1.3 % more (stage 97\'s values are the type maxima, and',
           '//   its type 5 follows type 2); the bosses of a cycle share one value, and types 10, 12 and',
           '//   13 have one value per cycle;',
           '// - the fields left open in the rows added in stages 97, 98 and 100 are those of the',
           '//   stage\'s own type-1 (and type-12) flies; the rows added in 98 head for (480, 320);',
           '// - every type-12 group holds one fly but stage 76\'s row 4 and stage 100\'s added row;',
           '// - the bosses of stages 47 to 50 have 70000, 80000, 90000 and 100000 hit points; the',
           '//   flour group that opens each of stages 61 to 65 starts at second 3 with the block\'s',
           '//   window.',
           '',
           '#pragma once',
           '',
           '#include "data/stages/FlyGroupRow.h"',
           '',
           'namespace stages {',
           '',
           'inline constexpr unsigned kCampaignStageCount = 100;',
           '',
           'inline constexpr FlyGroupRow kCampaignFlyGroupRows[] = {']
    firsts = []
    first = 0
    for s in range(1, 101):
        out.append(f'    // stage {s}')
        out += [row_literal(r) for r in stages[s]]
        firsts.append(first)
        first += len(stages[s])
    firsts.append(first)
    out.append('};')
    out.append('')
    out.append("// The first row of each stage 1 to 100 in the table above; entry 101 ends stage 100.")
    out.append('inline constexpr unsigned kCampaignStageFirstRow[kCampaignStageCount + 2] = {')
    out.append('    0,')
    for i in range(0, 101, 10):
        out.append('    ' + ' '.join(f'{v},' for v in firsts[i:i + 10]))
    out.append('};')
    out.append('')
    out.append('}  // namespace stages')
    out.append('')
    return '\n'.join(out)


def main(argv):
    root = Path(__file__).resolve().parent.parent
    target = Path(argv[1]) if len(argv) > 1 else root / 'data' / 'stages' / 'CampaignFlyGroupRows.h'
    stages, last = build()
    finish(stages, last)
    problems = verify(stages)
    if problems:
        for p in problems:
            print('figure missed:', p, file=sys.stderr)
        return 1
    target.write_text(render(stages))
    print(f'wrote {target} ({sum(len(v) for v in stages.values())} groups)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

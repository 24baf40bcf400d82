#!/usr/bin/env python3
"""Writes data/stages/EndlessFlyGroupRows.h, the fly groups of the endless mode's wave families.

The endless stage has 20 wave layouts in four families (layout index mod 4); family A is the
model, and families B, C and D follow its plan: main streams from the family's main edge, a
flour stream, big single flies, one or two bosses, and side groups that come out of the
family's cans and pipes as they open. Two layouts differ from their family in one value each
(C': the 18th group's window, D': the second group's gold); they are written as families of
their own so that the C++ only picks a family per layout.

Before writing, the script checks each family against its design figures and the table's
bounds, and refuses on a miss.

Usage: tools/gen_endless_fly_groups.py [output path]
Standard-library Python 3 only; the output is deterministic.
"""

import sys
from pathlib import Path

# Stream values shared by every family (hit points, bite, speed, scale, gold), by stream.
STREAM = {
    'strong': (1, 5000, 12, 64, 1.0, 12),
    'small': (1, 1000, 12, 64, 0.67, 5),
    'heavy': (3, 12000, 10, 52, 1.0, 13),
    'nibbrel': (4, 12000, 20, 44, 1.0, 14),
    'rapid': (2, 8000, 12, 70, 1.0, 15),
    'ninja': (6, 8000, 12, 64, 1.0, 15),
    'ghost': (5, 8000, 12, 72, 1.0, 15),
}
STREAM_ORDER = ('strong', 'small', 'heavy', 'nibbrel', 'rapid', 'ninja', 'ghost')
FLOUR = (8, 1, 3, 52, 1.0, 5)
BIG = [(40, (4, 20000, 20, 44, 1.7, 30)), (55, (3, 20000, 10, 52, 1.7, 30)),
       (100, (2, 15000, 12, 70, 1.7, 30)), (135, (6, 15000, 12, 64, 1.7, 30)),
       (165, (5, 15000, 12, 72, 1.7, 30))]
BOSS = (9, 20000, 12, 72, 1.0, 30)
CAN_SLOW = (1, 2000, 6, 64, 0.67, 5)
CAN_STRONG = (1, 5000, 6, 64, 1.0, 5)
CAN_SMALL = (1, 1000, 6, 64, 0.67, 5)
PIPE_FLY = (2, 2000, 6, 70, 0.67, 5)

TOP, LEFT, RIGHT, RANDOM, SPOT = 1, 3, 4, 5, 6


def group(start, window, count, values, target, kind, spot=(0, 0)):
    type_, hp, bite, speed, scale, gold = values
    return {'start': start, 'window': window, 'count': count, 'type': type_, 'hp': hp, 'bite': bite,
            'speed': speed, 'scale': scale, 'gold': gold, 'target': target, 'kind': kind,
            'spot': spot if kind == SPOT else (0, 0)}


def can_opens(delay, duration):
    return 1 + delay + duration


def pipe_in(delay):
    return 1 + delay + 1


def family_side_entry(edge, aim, counts, can, pipe_spots, ghost_aim=None, last_big_aim=None):
    """The plan of families A and B: every stream, big fly and boss from one side edge, one can
    and two pipes. ghost_aim and last_big_aim send the type-5 stream and the 165-second big fly
    elsewhere than aim."""
    rows = [group(1, 180, n, STREAM[s], ghost_aim if s == 'ghost' and ghost_aim else aim, edge)
            for s, n in zip(STREAM_ORDER, counts)]
    rows.append(group(1, 180, 10, FLOUR, aim, RANDOM))
    rows += [group(st, 1, 1, v, last_big_aim if st == 165 and last_big_aim else aim, edge) for st, v in BIG]
    rows += [group(30, 45, 1, BOSS, aim, edge), group(105, 45, 1, BOSS, aim, edge)]
    opens = can_opens(18, 1)
    can_aim = (can[0], 300)
    rows += [group(opens, 160, 10, CAN_SLOW, can_aim, SPOT, can),
             group(opens, 2, 2, CAN_STRONG, can_aim, SPOT, can),
             group(opens, 2, 10, CAN_SMALL, can_aim, SPOT, can)]
    for delay, spot in zip((8, 78), pipe_spots):
        rows += [group(pipe_in(delay), 100, 9, PIPE_FLY, (480, 300), SPOT, spot),
                 group(pipe_in(delay), 1, 1, PIPE_FLY, (480, 300), SPOT, spot)]
    return rows


def family_a():
    return family_side_entry(RIGHT, (160, 300), (38, 90, 15, 15, 6, 6, 6), (700, 125), ((480, 550), (125, 550)))


def family_b():
    """The mirror of A: from the left edge towards the right side of the field."""
    return family_side_entry(LEFT, (800, 300), (40, 90, 15, 15, 6, 6, 6), (260, 125), ((480, 550), (835, 550)),
                             ghost_aim=(480, 300), last_big_aim=(480, 140))


def family_c():
    """From the top edge down to the cake at (480, 200); two cans and two pipes."""
    aims = {'strong': (480, 500), 'small': (480, 400), 'heavy': (480, 500), 'nibbrel': (480, 400),
            'rapid': (480, 500), 'ninja': (480, 400), 'ghost': (480, 500)}
    rows = [group(1, 180, n, STREAM[s], aims[s], TOP) for s, n in zip(STREAM_ORDER, (28, 90, 10, 10, 4, 4, 4))]
    rows.append(group(1, 180, 6, FLOUR, (480, 400), RANDOM))
    rows += [group(st, 1, 1, v, (480, 400), TOP) for st, v in BIG]
    rows.append(group(30, 120, 1, BOSS, (480, 400), TOP))
    first, second = (160, 125), (800, 125)
    opens1, opens2 = can_opens(28, 1), can_opens(48, 1)
    # The first can's slow group starts before the can opens: its flies wait around the can.
    rows += [group(10, 160, 5, CAN_SLOW, (160, 300), SPOT, first),
             group(opens1, 1, 5, CAN_SMALL, (160, 300), SPOT, first),
             group(opens1, 1, 1, CAN_STRONG, (160, 300), SPOT, first),
             group(opens2, 110, 5, CAN_SLOW, (800, 300), SPOT, second),
             group(opens2, 1, 5, CAN_SMALL, (800, 300), SPOT, second),
             group(opens2, 1, 1, CAN_STRONG, (800, 300), SPOT, second)]
    for delay, spot in ((78, (800, 500)), (8, (160, 500))):
        rows += [group(pipe_in(delay), 100, 5, PIPE_FLY, (480, 300), SPOT, spot),
                 group(pipe_in(delay), 1, 1, PIPE_FLY, (480, 300), SPOT, spot)]
    return rows


def family_d():
    """Streams in pairs from both side edges towards the upper corners of the cake's field."""
    counts = {'strong': (12, 12), 'small': (45, 45), 'heavy': (4, 4), 'nibbrel': (4, 4), 'rapid': (2, 2),
              'ninja': (2, 1), 'ghost': (1, 2)}
    rows = []
    for s in STREAM_ORDER:
        left, right = counts[s]
        rows.append(group(1, 180, left, STREAM[s], (300, 500), LEFT))
        values = STREAM[s]
        if s == 'strong':
            values = values[:5] + (5,)  # the right-hand strong stream pays like a small fly
        rows.append(group(1, 180, right, values, (660, 500), RIGHT))
    rows.append(group(1, 180, 5, FLOUR, (480, 400), RANDOM))
    rows += [group(st, 1, 1, v, ((300, 500), (660, 500))[i % 2], (LEFT, RIGHT)[i % 2])
             for i, (st, v) in enumerate(BIG[:4])]
    rows.append(group(30, 120, 1, BOSS, (480, 400), TOP))
    first, second = (160, 125), (800, 125)
    opens1, opens2 = can_opens(28, 1), can_opens(48, 1)
    rows += [group(opens1, 130, 5, CAN_SLOW, (160, 300), SPOT, first),
             group(opens1, 1, 5, CAN_SMALL, (160, 300), SPOT, first),
             group(opens1, 1, 1, CAN_STRONG, (160, 300), SPOT, first),
             group(opens2, 160, 5, CAN_SLOW, (800, 300), SPOT, second),
             group(opens2, 1, 5, CAN_SMALL, (800, 300), SPOT, second),
             group(opens2, 1, 1, CAN_STRONG, (800, 300), SPOT, second)]
    for delay, spot in ((8, (800, 550)), (78, (160, 550))):
        rows += [group(pipe_in(delay), 100, 4, PIPE_FLY, (480, 300), SPOT, spot),
                 group(pipe_in(delay), 1, 1, PIPE_FLY, (480, 300), SPOT, spot)]
    return rows


def variant(rows, index, field, value):
    out = [dict(r) for r in rows]
    out[index][field] = value
    return out


# name, rows, and the design figures: groups, countable flies, all flies, last release
def families():
    a, b, c, d = family_a(), family_b(), family_c(), family_d()
    return [('A', a, (22, 225, 235, 181)), ('B', b, (22, 227, 237, 181)), ('C', c, (24, 190, 196, 181)),
            ('D', d, (30, 177, 182, 210)), ("C'", variant(c, 17, 'window', 130), (24, 190, 196, 181)),
            ("D'", variant(d, 1, 'gold', 12), (30, 177, 182, 210))]


GIVEN_A = [
    (1, 180, 38, 1, 5000, 12, 64, 1.0, 12, (160, 300), 4), (1, 180, 90, 1, 1000, 12, 64, 0.67, 5, (160, 300), 4),
    (1, 180, 15, 3, 12000, 10, 52, 1.0, 13, (160, 300), 4), (1, 180, 15, 4, 12000, 20, 44, 1.0, 14, (160, 300), 4),
    (1, 180, 6, 2, 8000, 12, 70, 1.0, 15, (160, 300), 4), (1, 180, 6, 6, 8000, 12, 64, 1.0, 15, (160, 300), 4),
    (1, 180, 6, 5, 8000, 12, 72, 1.0, 15, (160, 300), 4), (1, 180, 10, 8, 1, 3, 52, 1.0, 5, (160, 300), 5),
    (40, 1, 1, 4, 20000, 20, 44, 1.7, 30, (160, 300), 4), (55, 1, 1, 3, 20000, 10, 52, 1.7, 30, (160, 300), 4),
    (100, 1, 1, 2, 15000, 12, 70, 1.7, 30, (160, 300), 4), (135, 1, 1, 6, 15000, 12, 64, 1.7, 30, (160, 300), 4),
    (165, 1, 1, 5, 15000, 12, 72, 1.7, 30, (160, 300), 4), (30, 45, 1, 9, 20000, 12, 72, 1.0, 30, (160, 300), 4),
    (105, 45, 1, 9, 20000, 12, 72, 1.0, 30, (160, 300), 4),
    (20, 160, 10, 1, 2000, 6, 64, 0.67, 5, (700, 300), 6, (700, 125)),
    (20, 2, 2, 1, 5000, 6, 64, 1.0, 5, (700, 300), 6, (700, 125)),
    (20, 2, 10, 1, 1000, 6, 64, 0.67, 5, (700, 300), 6, (700, 125)),
    (10, 100, 9, 2, 2000, 6, 70, 0.67, 5, (480, 300), 6, (480, 550)),
    (10, 1, 1, 2, 2000, 6, 70, 0.67, 5, (480, 300), 6, (480, 550)),
    (80, 100, 9, 2, 2000, 6, 70, 0.67, 5, (480, 300), 6, (125, 550)),
    (80, 1, 1, 2, 2000, 6, 70, 0.67, 5, (480, 300), 6, (125, 550)),
]


def key(r):
    k = (r['start'], r['window'], r['count'], r['type'], r['hp'], r['bite'], r['speed'], r['scale'],
         r['gold'], r['target'], r['kind'])
    return k + ((r['spot'],) if r['kind'] == SPOT else ())


def verify(fams):
    problems = []
    if [key(r) for r in fams[0][1]] != GIVEN_A:
        problems.append('family A differs from its given rows')
    for name, rows, (groups, countable, flies, last) in fams:
        got = (len(rows), sum(r['count'] for r in rows if r['type'] not in (7, 8)),
               sum(r['count'] for r in rows), max(r['start'] + r['window'] for r in rows))
        if got != (groups, countable, flies, last):
            problems.append(f'family {name}: {got}')
        for r in rows:
            ok = (1 <= r['start'] <= 165 and 1 <= r['window'] <= 180 and 1 <= r['count'] <= 90
                  and r['type'] in (1, 2, 3, 4, 5, 6, 8, 9) and 1 <= r['hp'] <= 20000
                  and 3 <= r['bite'] <= 20 and 44 <= r['speed'] <= 72 and r['scale'] in (0.67, 1.0, 1.7)
                  and 5 <= r['gold'] <= 30 and 160 <= r['target'][0] <= 800 and 140 <= r['target'][1] <= 500
                  and r['kind'] in (1, 3, 4, 5, 6))
            if r['kind'] == SPOT:
                ok = ok and 125 <= r['spot'][0] <= 835 and 125 <= r['spot'][1] <= 550
            if not ok:
                problems.append(f'family {name}: row out of bounds {key(r)}')
    c, c2, d, d2 = fams[2][1], fams[4][1], fams[3][1], fams[5][1]
    if (c[17]['window'], c2[17]['window'], d[1]['gold'], d2[1]['gold']) != (110, 130, 5, 12):
        problems.append('variant values')
    return problems


def scale_literal(v):
    text = f'{v:g}'
    return (text if '.' in text else text + '.0') + 'f'


def literal(r):
    x, y = r['spot']
    tx, ty = r['target']
    return (f"    {{{r['start']}, {r['window']}, {r['count']}, {r['type']}, {r['hp']}, {r['bite']}, "
            f"{r['speed']}, {scale_literal(r['scale'])}, {r['gold']}, {tx}, {ty}, {r['kind']}, {x}, {y}, 0, 0}},")


def render(fams):
    out = ['// Generated by tools/gen_endless_fly_groups.py: change the generator and run it again,',
           '// do not edit this file by hand.',
           '//',
           '// The fly groups of the endless wave families, one line per group, in the columns of',
           '// the campaign table: start, window, count, fly type, hit points, bite, speed, scale,',
           '// gold, target x, target y, appearance kind, appearance rectangle x, y, width, height.',
           '//',
           '// Every family lists its groups in the order of family A: main streams, flour, big',
           '// flies, bosses, the groups of each can, then those of each pipe. Where the plan left a',
           '// choice: B sends its big flies and bosses from its own main edge, the left; C aims its',
           '// strong, heavy, rapid and ghost streams at (480, 500) and the others at (480, 400); D',
           '// sends its big flies alternately from the left and the right edge; the first can of D',
           '// releases its slow group over 130 s; side groups head for the point 175 px above their',
           '// can, or for (480, 300) from a pipe, as in family A.',
           '',
           '#pragma once',
           '',
           '#include "data/stages/FlyGroupRow.h"',
           '',
           'namespace stages {',
           '',
           '// Families in table order: A, B, C, D, then C\' (C with a longer 18th group) and',
           '// D\' (D whose second group pays 12 gold).',
           'inline constexpr unsigned kEndlessFamilyCount = 6;',
           '',
           'inline constexpr FlyGroupRow kEndlessFlyGroupRows[] = {']
    firsts = []
    n = 0
    for name, rows, _ in fams:
        out.append(f'    // family {name}')
        out += [literal(r) for r in rows]
        firsts.append(n)
        n += len(rows)
    firsts.append(n)
    out += ['};', '',
            '// The first row of each family in the table above; the last entry ends the table.',
            'inline constexpr unsigned kEndlessFamilyFirstRow[kEndlessFamilyCount + 1] = {'
            + ', '.join(str(v) for v in firsts) + '};',
            '', '}  // namespace stages', '']
    return '\n'.join(out)


def main(argv):
    root = Path(__file__).resolve().parent.parent
    target = Path(argv[1]) if len(argv) > 1 else root / 'data' / 'stages' / 'EndlessFlyGroupRows.h'
    fams = families()
    problems = verify(fams)
    if problems:
        for p in problems:
            print('figure missed:', p, file=sys.stderr)
        return 1
    target.write_text(render(fams))
    print(f'wrote {target}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Play a stage through orvanta-sim the way a careful player would, to find
the places a stage cannot be dodged.

The player holds fire and weaves left and right under the enemies. Where the
ship is hit, it goes back and tries other moves in the second or so before the
hit; the sim is deterministic, so every try replays exactly. Only when no try
gets through does it bomb just before the hit, and when the last ship is
lost it takes the continue, as a player at a hard difficulty would. Items are fetched as a player
would: when one comes free, the ship flies to meet it low on the screen and
then goes back down to weave. The log says, hit by hit, at
what distance the ship was dodged, bombed through or lost: the stretches that
need bombs or cost lives are the ones to look at and soften.

The plan is kept in WORK/plan.json, so a run can be stopped and resumed (and
a changed script replayed with the same plan: --keep-plan).

Example (stage 3 with ship 0 at NORMAL, up to frame 12000):
  tools/playtest/planner.py --sim build/orvanta-sim --start 3:0:2 \\
      --frames 12000 --work /tmp/pt3n --shots-every 2000
"""
import argparse
import json
import os
import random
import subprocess
import sys

MOVES = ['L', 'R', 'U', 'D', 'LU', 'RU', 'LD', 'RD', '-']
KEYS = {'L': 'left', 'R': 'right', 'U': 'up', 'D': 'down'}


def parse_args():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('--sim', required=True, help='path of orvanta-sim')
    p.add_argument('--start', required=True, help='STAGE:SHIP:DIFFICULTY as orvanta-sim takes it')
    p.add_argument('--frames', type=int, required=True, help='frames to play')
    p.add_argument('--work', required=True, help='folder for the plan, input, state and saves')
    p.add_argument('--budget', type=int, default=400, help='replays allowed for dodging (default 400)')
    p.add_argument('--tries', type=int, default=10,
                   help='tries at one hit before bombing (default 10)')
    p.add_argument('--chunk', type=int, default=10, help='frames one move is held (default 10)')
    p.add_argument('--seed', type=int, default=7, help='seed of the move chooser')
    p.add_argument('--no-items', action='store_true', help='never go for the items')
    p.add_argument('--no-bombs', action='store_true',
                   help='never bomb: a hit no try gets through is taken as a lost life')
    p.add_argument('--keep-plan', action='store_true',
                   help='replay the plan in WORK/plan.json as it is, without dodging')
    p.add_argument('--shots-every', type=int, default=0,
                   help='after planning, a screenshot every N units of distance')
    p.add_argument('--hz', type=int, default=0, help='display rate for the sim (default its own)')
    p.add_argument('--power', default='',
                   help='MAIN:SUB power counts carried in from the stages before (default 1:1)')
    return p.parse_args()


class Planner:
    def __init__(self, a):
        self.a = a
        os.makedirs(a.work, exist_ok=True)
        self.rnd = random.Random(a.seed)
        n = a.frames // a.chunk + 1
        # A sweep about the centre: a little way down first, then eight chunks
        # each way, so the ship keeps crossing the enemies' lines of fire.
        self.plan = ['L' if ((i + 4) // 8) % 2 == 0 else 'R' for i in range(n)]
        for i in range(min(6, n)):
            self.plan[i] = 'D'
        # Only the screenshots need drawing (when the sim is new enough to know).
        usage = subprocess.run([a.sim, '--help'], capture_output=True, text=True)
        self.fast = ['--draw-shots-only'] if '--draw-shots-only' in usage.stdout + usage.stderr else []
        self.bombs = set()
        self.lost = set()  # hits taken as lost lives (frames)
        self.continues = set()  # frames at which CONTINUE is chosen
        self.states = []   # the state lines of the last run
        self.fetches = {}  # item (kind, release frame // 100) -> times gone for
        path = self.path('plan.json')
        if os.path.exists(path):
            with open(path) as f:
                st = json.load(f)
            self.plan[:len(st['plan'])] = st['plan'][:n]
            self.bombs = set(st['bombs'])
            self.lost = set(st.get('lost', []))
            self.fetches = {tuple(k): n for k, n in st.get('fetches', [])}
            self.continues = set(st.get('continues', []))

    def path(self, name):
        return os.path.join(self.a.work, name)

    def save(self):
        with open(self.path('plan.json'), 'w') as f:
            json.dump({'plan': self.plan, 'bombs': sorted(self.bombs),
                       'lost': sorted(self.lost), 'continues': sorted(self.continues),
                       'fetches': [[list(k), n] for k, n in self.fetches.items()]}, f)

    def write_input(self):
        out = ['0 +z']
        held = set()
        for i, move in enumerate(self.plan):
            want = {KEYS[c] for c in move if c in KEYS}
            f = i * self.a.chunk
            out += ['%d -%s' % (f, k) for k in sorted(held - want)]
            out += ['%d +%s' % (f, k) for k in sorted(want - held)]
            held = want
        for b in sorted(self.bombs):
            out += ['%d +x' % b, '%d -x' % (b + 2)]
        for c in sorted(self.continues):  # fire is held: let go, then press
            out += ['%d -z' % c, '%d +z' % (c + 2)]
        with open(self.path('input.txt'), 'w') as f:
            f.write('\n'.join(out) + '\n')

    def run(self, frames, shots=()):
        """Plays the plan for `frames`; returns the hits after the lost ones
        (frame, distance, x) in order, and the last state line."""
        self.write_input()
        state = self.path('state.jsonl')
        args = [self.a.sim, '--start', self.a.start, '--frames', str(frames),
                '--input', self.path('input.txt'), '--save-dir', self.path('saves'),
                '--state-every', '5', '--state', state] + self.fast
        if self.a.hz:
            args += ['--hz', str(self.a.hz)]
        if self.a.power:
            args += ['--power', self.a.power]
        for f, p in shots:
            args += ['--shot', '%d:%s' % (f, p)]
        os.makedirs(self.path('saves'), exist_ok=True)
        r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            sys.exit('orvanta-sim failed (%d): %s' % (r.returncode, r.stderr.strip()))
        hits, last, prev = [], None, None
        self.states = []
        with open(state) as f:
            for line in f:
                j = json.loads(line)
                self.states.append({k: j[k] for k in (
                    'frames', 'player_state', 'player_x', 'player_y', 'items', 'pause_state')})
                if prev is not None and prev['player_state'] != 1 and j['player_state'] == 1:
                    hits.append((j['frames'], j['scroll_distance'], j['player_x'],
                                 prev['bomb_stock']))
                prev = last = j
        return [h for h in hits if not self.near_lost(h[0])], hits, last

    def near_lost(self, frame):
        return any(abs(frame - f) <= 10 for f in self.lost)

    def first_hit(self, frames):
        new, _, last = self.run(frames)
        return (new[0] if new else None), last

    # --- Items -------------------------------------------------------------

    def items_in_run(self):
        """The items of the last run: (kind, first frame, {frame: (x, y)},
        collected), one per item from release to pickup or leaving."""
        found, open_ = [], {}
        for st in self.states:
            here = {it['slot']: it for it in st['items']}
            for slot in list(open_):
                item = open_[slot]
                if slot not in here or here[slot]['kind'] != item['kind']:
                    x, y = item['path'][max(item['path'])]
                    # Items leave only past the edges; one gone inside was collected.
                    item['collected'] = 120 <= x <= 520 and -8 <= y <= 488
                    found.append(open_.pop(slot))
            for slot, it in here.items():
                if slot not in open_:
                    open_[slot] = {'kind': it['kind'], 'first': st['frames'], 'path': {},
                                   'collected': False}
                open_[slot]['path'][st['frames']] = (it['x'], it['y'])
        found += open_.values()
        return sorted(found, key=lambda i: i['first'])

    def next_item(self, before):
        """The first item not collected in the last run that is still worth
        a try, released before frame `before`."""
        if self.a.no_items:
            return None
        for item in self.items_in_run():
            key = (item['kind'], item['first'] // 100)
            if (not item['collected'] and item['first'] < before and
                    item['first'] < self.a.frames - 200 and self.fetches.get(key, 0) < 2):
                return item
        return None

    def speed(self):
        """The ship's speed in pixels a frame, as the last run shows it."""
        best = 0.0
        for a, b in zip(self.states, self.states[1:]):
            if a['player_state'] == 0 and b['player_state'] == 0:
                best = max(best, abs(b['player_x'] - a['player_x']) / (b['frames'] - a['frames']))
        return best or 4.0

    def fetch(self, item):
        """Rewrites the plan from the item's release so the ship meets it
        low on the screen, then goes back down; returns whether the replay
        collected it."""
        a, ch = self.a, self.a.chunk
        self.fetches[(item['kind'], item['first'] // 100)] = \
            self.fetches.get((item['kind'], item['first'] // 100), 0) + 1
        path, v = item['path'], self.speed()
        at = {st['frames']: st for st in self.states}
        c0 = -(-(item['first'] + 10) // ch)

        def item_at(f):
            f = min(max(f, min(path)), max(path))
            return path.get(f - f % 5, path[min(path)])

        def reach(dx, dy):  # frames to cover (dx, dy), diagonals at 0.7 v an axis
            big, small = max(abs(dx), abs(dy)), min(abs(dx), abs(dy))
            return small / (0.7 * v) + (big - small) / v

        # Meet it where the ship lives, low on the screen, as early as it can
        # be reached, and keep weaving until the last chunk that still gets
        # there: waiting in the open up the screen is what gets a ship killed.
        meet = None
        for low in (300, 200, 80, -100):
            for f in sorted(path):
                ix, iy = path[f]
                if iy < low:
                    continue
                go = [c for c in range(c0, f // ch) if c * ch in at and
                      at[c * ch]['player_state'] in (0, 3) and
                      reach(ix - at[c * ch]['player_x'], iy - at[c * ch]['player_y']) + 10
                      <= f - c * ch]
                if go:
                    meet, c = f, go[-1]
                    break
            if meet:
                break
        if meet is None:
            return False
        x, y = at[c * ch]['player_x'], at[c * ch]['player_y']
        steps = {'L': (-1, 0), 'R': (1, 0), 'U': (0, -1), 'D': (0, 1), '-': (0, 0),
                 'LU': (-.7, -.7), 'RU': (.7, -.7), 'LD': (-.7, .7), 'RD': (.7, .7)}
        caught = False
        for i in range(c, min(len(self.plan), c + 200)):
            if caught:
                break
            tx, ty = item_at(max(meet, (i + 1) * ch))
            best = None
            for m, (sx, sy) in steps.items():
                px, py, got = x, y, False
                for k in range(1, ch + 1):
                    px = min(max(px + sx * v, 130), 510)
                    py = min(max(py + sy * v, 2), 478)
                    ix, iy = item_at(i * ch + k)
                    got = got or (abs(ix - px) < 20 and abs(iy - py) < 20)
                score = (0 if got else 1, reach(tx - px, ty - py))
                if best is None or score < best[0]:
                    best = (score, m, px, py, got)
            _, self.plan[i], x, y, caught = best
        if not caught:
            return False
        # Back down to weave where the ship started.
        for j in range(i, min(len(self.plan), i + int(max(0, 400 - y) / v / ch) + 1)):
            self.plan[j] = 'D'
        self.run(min(a.frames, item['first'] + 3000))
        return any(it['collected'] and it['kind'] == item['kind'] and
                   abs(it['first'] - item['first']) <= 60 for it in self.items_in_run())

    def scan(self, start):
        """Plays on from about frame `start` just far enough to find the next
        thing to do: (hit, continue-menu frame, item), each None when there is
        none. Items need their paths, so only what comes well before the end
        of a run that stops short of --frames is taken."""
        a = self.a
        h = min(a.frames, start + 3000)
        while True:
            new, _, _ = self.run(h)
            cut = a.frames if h >= a.frames else h - 1500
            hit = new[0] if new and new[0][0] < cut else None
            # A continue menu not yet answered by a press just after it opened.
            menu = next((st['frames'] for st in self.states
                         if st['pause_state'] == 2 and st['frames'] < cut and
                         not any(st['frames'] <= c <= st['frames'] + 10
                                 for c in self.continues)), None)
            item = self.next_item(min(hit[0] if hit else cut, menu or cut))
            if hit or menu is not None or item or h >= a.frames:
                return hit, menu, item
            h = min(a.frames, h + 3000)

    def plan_through(self):
        a, log, used, at = self.a, [], 0, 0
        while used < a.budget:
            hit, menu, item = self.scan(at)
            if menu is not None and (not hit or menu < hit[0]):
                if menu + 5 in self.continues:
                    sys.exit('the continue at frame %d did not close the menu' % (menu + 5))
                self.continues.add(menu + 5)
                log.append(('continued', menu, 'after the last ship'))
                at = menu
            elif item:
                saved = list(self.plan)
                got = self.fetch(item)
                if not got:
                    self.plan[:] = saved
                log.append(('fetched' if got else 'missed', item['first'],
                            'item kind %d' % item['kind']))
                at = item['first']
            elif hit:
                f = hit[0]
                at = max(0, f - 300)
                got_through = False
                for _ in range(a.tries):
                    used += 1
                    saved = list(self.plan)
                    span = self.rnd.choice([3, 4, 6, 8])
                    for i in range(max(0, f // a.chunk - span), f // a.chunk + 1):
                        self.plan[i] = self.rnd.choice(MOVES)
                    later, _ = self.first_hit(min(a.frames, f + 300))
                    if later is None or later[0] > f + 20:
                        got_through = True
                        break
                    self.plan[:] = saved
                if got_through:
                    log.append(('dodged', f, round(hit[1])))
                elif a.no_bombs or hit[3] == 0 or max(1, f - 12) in self.bombs:
                    # With no bomb left, or a bomb already thrown there that did
                    # not save the ship, the hit costs a life.
                    self.lost.add(f)
                    log.append(('lost a life', f, round(hit[1])))
                else:
                    self.bombs.add(max(1, f - 12))
                    log.append(('bombed', f, round(hit[1])))
            else:
                break
            self.save()
            what, f, d = log[-1]
            print('%-12s frame %6d  %s   (replays so far %d)' % (
                what, f, d if isinstance(d, str) else 'D %6d' % d, used), flush=True)
        return log, used

    def report(self):
        _, hits, last = self.run(self.a.frames)
        print('bombs at frames:', sorted(self.bombs))
        print('continues at frames:', sorted(self.continues))
        for f, d, x, _ in hits:
            print('hit at frame %d, D %d, x %d' % (f, round(d), round(x)))
        print('end: frame %d, stage index %d, D %d, lives %d, bombs %d, main power %d, '
              'sub power %d, boss hp %s, game over %s' % (
                  last['frames'], last['stage_index'], round(last['scroll_distance']),
                  last['lives'], last['bomb_stock'], last['main_power'], last['sub_power'],
                  last['boss_hp'], last['game_over']))

    def shoot(self, every):
        """A screenshot each `every` units of distance along the plan."""
        marks, want = [], every
        with open(self.path('state.jsonl')) as f:
            for line in f:
                j = json.loads(line)
                if j['scroll_distance'] >= want:
                    marks.append((j['frames'], self.path('d%05d.png' % want)))
                    want += every
        self.run(self.a.frames, marks)
        print('screenshots:', ' '.join(p for _, p in marks))


def main():
    a = parse_args()
    p = Planner(a)
    if not a.keep_plan:
        log, used = p.plan_through()
        print('replays used: %d of %d' % (used, a.budget))
        for what, f, d in log:
            print('  %s at frame %d, %s' % (what, f, d if isinstance(d, str) else 'D %d' % d))
    p.report()
    if a.shots_every:
        p.shoot(a.shots_every)


if __name__ == '__main__':
    main()

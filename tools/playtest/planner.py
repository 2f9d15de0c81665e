#!/usr/bin/env python3
"""Play a stage through orvanta-sim the way a careful player would, to find
the places a stage cannot be dodged.

The player holds fire and weaves left and right under the enemies. Where the
ship is hit, it goes back and tries other moves in the second or so before the
hit; the sim is deterministic, so every try replays exactly. Only when no try
gets through does it bomb just before the hit. The log says, hit by hit, at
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
    p.add_argument('--no-bombs', action='store_true',
                   help='never bomb: a hit no try gets through is taken as a lost life')
    p.add_argument('--keep-plan', action='store_true',
                   help='replay the plan in WORK/plan.json as it is, without dodging')
    p.add_argument('--shots-every', type=int, default=0,
                   help='after planning, a screenshot every N units of distance')
    p.add_argument('--hz', type=int, default=0, help='display rate for the sim (default its own)')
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
        path = self.path('plan.json')
        if os.path.exists(path):
            with open(path) as f:
                st = json.load(f)
            self.plan[:len(st['plan'])] = st['plan'][:n]
            self.bombs = set(st['bombs'])
            self.lost = set(st.get('lost', []))

    def path(self, name):
        return os.path.join(self.a.work, name)

    def save(self):
        with open(self.path('plan.json'), 'w') as f:
            json.dump({'plan': self.plan, 'bombs': sorted(self.bombs),
                       'lost': sorted(self.lost)}, f)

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
        for f, p in shots:
            args += ['--shot', '%d:%s' % (f, p)]
        os.makedirs(self.path('saves'), exist_ok=True)
        r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            sys.exit('orvanta-sim failed (%d): %s' % (r.returncode, r.stderr.strip()))
        hits, last, prev = [], None, None
        with open(state) as f:
            for line in f:
                j = json.loads(line)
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

    def plan_through(self):
        a, log, used = self.a, [], 0
        hit, last = self.first_hit(a.frames)
        while hit and used < a.budget:
            f = hit[0]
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
            self.save()
            print('%-12s frame %6d  D %6d   (replays so far %d)' % (*log[-1], used), flush=True)
            hit, last = self.first_hit(a.frames)
        return log, used

    def report(self):
        _, hits, last = self.run(self.a.frames)
        print('bombs at frames:', sorted(self.bombs))
        for f, d, x, _ in hits:
            print('hit at frame %d, D %d, x %d' % (f, round(d), round(x)))
        print('end: frame %d, stage index %d, D %d, lives %d, bombs %d, game over %s' % (
            last['frames'], last['stage_index'], round(last['scroll_distance']), last['lives'],
            last['bomb_stock'], last['game_over']))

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
            print('  %s at frame %d, D %d' % (what, f, d))
    p.report()
    if a.shots_every:
        p.shoot(a.shots_every)


if __name__ == '__main__':
    main()

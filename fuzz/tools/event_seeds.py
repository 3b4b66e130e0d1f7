#!/usr/bin/env python3
"""Writes the event-stream fuzzer's seed programs to fuzz/corpus/events/.

The fuzzer reads its input with FuzzedDataProvider, which takes integers from the end of
the data, one byte for a range below 256 and two for a range below 65536. A program is
written here in reading order and reversed at the end. The operation numbers and tables
are those of EventStreamFuzzer.cpp: keep them in step when it changes.
"""
import os
import sys

PRESS, MOVE, RELEASE = 0, 1, 2
BIND = {
    "play": 0, "friendly": 1, "tournament1": 2, "tournament2": 3, "startMatch": 4,
    "teamStatus": 5, "dribbleOn": 6, "defend": 7, "roundFailAd": 8, "longPass": 9,
    "shortPass": 10, "passAd": 11, "ok": 12, "pause": 13, "resume": 14, "pauseMenu": 15,
    "next": 16, "retry": 17, "endMenu": 18, "skip": 19, "countries": 20, "country3": 21,
    "countriesClose": 22, "back": 23, "rate": 24, "rateYes": 25, "rateNo": 26,
}
SWIPE = {"left": 0, "right": 1, "top": 2, "bottom": 3, "lefttop": 4, "righttop": 5}
TAB, SHIFT_TAB, ESC, ENTER = 6, 7, 8, 9


class Program:
    def __init__(self, seed, window=(540, 960)):
        self.out = [seed & 0xFF]
        self.u16(window[0], 5000)
        self.u16(window[1], 5000)

    def u16(self, value, top):  # ConsumeIntegralInRange(0, top) with 256 <= top < 65536
        assert 0 <= value <= top and top < 65536
        self.out += [value >> 8, value & 0xFF]

    def op(self, n):
        self.out.append(n)

    def frames(self, n):  # op 3: 1..60 frames, op 4: 60..1200
        while n > 0:
            if n >= 60:
                k = min(n, 1200)
                self.op(4)
                self.u16(k - 60, 1140)
            else:
                k = n
                self.op(3)
                self.out.append(k - 1)
            n -= k

    def tap(self, name, then=20):
        self.op(6)
        self.out.append(BIND[name])
        self.frames(then)

    def key(self, k, then=10):
        self.op(9)
        self.out.append(k)
        self.frames(then)

    def swipe(self, name, then=10):
        self.key(SWIPE[name], then)

    def pointer(self, kind, x, y, step=True):  # an ordinary point (point() case 5..7)
        self.op(0)
        self.out.append(kind)
        self.out.append(5)
        # ConsumeFloatingPointInRange(min, max) on a float reads a uint32 and scales it.
        for lo, hi, v in ((-50.0, 770.0, x), (-50.0, 1330.0, y)):
            frac = (v - lo) / (hi - lo)
            self.out += list(int(frac * (2**32 - 1)).to_bytes(4, "big"))
        self.out.append(1 if step else 0)

    def odd_press(self):  # NaN x (point() case 0)
        self.op(0)
        self.out += [PRESS, 0, 0]  # kind, case 0, the first odd value (NaN)
        self.out += [0] * 4  # y
        self.out.append(1)

    def burst(self, n, seed=0x9E3779B9, wild=True):
        self.op(5)
        self.u16(n, 5000)
        self.out += list(seed.to_bytes(4, "big"))
        self.out.append(1 if wild else 0)

    def ads(self, rewarded=True, skippable=False, interstitial=False, outcome=0):
        self.op(10)
        self.out += [int(rewarded), int(skippable), int(interstitial), outcome]

    def medals(self, kind, n):  # op 12: 0 gold, 1 silver, 2 bronze
        self.op(12)
        self.out.append(kind)
        self.u16(n, 1000)

    def data(self):
        return bytes(reversed(self.out))


def kickoff(p, competition="friendly"):
    p.frames(30)
    p.tap("play")
    p.tap(competition)
    p.tap("teamStatus")
    p.tap("startMatch", then=200)


def seeds():
    # The front menu and its screens by keys and taps.
    p = Program(1)
    p.frames(20)
    for k in (TAB, TAB, SHIFT_TAB, ENTER, ESC, TAB, ENTER, ESC, ESC):
        p.key(k)
    p.tap("countries")
    p.tap("country3")
    p.tap("countriesClose")
    p.tap("rate")
    p.tap("rateNo")
    yield "menu_keys", p

    # A friendly: the dribble with swipes (paying on after each tackle), the shot, the
    # defence, the next round.
    p = Program(7)
    p.medals(0, 60)
    kickoff(p)
    for i in range(40):
        p.swipe(("left", "right", "right", "left")[i % 4], then=50)
        p.tap("dribbleOn", then=1)
    for i in range(6):
        p.swipe(("lefttop", "top", "righttop")[i % 3], then=100)
        p.tap("shortPass", then=60)
    yield "friendly_round", p

    # A whole friendly to its end screen: medals pay for long passes and second chances.
    p = Program(24)
    p.medals(0, 900)
    p.medals(1, 900)
    p.medals(2, 900)
    kickoff(p)
    for i in range(300):
        p.swipe(("left", "right", "lefttop", "righttop", "top")[i % 5], then=40)
        p.tap("dribbleOn", then=1)
        p.tap("longPass", then=1)
        p.tap("skip", then=1)
    p.tap("next", then=100)
    yield "friendly_to_the_end", p

    # Tackled: pay to dribble on, then a video; pass choices.
    p = Program(3)
    p.ads(rewarded=True)
    kickoff(p)
    p.frames(400)
    p.tap("dribbleOn", then=200)
    p.tap("roundFailAd", then=100)
    p.tap("defend", then=600)
    p.tap("longPass", then=100)
    p.tap("shortPass", then=100)
    p.tap("passAd", then=100)
    p.tap("ok", then=100)
    yield "tackles_and_passes", p

    # Pause in the middle of play, odd input, bursts of thousands of events.
    p = Program(11)
    kickoff(p, "tournament1")
    p.pointer(PRESS, 360, 500, step=False)
    p.pointer(MOVE, 480, 500)
    p.pointer(RELEASE, 480, 500)
    p.tap("pause")
    p.burst(5000)
    p.tap("resume")
    p.odd_press()
    p.pointer(MOVE, 200, 520)
    p.burst(3000, seed=12345, wild=False)
    p.frames(100)
    p.pointer(RELEASE, 10, 10)
    p.pointer(MOVE, 10, 10)
    p.tap("pause")
    p.tap("pauseMenu", then=60)
    yield "pause_and_bursts", p


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "corpus", "events")
    os.makedirs(folder, exist_ok=True)
    for name, program in seeds():
        with open(os.path.join(folder, "seed_" + name), "wb") as f:
            f.write(program.data())
    return 0


if __name__ == "__main__":
    sys.exit(main())

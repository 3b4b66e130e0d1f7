#include "backends/web/WebAudio.h"

#include <emscripten.h>

#include "content/Sounds.h"

// The JavaScript half: one gain node for everything (mute), one source node per voice. A
// source cannot pause, so a paused voice remembers where it was and starts again from there.
// clang-format off
EM_JS(void, df_audio_init, (), {
  const a = Module.dfAudio = { ctx: null, clips: [], voices: {}, muted: false, hidden: false };
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  a.now = () => a.ctx.currentTime;
  a.begin = (v) => {
    const s = a.ctx.createBufferSource();
    s.buffer = a.clips[v.clip];
    s.loop = v.loop;
    s.connect(v.gain);
    const len = s.buffer.duration;
    const at = v.loop ? v.offset % len : v.offset;
    if (!v.loop && at >= len) return;
    s.start(0, at);
    v.src = s, v.started = a.now() - at;
  };
  a.end = (v) => {
    if (!v.src) return;
    v.offset = a.now() - v.started;
    try { v.src.stop(); } catch (e) {}
    v.src.disconnect();
    v.src = null;
  };
  // The context is made and resumed on the first gesture (browsers refuse sound before;
  // Safari wants it inside the handler itself, and on iOS a touchend, not a touchstart),
  // which also keeps its set-up out of the way of the first frame. As "playback", iOS plays
  // the game's sound with the ring switch on silent, as it does a video's.
  const unlock = () => {
    if (!a.ctx) {
      if (navigator.audioSession) try { navigator.audioSession.type = 'playback'; } catch (e) {}
      a.ctx = new Ctx();
      a.out = a.ctx.createGain();
      a.out.gain.value = a.muted ? 0 : 1;
      a.out.connect(a.ctx.destination);
    }
    if (!a.hidden && a.ctx.state !== 'running') a.ctx.resume();
  };
  for (const t of ['touchend', 'mousedown', 'click', 'keydown'])
    window.addEventListener(t, unlock, { capture: true, passive: true });
});

EM_JS(void, df_audio_clip, (int id, const float* samples, int count, int rate), {
  const a = Module.dfAudio;
  if (!a.ctx) return;
  const b = a.ctx.createBuffer(1, Math.max(1, count), rate);
  b.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  a.clips[id] = b;
});

EM_JS(void, df_audio_one_shot, (int clip, float volume), {
  const a = Module.dfAudio;
  if (!a.ctx || a.ctx.state !== 'running') return;
  const s = a.ctx.createBufferSource();
  const g = a.ctx.createGain();
  g.gain.value = volume * 0.6;
  s.buffer = a.clips[clip];
  s.connect(g).connect(a.out);
  s.start();
});

EM_JS(void, df_audio_voice, (int voice, int clip, float volume, int loop, int paused, int restart), {
  const a = Module.dfAudio;
  if (!a.ctx) return;
  let v = a.voices[voice];
  if (!v) {
    v = a.voices[voice] = { clip: -1, gain: a.ctx.createGain(), src: null, offset: 0, paused: false };
    v.gain.connect(a.out);
  }
  v.gain.gain.value = volume * 0.6;
  if (restart) { a.end(v); v.offset = 0; v.clip = clip; }
  v.loop = !!loop;
  if (clip < 0) { a.end(v); v.clip = -1; return; }
  if (paused && v.src) a.end(v);
  if (!paused && !v.src) a.begin(v);
  v.paused = !!paused;
});

// Whether sound can be heard yet: until the first gesture nothing is made or played, so the
// first frame does not wait for the music to be synthesised.
EM_JS(int, df_audio_live, (), {
  const a = Module.dfAudio;
  return a.ctx && a.ctx.state === 'running' ? 1 : 0;
});

EM_JS(void, df_audio_muted, (int muted), {
  const a = Module.dfAudio;
  a.muted = !!muted;
  if (a.ctx) a.out.gain.value = muted ? 0 : 1;
});

EM_JS(void, df_audio_hidden, (int hidden), {
  const a = Module.dfAudio;
  a.hidden = !!hidden;
  if (!a.ctx) return;
  if (hidden) a.ctx.suspend(); else a.ctx.resume();
});
// clang-format on

namespace web {

WebAudio::WebAudio() {
  df_audio_init();
}

void WebAudio::setMuted(bool m) {
  muted_ = m;
  df_audio_muted(m ? 1 : 0);
}

void WebAudio::setHidden(bool hidden) {
  df_audio_hidden(hidden ? 1 : 0);
}

int WebAudio::clipId(const platform::AudioClip* clip) {
  if (!clip) return -1;
  auto it = clips_.find(clip->name);
  if (it != clips_.end()) return it->second;
  const content::Sound s = content::makeSound(clip->name);
  const int id = int(clips_.size());
  df_audio_clip(id, s.samples.data(), int(s.samples.size()), s.sampleRate);
  clips_.emplace(clip->name, id);
  return id;
}

void WebAudio::forgetPlayers() {
  if (live_)
    for (std::size_t i = 0; i < players_.size(); ++i) df_audio_voice(int(i), -1, 0, 0, 0, 1);
  players_.clear();
  seen_.clear();
  scannedObjects_ = 0;
}

void WebAudio::sync(platform::Engine& engine) {
  if (engine.serial() != scannedEngine_) forgetPlayers();
  if (engine.serial() != scannedEngine_ || engine.objects().size() != scannedObjects_) {
    scannedEngine_ = engine.serial();
    scannedObjects_ = engine.objects().size();
    players_.clear();
    for (const auto& o : engine.objects())
      if (const auto* p = o->getComponent<platform::AudioPlayer>()) players_.push_back(p);
  }
  // Until the browser lets sound out, nothing is sent; then every player starts afresh.
  if (!live_) {
    live_ = df_audio_live() != 0;
    if (!live_) return;
    seen_.clear();
  }
  for (std::size_t i = 0; i < players_.size(); ++i) {
    const platform::AudioPlayer* p = players_[i];
    auto [at, first] = seen_.try_emplace(p);
    Seen& s = at->second;
    if (first) s.oneShots = p->oneShots, s.serial = p->serial - 1;
    if (p->oneShots != s.oneShots && p->lastOneShot)
      df_audio_one_shot(clipId(p->lastOneShot), p->loudness(p->lastOneShot));
    s.oneShots = p->oneShots;
    const bool restart = p->serial != s.serial;  // a play or a stop since the last step
    const float volume = p->loudness(p->clip);
    if (restart || p->paused != s.paused || p->loop != s.loop || volume != s.volume) {
      const int clip = p->playing ? clipId(p->clip) : -1;
      df_audio_voice(int(i), clip, volume, p->loop, p->paused, restart);
    }
    s.serial = p->serial, s.playing = p->playing, s.paused = p->paused, s.loop = p->loop;
    s.volume = volume;
  }
}

}  // namespace web

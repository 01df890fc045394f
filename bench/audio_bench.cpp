// What sound costs. The bank: every sound of the game synthesized, once at start-up (goal: under
// 50 ms). A busy frame on the main thread: the listener moved, the three ambient levels set, a dig
// and a footstep asked for by event, the pause checked (goal: under 0.1 ms); its floor is the same
// requests into silence, so the difference is the player's and the mixer's share. The commands
// are drained each time as the callback would, which the main thread does not pay: the figure is
// an upper bound. Last, one callback's buffer mixed with every voice busy (the audio side; a
// buffer lasts 5.3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/GameSounds.h"
#include "content/GameSoundBank.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundPlayer.h"

namespace {

constexpr int kBuffer = 256;

static void BM_SoundBankMade(benchmark::State& state) {
    for (auto _ : state) {
        engine::SoundBank bank = GameSoundBank::Make();
        benchmark::DoNotOptimize(bank);
    }
    state.SetLabel("the whole bank, goal < 50 ms");
}
BENCHMARK(BM_SoundBankMade)->Unit(benchmark::kMillisecond);

// The sound requests of one busy frame, as the game makes them.
void BusyFrame(int frame) {
    const float x = static_cast<float>(frame % 100) * 0.1f;
    engine::Sound::SetListener({x, 60.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    engine::Sound::SetHushed(engine::Hush::Paused, false);
    engine::Sound::SetAmbient(GameSounds::kWind, 0.5f + 0.001f * static_cast<float>(frame % 50));
    engine::Sound::SetAmbient(GameSounds::kWater, 0.2f);
    engine::Sound::SetAmbient(GameSounds::kBirds, 0.8f);
    GameSounds::Play(SoundEvent::Dig, {x + 2.0f, 60.0f, 3.0f}, "Stone");
    GameSounds::Play(SoundEvent::Step, {x, 59.0f, 0.0f}, "Grass");
}

static void BM_SoundOfABusyFrame(benchmark::State& state) {
    const engine::SoundBank bank = GameSoundBank::Make();
    auto mixer = std::make_unique<engine::Mixer>();
    engine::SoundPlayer player(*mixer, bank);
    engine::ScopedSoundSink using_(player);
    int frame = 0;
    for (auto _ : state) {
        BusyFrame(frame++);
        mixer->Mix(nullptr, 0);   // takes the commands, as the callback would
    }
    state.SetLabel("goal < 0.1 ms");
}
BENCHMARK(BM_SoundOfABusyFrame)->Unit(benchmark::kMicrosecond);

static void BM_SoundOfABusyFrame_IntoSilenceFloor(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) BusyFrame(frame++);
}
BENCHMARK(BM_SoundOfABusyFrame_IntoSilenceFloor)->Unit(benchmark::kMicrosecond);

static void BM_MixOneBufferEveryVoiceBusy(benchmark::State& state) {
    const engine::SoundBank bank = GameSoundBank::Make();
    auto mixer = std::make_unique<engine::Mixer>();
    const engine::SoundClip& wind = *bank.Find(GameSounds::kWind);
    for (int i = 0; i < engine::Mixer::kVoices; ++i) mixer->Start(wind, 0.05f, 0.0f, engine::SoundBus::World);
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        mixer->Mix(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("256 frames = 5.3 ms of sound");
}
BENCHMARK(BM_MixOneBufferEveryVoiceBusy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

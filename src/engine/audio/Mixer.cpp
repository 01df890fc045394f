/*
 * Turns the game's requests into commands and, on the audio side, into sound. Start, Change, Stop,
 * SetMaster and SetMuted each fill a Command and push it; Mix takes out those waiting, lets Apply
 * set voices and target gains, then sums the voices block by block. Gains move toward their
 * targets a small step per frame, which is what makes changes and stops fade. A voice whose id is
 * 0 is free, and clearing the id is how a voice ends.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A full swing from 0 to 1 takes 64 frames; a smaller change takes proportionally fewer, 32 for
// one of 0.5.
constexpr float kStep = 1.0f / static_cast<float>(Mixer::kRampFrames);
constexpr int kBlock = 256;   // frames mixed at a time, so the per-bus gains fit on the stack

// Stops exactly on the target and never passes it, which MixVoice relies on when it compares a
// faded gain with 0.
float Approach(float now, float target) {
    if (now < target) return std::min(now + kStep, target);
    return std::max(now - kStep, target);
}

// Under the knee a sample passes as it is; above it, it bends toward 1 and never reaches it.
float UnderFullScale(float x) {
    const float size = std::abs(x);
    if (size <= Mixer::kKnee) return x;
    const float room = 1.0f - Mixer::kKnee;
    // For 1.2 the excess of 0.3 over a room of 0.1 gives tanh(3), about 0.995, and so a result
    // near 0.9995. The curve leaves the knee with slope 1, so there is no corner there.
    const float bent = Mixer::kKnee + room * std::tanh((size - Mixer::kKnee) / room);
    return std::copysign(std::min(bent, 1.0f), x);
}

}  // namespace

// Pan maps to an angle from 0 to a quarter turn, and the squares of the two gains add up to gain
// squared. In the middle both are about 0.707 of the gain; at 0.5 they are about 0.38 and 0.92.
void PanGains(float gain, float pan, float& left, float& right) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    // cos(pi / 2) is not quite 0 in floats: a sound hard to one side is silent on the other.
    left = pan >= 1.0f ? 0.0f : gain * std::cos(angle);
    right = pan <= -1.0f ? 0.0f : gain * std::sin(angle);
}

Mixer::VoiceId Mixer::Start(const SoundClip& clip, float gain, float pan, SoundBus bus) {
    const VoiceId id = nextId_++;
    // 0 marks a free voice, so it is skipped when the counter wraps round.
    if (nextId_ == 0) nextId_ = 1;
    Command command;
    command.kind = Command::Kind::Start;
    command.voice = id;
    command.clip = &clip;
    command.gain = gain;
    command.pan = pan;
    command.bus = bus;
    Send(command);
    return id;
}

void Mixer::Change(VoiceId voice, float gain, float pan) {
    Command command;
    command.kind = Command::Kind::Change;
    command.voice = voice;
    command.gain = gain;
    command.pan = pan;
    Send(command);
}

void Mixer::Stop(VoiceId voice) {
    Command command;
    command.kind = Command::Kind::Stop;
    command.voice = voice;
    Send(command);
}

void Mixer::SetMaster(float volume) {
    Command command;
    command.kind = Command::Kind::Master;
    command.gain = std::clamp(volume, 0.0f, 1.0f);
    Send(command);
}

void Mixer::SetMuted(SoundBus bus, bool muted) {
    Command command;
    command.kind = Command::Kind::Mute;
    command.bus = bus;
    command.muted = muted;
    Send(command);
}

// A refused command is dropped and counted, not tried again. Start returns its id even then, and a
// later Change or Stop for that id finds no voice.
void Mixer::Send(const Command& command) {
    if (!commands_.Push(command)) ++refused_;
}

void Mixer::Apply(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Start: {
            Voice& voice = FreeOrQuietest();
            // The slot may have been taken from a voice in mid-clip, so its position, gains and
            // stopping flag must all go.
            voice = Voice{};
            voice.id = command.voice;
            voice.clip = command.clip;
            voice.bus = command.bus;
            PanGains(std::clamp(command.gain, 0.0f, 1.0f), command.pan, voice.targetLeft, voice.targetRight);
            // Clips start from silence by their own envelope: the gain is there from the first sample.
            voice.left = voice.targetLeft;
            voice.right = voice.targetRight;
            break;
        }
        case Command::Kind::Change:
            // A voice being stopped ignores changes: a new target above 0 would keep it from
            // fading out and freeing its slot.
            if (Voice* voice = Find(command.voice); voice && !voice->stopping)
                PanGains(std::clamp(command.gain, 0.0f, 1.0f), command.pan, voice->targetLeft, voice->targetRight);
            break;
        case Command::Kind::Stop:
            if (Voice* voice = Find(command.voice)) {
                voice->stopping = true;
                // The voice stays busy while it fades; MixVoice frees it once both gains are at 0.
                voice->targetLeft = voice->targetRight = 0.0f;
            }
            break;
        case Command::Kind::Master: masterTarget_ = command.gain; break;
        case Command::Kind::Mute:
            busTarget_[static_cast<std::size_t>(command.bus)] = command.muted ? 0.0f : 1.0f;
            break;
    }
}

// A finished voice has had its id cleared, so a late command for it gets nullptr and does nothing.
Mixer::Voice* Mixer::Find(VoiceId id) {
    for (Voice& voice : voices_)
        if (voice.id == id) return &voice;
    return nullptr;
}

// With every voice busy, the new sound takes the place of the one that is quietest now; a loop
// (the ambient bed, which may be turned down to nothing for a while) is taken only when every
// voice is one.
Mixer::Voice& Mixer::FreeOrQuietest() {
    // Compares the gains as they are now, not their targets, so a voice well into its fade is an
    // early choice. A loop ranks above any one-shot, even when its own gains are 0. Clips can be
    // read here because a free voice is returned before any comparison.
    auto louder = [](const Voice& a, const Voice& b) {
        if (a.clip->loops != b.clip->loops) return a.clip->loops;
        return a.left + a.right > b.left + b.right;
    };
    Voice* quietest = &voices_[0];
    for (Voice& voice : voices_) {
        if (voice.id == 0) return voice;
        if (louder(*quietest, voice)) quietest = &voice;
    }
    return *quietest;
}

void Mixer::Mix(float* stereo, int frames) {
    Command command;
    while (commands_.Pop(command)) Apply(command);
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (int start = 0; start < frames; start += kBlock) {
        // 600 frames are mixed as 256, 256 and 88.
        const int count = std::min(kBlock, frames - start);
        float* out = stereo + 2 * start;
        float busGain[2][kBlock];
        for (int i = 0; i < count; ++i)
            for (std::size_t b = 0; b < 2; ++b) busGain[b][i] = bus_[b] = Approach(bus_[b], busTarget_[b]);
        for (Voice& voice : voices_)
            if (voice.id != 0) MixVoice(voice, out, count, busGain[static_cast<std::size_t>(voice.bus)]);
        for (int i = 0; i < count; ++i) {
            master_ = Approach(master_, masterTarget_);
            // The bend comes after the master volume: a sum of 1.5 at master 0.5 is 0.75, under
            // the knee, and passes unbent.
            out[2 * i] = UnderFullScale(out[2 * i] * master_);
            out[2 * i + 1] = UnderFullScale(out[2 * i + 1] * master_);
        }
    }
}

void Mixer::MixVoice(Voice& voice, float* out, int frames, const float* busGain) {
    const std::vector<float>& samples = voice.clip->samples;
    for (int i = 0; i < frames; ++i) {
        // Tested before each read, so a loop wraps in mid-block without a gap. An empty clip ends
        // its voice even if it loops, as there is no first sample to return to.
        if (voice.position >= samples.size()) {
            if (!voice.clip->loops || samples.empty()) {
                voice.id = 0;
                return;
            }
            voice.position = 0;
        }
        const float s = samples[voice.position++] * busGain[i];
        out[2 * i] += s * voice.left;
        out[2 * i + 1] += s * voice.right;
        voice.left = Approach(voice.left, voice.targetLeft);
        voice.right = Approach(voice.right, voice.targetRight);
    }
    // Looked at once per block; after the fade, the rest of the block only adds silence. A voice
    // at gain 0 that was not stopped stays busy and keeps its place in the clip moving.
    if (voice.stopping && voice.left == 0.0f && voice.right == 0.0f) voice.id = 0;
}

int Mixer::VoicesPlaying() const {
    // Voices still fading after a Stop are counted too.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

}  // namespace engine

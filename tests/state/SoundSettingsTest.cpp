// The two volumes as they are read back from the store: missing, out of range or of another type.
#include <gtest/gtest.h>

#include "engine/audio/SoundRecorder.h"
#include "engine/core/Debug.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/SoundSettings.h"

// Stores a volume as an int, a float, a string or not at all, and checks the number read back and
// how many lines were logged. The second test goes the other way, through the setters, and checks
// both the store and the sink that receives the sound levels. Volumes are whole numbers held to 0
// to 100 in the store.
TEST(SoundSettings, BadStoredVolumesAreClampedOrReadAsTheirNumberWithAWarning) {
    struct Case {
        const char* stored;   // how the key was written
        int value;
        int read;
        bool warned;
    };
    for (const auto [stored, value, read, warned] :
         {Case{"missing", 0, SoundSettings::kDefaultSoundVolume, false}, {"int", 0, 0, false},
          {"int", 55, 55, false}, {"int", 100, 100, false}, {"int", -4, 0, true}, {"int", 250, 100, true},
          {"float", 30, 30, true},   // another type: its number is used, and the store says so once
          {"string", 30, 30, true}}) {
        SCOPED_TRACE(std::string(stored) + " " + std::to_string(value));
        engine::ScopedCurrentPrefs prefs;
        const std::string_view key = SoundSettings::kSoundVolume;
        // "missing" matches none of these branches, so the key stays unwritten and the default is
        // read.
        if (std::string_view(stored) == "int") prefs->SetInt(key, value);
        if (std::string_view(stored) == "float") prefs->SetFloat(key, static_cast<float>(value));
        if (std::string_view(stored) == "string") prefs->SetString(key, std::to_string(value));
        engine::Debug::Capture log;
        EXPECT_EQ(SoundSettings::SoundVolume(), read);
        // Every log line counts, so a good value must be read in silence.
        EXPECT_EQ(log.lines().size(), warned ? 1u : 0u);
    }
}

TEST(SoundSettings, AChangedVolumeIsKeptClampedAndHeardAtOnce) {
    engine::ScopedCurrentPrefs prefs;
    engine::SoundRecorder sounds;
    // Installed before the setters run, so that the recorder receives the levels they send.
    engine::ScopedSoundSink using_(sounds);
    EXPECT_EQ(SoundSettings::AmbientVolume(), SoundSettings::kDefaultAmbientVolume);
    SoundSettings::SetAmbientVolume(140);
    EXPECT_EQ(prefs->GetInt(SoundSettings::kAmbientVolume), 100);
    SoundSettings::SetSoundVolume(25);
    EXPECT_EQ(prefs->GetInt(SoundSettings::kSoundVolume), 25);
    // The sink takes fractions: 25 arrives as 0.25, and 140, clamped to 100, as 1.0.
    EXPECT_FLOAT_EQ(sounds.master, 0.25f);
    EXPECT_FLOAT_EQ(sounds.ambientVolume, 1.0f);
}

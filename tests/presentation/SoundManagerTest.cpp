/*
 * Checks SoundManager's choices of clip, volume and mute against a recording mixer that plays no
 * audio. Each case builds a fixture with a manager under a root node, changes the profile or the
 * clip bank that the manager works from, calls it, then reads the recorded requests. A sound ends
 * only when the case says so, and the manager finds out in the next tree update. The instance and
 * the change notice are reached through static calls, so cases sharing a process need each manager
 * to let go of both when its fixture ends.
 */
#include "presentation/SoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Remembers what the manager asked the mixer for; the test decides when a sound has ended.
class RecordingBackend final : public SoundBackend {
public:
    // Holds the clip's address, not a copy: cases compare identity, and a clip must outlive the
    // record.
    struct Played {
        const engine::SoundClip* clip;
        float volume;
    };

    int PlayEffect(const engine::SoundClip& clip, float volume) override {
        effects.push_back({&clip, volume});
        // The list has just grown, so channels count up from 1 and are not reused: the eleventh
        // effect gets channel 11.
        const int channel = int(effects.size());
        playing[channel] = true;
        return channel;
    }
    bool IsEffectPlaying(int channel) const override {
        const auto it = playing.find(channel);
        return it != playing.end() && it->second;
    }
    void PlayMusic(const engine::SoundClip& clip, float volume) override {
        music.push_back({&clip, volume});
        // Captured at the start of the music, so a mute applied only after PlayMusic would show up
        // as false here.
        mutedWhenMusicStarted.push_back(musicMuted);
    }
    void SetMusicMuted(bool muted) override { musicMuted = muted; }
    const engine::SoundClip* FindClip(std::string_view name) override {
        // Noted before the search, so misses and repeated requests are recorded too.
        lookedUp.emplace_back(name);
        const auto it = bank.find(std::string(name));
        return it == bank.end() ? nullptr : it->second;
    }

    void EndAll() {
        for (auto& [channel, on] : playing) on = false;
    }

    std::vector<Played> effects;
    std::vector<Played> music;
    std::vector<bool> mutedWhenMusicStarted;
    std::map<int, bool> playing;
    bool musicMuted = false;
    std::map<std::string, const engine::SoundClip*> bank;  // the sound bank, by clip name
    std::vector<std::string> lookedUp;
};

struct SoundFixture {
    SoundFixture() {
        sound = &root->AddChild<SoundManager>(
            backend, profile,
            std::map<SFX, SoundData>{{SFX::Coin_1, {&coin1, 1.0f}}, {SFX::Coin_2, {&coin2, 0.5f}}},
            std::map<BGM, SoundData>{{BGM::Intro, {&intro, 0.8f}}, {BGM::Main, {&main, 1.0f}}});
    }

    engine::SoundClip coin1, coin2, intro, main;
    RecordingBackend backend;
    PlayerData profile;
    // Declared after the clips, backend and profile, so it is destroyed before them; the manager
    // in its tree uses all three.
    std::shared_ptr<engine::Node> root = std::make_shared<engine::Node>("Persistent");
    SoundManager* sound = nullptr;
};

}  // namespace

TEST(SoundManager, PlaysEffectsAtTheirVolumeTimesTheFactorAndSkipsThemWhileMutedButMusicPlaysOn) {
    SoundFixture f;
    ASSERT_EQ(SoundManager::Instance(), f.sound);
    f.sound->PlayBGM(BGM::Main);
    f.sound->PlaySFX(SFX::Coin_1, 1.0f);
    // Authored volume 0.5 times the factor 0.5 gives the 0.25 expected below.
    f.sound->PlaySFX(SFX::Coin_2, 0.5f);
    ASSERT_EQ(f.backend.effects.size(), 2u);
    EXPECT_EQ(f.backend.effects[0].clip, &f.coin1);
    EXPECT_FLOAT_EQ(f.backend.effects[0].volume, 1.0f);
    EXPECT_EQ(f.backend.effects[1].clip, &f.coin2);
    EXPECT_FLOAT_EQ(f.backend.effects[1].volume, 0.25f);

    // Takes effect at the next PlaySFX without any notice, unlike the music mute.
    f.profile.SFXMuteFlag = true;
    f.sound->PlaySFX(SFX::Coin_1, 1.0f);
    f.sound->PlaySFX(SFX::Coin_3, 1.0f);
    EXPECT_EQ(f.backend.effects.size(), 2u);
    EXPECT_FALSE(f.backend.musicMuted);
    ASSERT_EQ(f.backend.music.size(), 1u);
    EXPECT_EQ(f.backend.music[0].clip, &f.main);

    // With the mute lifted and the bank empty, the missing clip is the only reason left for
    // silence.
    f.profile.SFXMuteFlag = false;
    f.sound->PlaySFX(SFX::Coin_3, 1.0f);  // no clip authored: nothing plays
    EXPECT_EQ(f.backend.effects.size(), 2u);
}

TEST(SoundManager, MusicMuteFollowsTheProfileFromTheFirstMusicAndAtEveryChangeNotice) {
    SoundFixture f;
    f.profile.BGMMuteFlag = true;  // as a loaded profile of a player who muted the music
    f.sound->PlayBGM(BGM::Intro);
    ASSERT_EQ(f.backend.mutedWhenMusicStarted, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(f.backend.music[0].volume, 0.8f);

    f.profile.BGMMuteFlag = false;
    EXPECT_TRUE(f.backend.musicMuted);  // nothing changes before the notice
    SoundManager::ChangeBGM().Raise();
    EXPECT_FALSE(f.backend.musicMuted);
    f.sound->PlayBGM(BGM::Main);
    EXPECT_EQ(f.backend.mutedWhenMusicStarted, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.backend.music.back().clip, &f.main);
}

TEST(SoundManager, UnauthoredSoundsTakeTheBankClipNamedAfterThemOnFirstPlayOnly) {
    SoundFixture f;
    engine::SoundClip coin3, gameOver;
    // Coin_1 is a decoy here: if the bank won over the authored clip, the first effect would be
    // coin2.
    f.backend.bank = {{"Coin_3", &coin3}, {"GameOver", &gameOver}, {"Coin_1", &f.coin2}};
    EXPECT_TRUE(f.backend.lookedUp.empty());  // nothing is asked for before it is heard

    f.sound->PlaySFX(SFX::Coin_1, 1.0f);  // authored: the bank is not asked
    f.sound->PlaySFX(SFX::Coin_3, 0.5f);
    // The clip found by the play before is reused: Coin_3 appears once in lookedUp although it
    // sounds twice.
    f.sound->PlaySFX(SFX::Coin_3, 1.0f);
    f.sound->PlayBGM(BGM::GameOver);
    f.sound->PlayBGM(BGM::GameClear);  // in neither: nothing plays
    ASSERT_EQ(f.backend.effects.size(), 3u);
    EXPECT_EQ(f.backend.effects[0].clip, &f.coin1);
    EXPECT_EQ(f.backend.effects[1].clip, &coin3);
    EXPECT_FLOAT_EQ(f.backend.effects[1].volume, 0.5f);
    EXPECT_EQ(f.backend.effects[2].clip, &coin3);
    ASSERT_EQ(f.backend.music.size(), 1u);
    EXPECT_EQ(f.backend.music[0].clip, &gameOver);
    EXPECT_EQ(f.backend.lookedUp, (std::vector<std::string>{"Coin_3", "GameOver", "GameClear"}));
}

TEST(SoundManager, PlayersReturnToTheirPoolOnceTheirSoundHasEnded) {
    SoundFixture f;
    for (int i = 0; i < 11; ++i) f.sound->PlaySFX(SFX::Coin_1, 1.0f);
    SoundSFXObjectPool& pool = f.sound->SFXObjectPool();
    // 20 players created less the 11 lent out leaves the 9 still in the pool.
    EXPECT_EQ(pool.CreatedCount(), 20u);
    EXPECT_EQ(pool.Objs().size(), 9u);
    f.root->UpdateTree(0.016f);
    EXPECT_EQ(pool.Objs().size(), 9u);  // still playing
    f.backend.EndAll();
    f.root->UpdateTree(0.016f);
    EXPECT_EQ(pool.Objs().size(), 20u);
    // Served from the 20 returned players, so the created count must not grow.
    for (int i = 0; i < 11; ++i) f.sound->PlaySFX(SFX::Coin_1, 1.0f);
    EXPECT_EQ(pool.CreatedCount(), 20u);
}

TEST(SoundManager, ALaterManagerStaysInertAndTheFirstKeepsTheInstance) {
    SoundFixture f;
    RecordingBackend other;
    PlayerData profile;
    {
        SoundManager& later = f.root->AddChild<SoundManager>(
            other, profile, std::map<SFX, SoundData>{{SFX::Coin_1, {&f.coin1, 1.0f}}},
            std::map<BGM, SoundData>{{BGM::Main, {&f.main, 1.0f}}});
        EXPECT_TRUE(later.IsInert());
        later.PlaySFX(SFX::Coin_1, 1.0f);
        later.PlayBGM(BGM::Main);
        SoundManager::ChangeBGM().Raise();
        EXPECT_TRUE(other.effects.empty());
        EXPECT_TRUE(other.music.empty());
        // Removed from the tree while its backend and profile still exist: both are declared after
        // the fixture and so die before its root.
        later.Destroy();
        f.root->RemoveDestroyed();
    }
    EXPECT_EQ(SoundManager::Instance(), f.sound);
    // One listener is left, the first manager's.
    EXPECT_EQ(SoundManager::ChangeBGM().ListenerCount(), 1u);
}

// The sound controls: the sound button's pictures, stored setting and music mute; the click sound of
// buttons, given to every button active at the start of a scene, and clicking once per click.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "persistence/SaveData.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"
#include "screens/AutoAddSoundButton.h"
#include "screens/UIButtonSound.h"
#include "screens/UISoundButton.h"
#include "support/GameHarness.h"

namespace {

using platform::SceneObject;
using platform::UIButton;
using platform::UIImage;
using platform::UISystem;
using volley::SaveData;

// Keys into the engine's picture library. The first test below checks that both exist there, and
// the others compare the button's image with them.
constexpr const char* kOn = "SoundOn";
constexpr const char* kMute = "SoundMute";

class SoundControlsTest : public ::testing::Test {
protected:
    // The silent audio keeps a record of plays and mute calls, which the tests read instead of
    // listening. Silent() is dereferenced unchecked, so the harness must run with that audio.
    platform::SilentAudio& Sounds() { return *game.GetEngine().Get<platform::SoundManager>()->Silent(); }
    bool MusicMuted() { return game.GetEngine().Get<platform::SoundManager>()->IsMusicMuted(); }
    // Counts since the last Clear(), so tests clear the record after loading and before the press
    // they measure.
    int Clicks() { return Sounds().PlayCount(volley::UIButtonSound::clickSound); }

    /// A button on the canvas, with an image to be pressed on.
    SceneObject& AddButton(platform::Scene& scene, const std::string& name, SceneObject* parent = nullptr) {
        // Without a parent the button goes on the canvas, so `canvas` must be set first;
        // LoadSoundScene does that before it adds anything else.
        SceneObject& object = scene.CreateObject(name, parent != nullptr ? parent : canvas);
        object.AddComponent<UIImage>().size = {400.0f, 140.0f};
        object.AddComponent<UIButton>();
        return object;
    }

    /// A scene with the sound button, its press bound as the layout binds it; `more` adds the rest.
    void LoadSoundScene(const std::function<void(platform::Scene&)>& more = {}) {
        game.Load("Sounds", [&](platform::Scene& scene) {
            canvas = &scene.CreateObject("Canvas");
            canvas->AddComponent<platform::UICanvas>();
            SceneObject& object = AddButton(scene, "SoundButton");
            soundButton = &object.AddComponent<volley::UISoundButton>();
            // The pictures and the image are filled in before the first frame, because the
            // start-up in that frame already sets a picture.
            soundButton->soundOn = kOn;
            soundButton->soundMute = kMute;
            soundButton->soundButtonImage = object.GetComponent<UIImage>();
            object.GetComponent<UIButton>()->AddClickHandler([this] { soundButton->SetSound(); });
            // Calling an empty std::function would throw, hence the test. It runs last, so the
            // extra objects can use the canvas and the sound button.
            if (more) more(scene);
        });
        game.Step();  // start-up steps
    }

    std::string Picture() { return soundButton->soundButtonImage->picture; }

    testing_support::GameHarness game;
    SceneObject* canvas = nullptr;
    volley::UISoundButton* soundButton = nullptr;
};

TEST_F(SoundControlsTest, TheTwoPicturesAreTheGamesSpeakerIcons) {
    const auto& pictures = *game.GetEngine().Get<platform::PictureLibrary>();
    ASSERT_TRUE(pictures.Has(kOn));
    ASSERT_TRUE(pictures.Has(kMute));
    EXPECT_EQ(pictures.Find(kOn)->shape, platform::PictureShape::Speaker);
    EXPECT_EQ(pictures.Find(kMute)->shape, platform::PictureShape::SpeakerMuted);
}

TEST_F(SoundControlsTest, NewPlayerHearsMusicAndTheOnStateIsStored) {
    // The test is about a player without a stored setting. A key left over in the store would make
    // the later HasKey check pass for nothing.
    ASSERT_FALSE(SaveData::Store()->HasKey(SaveData::SOUND));
    LoadSoundScene();
    EXPECT_EQ(Picture(), kOn);
    EXPECT_FALSE(MusicMuted());
    // Start-up applies the setting to the music exactly once, even when it is "not muted", and it
    // also writes the default into the store.
    EXPECT_EQ(Sounds().MuteCalls(), std::vector<bool>{false});
    EXPECT_TRUE(SaveData::Store()->HasKey(SaveData::SOUND));
    EXPECT_TRUE(SaveData::IsSoundOn());
}

struct PressCase {
    const char* name;
    bool storedOn;
};

class SoundButtonPressTest : public SoundControlsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SoundButtonPressTest, OnePressSwitchesAndASecondReturnsToTheFirstState) {
    const bool on = GetParam().storedOn;
    // Stored before the scene loads, because the button reads the setting at start-up.
    on ? SaveData::TurnOnSound() : SaveData::TurnOffSound();
    LoadSoundScene();
    ASSERT_EQ(Picture(), on ? kOn : kMute);
    ASSERT_EQ(MusicMuted(), !on);

    ASSERT_TRUE(UISystem::ClickButton(game.Scene(), "SoundButton"));
    EXPECT_EQ(Picture(), on ? kMute : kOn);
    EXPECT_EQ(SaveData::IsSoundOn(), !on);
    EXPECT_EQ(MusicMuted(), on);

    ASSERT_TRUE(UISystem::ClickButton(game.Scene(), "SoundButton"));
    EXPECT_EQ(Picture(), on ? kOn : kMute);
    EXPECT_EQ(SaveData::IsSoundOn(), on);
    EXPECT_EQ(MusicMuted(), !on);
    // One mute call at start-up and one for each press. Starting from on this is false, true,
    // false; starting from off it is true, false, true.
    EXPECT_EQ(Sounds().MuteCalls(), (std::vector<bool>{!on, on, !on}));
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundButtonPressTest,
                         ::testing::Values(PressCase{"On", true}, PressCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundControlsTest, ChangeSettingShowsAndAppliesTheStoredSettingAgain) {
    LoadSoundScene();
    // Another sound button switched the setting; this one follows at the next ChangeSettingEvent.
    SaveData::TurnOffSound();
    // Writing the store alone does not reach the button: the picture stays as it was until the
    // event is delivered in the next frame.
    ASSERT_EQ(Picture(), kOn);
    ASSERT_TRUE(volley::EventManager::Instance()->QueueEvent(volley::ChangeSettingEvent{}));
    game.Step();
    EXPECT_EQ(Picture(), kMute);
    EXPECT_TRUE(MusicMuted());
    // The event must apply the stored value and not switch it. A handler that toggled would turn
    // the sound on again here.
    EXPECT_FALSE(SaveData::IsSoundOn());
}

TEST_F(SoundControlsTest, ClickSoundPlaysWithSoundOff) {
    SaveData::TurnOffSound();
    LoadSoundScene([&](platform::Scene& scene) {
        AddButton(scene, "Play");
        // One such component serves the whole scene: at its start it gives the click sound to the
        // buttons that are active then.
        scene.CreateObject("AutoSound").AddComponent<volley::AutoAddSoundButton>();
    });
    ASSERT_TRUE(MusicMuted());
    Sounds().Clear();
    ASSERT_TRUE(UISystem::ClickButton(game.Scene(), "Play"));
    EXPECT_EQ(Clicks(), 1);
    // Counts every recorded sound, not just the click clip, so nothing else may have started with
    // the press. Muting concerns the music, and the click still plays at full volume.
    ASSERT_EQ(Sounds().Sounds().size(), 1u);
    EXPECT_FALSE(Sounds().Sounds()[0].params.loop);
    EXPECT_FLOAT_EQ(Sounds().Sounds()[0].params.volume, 1.0f);
    EXPECT_FLOAT_EQ(Sounds().Sounds()[0].params.pitch, 1.0f);
}

TEST_F(SoundControlsTest, ThePointerClickOfAButtonPlaysTheClick) {
    LoadSoundScene([&](platform::Scene& scene) {
        AddButton(scene, "Play");
        scene.CreateObject("AutoSound").AddComponent<volley::AutoAddSoundButton>();
    });
    Sounds().Clear();
    // The reference canvas fills the 1080 x 1920 screen; the button sits at its centre.
    game.GetInput().PointerDown(540.0f, 960.0f);
    // Press and release are put in separate frames, and the release comes at the same point, so
    // that the input system sees a complete click on one button.
    game.Step();
    game.GetInput().PointerUp(540.0f, 960.0f);
    game.Step();
    EXPECT_EQ(Clicks(), 1);
}

/// How the button of a case is authored and what happens to it before it is clicked.
struct ClickCase {
    const char* name;
    bool activeAtStart;
    bool ownSound;     // the object carries a UIButtonSound of its own
    bool hideAndShow;  // hidden and shown again after the start (a popup opened twice)
    int clicks;        // "ButtonClick" plays for one click
};

class AutoAddClickTest : public SoundControlsTest, public ::testing::WithParamInterface<ClickCase> {};

// The button sits inside a popup, so hiding the popup hides it without touching the button. The
// parameters decide whether it is visible when the automatic sounds are handed out.
TEST_P(AutoAddClickTest, ButtonClicksOncePerClickOrNotAtAll) {
    const ClickCase& c = GetParam();
    SceneObject* popup = nullptr;
    LoadSoundScene([&](platform::Scene& scene) {
        popup = &scene.CreateObject("Popup", canvas);
        SceneObject& button = AddButton(scene, "Ok", popup);
        if (c.ownSound) button.AddComponent<volley::UIButtonSound>();
        // Must happen before the first frame, which is when AutoAddSoundButton looks for active
        // buttons.
        if (!c.activeAtStart) popup->SetActive(false);
        scene.CreateObject("AutoSound").AddComponent<volley::AutoAddSoundButton>();
    });
    if (!c.activeAtStart) popup->SetActive(true);
    if (c.hideAndShow) {
        popup->SetActive(false);
        // A frame passes while the popup is hidden, so hiding and showing are two real changes. If
        // showing it registered the sound again, one click would play twice.
        game.Step();
        popup->SetActive(true);
    }
    game.Step();
    Sounds().Clear();
    ASSERT_TRUE(UISystem::ClickButton(game.Scene(), "Ok"));
    EXPECT_EQ(Clicks(), c.clicks);
    ASSERT_TRUE(UISystem::ClickButton(game.Scene(), "Ok"));
    // The record is not cleared between the clicks, so the count is the total: 2 for a button that
    // clicks, 0 for a silent one.
    EXPECT_EQ(Clicks(), 2 * c.clicks);
}

// A button hidden at the start gets no automatic sound, so it stays silent unless it has its own.
// One that is active and has its own must still play once, not twice.
INSTANTIATE_TEST_SUITE_P(Buttons, AutoAddClickTest,
                         ::testing::Values(ClickCase{"ActiveAtStart", true, false, false, 1},
                                           ClickCase{"HiddenAtStart", false, false, false, 0},
                                           ClickCase{"HiddenAtStartWithOwnSound", false, true, false, 1},
                                           ClickCase{"ActiveWithOwnSound", true, true, false, 1},
                                           ClickCase{"HiddenAndShownAgain", true, false, true, 1},
                                           ClickCase{"OwnSoundHiddenAndShownAgain", false, true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundControlsTest, TheSoundButtonItselfGetsTheClickToo) {
    LoadSoundScene([&](platform::Scene& scene) {
        scene.CreateObject("AutoSound").AddComponent<volley::AutoAddSoundButton>();
    });
    Sounds().Clear();
    // One press does both jobs: it plays the click and switches the setting. A new player starts
    // with sound on, so the picture ends on mute.
    ASSERT_TRUE(UISystem::ClickButton(game.Scene(), "SoundButton"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Picture(), kMute);
}

}  // namespace

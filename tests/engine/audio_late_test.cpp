#include "engine/audio_late.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// Writes down what reaches the device; its voices are handed out from 10 on, so that a call
// on the game's voice number instead of the device's shows.
class RecordingDevice : public AudioBackend {
 public:
  explicit RecordingDevice(std::vector<std::string>& calls) : calls(calls) {}
  ~RecordingDevice() override { calls.push_back("closed"); }
  int AcquireVoice() override {
    calls.push_back("acquire " + std::to_string(next));
    return next++;
  }
  void ReleaseVoice(int voice) override { calls.push_back("release " + std::to_string(voice)); }
  void Play(int voice, const SoundClipPtr& clip, bool loop, float volume) override {
    calls.push_back("play " + std::to_string(voice) + " " + std::to_string(clip->SampleRate) +
                    (loop ? " loop " : " once ") + std::to_string(volume));
    playing.push_back(voice);
  }
  void Stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
  bool IsPlaying(int voice) const override { return std::find(playing.begin(), playing.end(), voice) != playing.end(); }
  void SetPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }

 private:
  std::vector<std::string>& calls;
  std::vector<int> playing;
  int next = 10;
};

SoundClipPtr ClipAt(int sampleRate) {
  auto clip = std::make_shared<SoundClip>();
  clip->SampleRate = sampleRate;
  clip->Samples.assign(sampleRate, 0);  // a second
  return clip;
}

class LateAudioTest : public testing::EngineTest {
 protected:
  // The worker's opening waits until `open` is set.
  void Start(bool device = true) {
    late = std::make_unique<LateAudioBackend>(
        [this, device, opening = open.get_future().share()](const std::atomic<bool>&) {
          opening.wait();
          return device ? std::unique_ptr<AudioBackend>(std::make_unique<RecordingDevice>(calls)) : nullptr;
        });
    late->Open();
  }
  // In this order: a failed test breaks the promise first, letting the worker end.
  std::vector<std::string> calls;
  std::unique_ptr<LateAudioBackend> late;
  std::promise<void> open;
};

// What the game did before the device was there reaches it as the game left it: the voices it
// holds, the last play of each voice still playing, and the pause after the plays.
TEST_F(LateAudioTest, TheDeviceTakesOnTheVoicesPlaysAndPauseLeftForIt) {
  Start();
  const int a = late->AcquireVoice(), b = late->AcquireVoice(), c = late->AcquireVoice(), d = late->AcquireVoice();
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 1, 2, 3}));
  late->Play(a, ClipAt(8000), true, 0.5f);
  late->Play(a, ClipAt(22050), false, 0.25f);  // restarts the voice with the new clip
  late->Play(b, ClipAt(11025), false, 1);
  late->Stop(b);
  late->Play(c, ClipAt(16000), false, 1);
  late->ReleaseVoice(c);
  late->Play(d, ClipAt(44100), true, 1);
  late->SetPaused(true);
  EXPECT_TRUE(late->IsPlaying(a));
  EXPECT_FALSE(late->IsPlaying(b));
  EXPECT_TRUE(late->IsPlaying(d));
  EXPECT_TRUE(calls.empty());

  open.set_value();
  late->WaitOpened();
  EXPECT_TRUE(late->IsPlaying(a));
  EXPECT_EQ(calls, (std::vector<std::string>{"acquire 10", "play 10 22050 once 0.250000", "acquire 11", "acquire 12",
                                             "play 12 44100 loop 1.000000", "pause"}));

  // From here on the calls go straight through, on the device's voices.
  calls.clear();
  const int e = late->AcquireVoice();
  EXPECT_EQ(e, c);  // the free one again
  late->Play(e, ClipAt(8000), false, 1);
  late->Stop(b);
  late->ReleaseVoice(a);
  late->SetPaused(false);
  EXPECT_TRUE(late->IsPlaying(e));
  EXPECT_FALSE(late->IsPlaying(b));
  EXPECT_EQ(calls,
            (std::vector<std::string>{"acquire 13", "play 13 8000 once 1.000000", "stop 11", "release 10", "resume"}));
}

// The theme asked for at the start starts on the device at the first frame after it opens,
// whether or not the game calls on the sound again.
TEST_F(LateAudioTest, APlayLeftForTheDeviceStartsAtTheFrameAfterItOpens) {
  Start();
  const int voice = late->AcquireVoice();
  late->Play(voice, ClipAt(8000), true, 1);
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(calls.empty());
  open.set_value();
  late->WaitOpened();
  Engine::Step(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"acquire 10", "play 10 8000 loop 1.000000"}));
}

// Without a sound device the game keeps time as without sound: a clip plays for its length.
TEST_F(LateAudioTest, WithoutADeviceClipsKeepTimeAsWithoutSound) {
  Start(false);
  const int voice = late->AcquireVoice();
  late->Play(voice, ClipAt(8000), false, 1);
  open.set_value();
  late->WaitOpened();
  EXPECT_TRUE(late->IsPlaying(voice));
  Engine::RunFor(1.5);
  EXPECT_FALSE(late->IsPlaying(voice));
  late->Play(voice, ClipAt(8000), true, 1);
  Engine::RunFor(5);
  EXPECT_TRUE(late->IsPlaying(voice));
}

// A device still opening when the game ends is told so, waited for and closed; one never asked
// to open is not opened.
TEST_F(LateAudioTest, ADeviceStillOpeningAtTheEndIsToldWaitedForAndClosed) {
  auto ending = std::make_unique<LateAudioBackend>([this](const std::atomic<bool>& closing) {
    while (!closing) std::this_thread::yield();  // the end comes first
    return std::unique_ptr<AudioBackend>(std::make_unique<RecordingDevice>(calls));
  });
  ending->Open();
  ending->Play(ending->AcquireVoice(), ClipAt(8000), true, 1);
  ending.reset();
  EXPECT_EQ(calls, std::vector<std::string>{"closed"});

  bool opened = false;
  auto unopened = std::make_unique<LateAudioBackend>([&](const std::atomic<bool>&) {
    opened = true;
    return std::unique_ptr<AudioBackend>();
  });
  unopened->Play(unopened->AcquireVoice(), ClipAt(8000), true, 1);
  unopened.reset();
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace torvane

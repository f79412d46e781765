// Sound through OpenAL Soft's loopback device: the mix is rendered into
// memory on demand, so these tests hear exactly what a speaker would get.
#include "desktop/openal_output.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/services/audio.h"
#include "testing/test_world.h"

namespace desktop {
namespace {

constexpr int kRate = 44100;

class Loopback : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    out = OpenAlOutput::OpenLoopback(kRate, error);
    if (!out) GTEST_SKIP() << error;
    ASSERT_TRUE(t.Load(R"({"objects": [{"name": "Radio", "position": [0, 0, 2],
      "components": [{"type": "AudioSource", "clip": "door_creak"}]}]})")) << t.FaultText();
    t.world.audio().SetBackend(out.get());
    t.Frames(1);
    source = &t.Get<platform::AudioSource>("Radio");
  }
  void TearDown() override {
    if (out) t.world.audio().SetBackend(nullptr);
  }
  // Steps the world and renders the matching stretch of sound; the mean
  // loudness of each channel in 16-bit units. The mixer dithers its output,
  // so silence reads a little above 0.
  struct Energy { double left = 0, right = 0; double Total() const { return left + right; } };
  static constexpr double kSilence = 2;
  Energy Listen(double seconds) {
    Energy e;
    int frames = int(seconds * 60);
    size_t n = 0;
    for (int f = 0; f < frames; ++f) {
      t.Frames(1);
      auto samples = out->Render(kRate / 60);
      for (size_t i = 0; i + 1 < samples.size(); i += 2, ++n) {
        e.left += std::abs(samples[i]);
        e.right += std::abs(samples[i + 1]);
      }
    }
    if (n) e.left /= double(n), e.right /= double(n);
    return e;
  }

  platform::TestWorld t;
  std::unique_ptr<OpenAlOutput> out;
  platform::AudioSource* source = nullptr;
};

TEST_F(Loopback, APlayingClipIsHeardAndStopEndsIt) {
  EXPECT_LT(Listen(0.2).Total(), kSilence) << "silence before anything plays";
  source->Play();
  EXPECT_GT(Listen(0.5).Total(), 50);
  source->Stop();
  Listen(0.05);  // what the mixer had queued
  EXPECT_LT(Listen(0.2).Total(), kSilence);
  EXPECT_EQ(out->VoiceCount(), 0u);
}

TEST_F(Loopback, PitchTwoEndsInHalfTheTime) {
  // door_creak lasts 2.1 s: at pitch 2 it is over after 1.05 s.
  source->pitch = 2;
  source->Play();
  EXPECT_GT(Listen(0.9).Total(), 50);
  Listen(0.3);
  EXPECT_LT(Listen(0.4).Total(), kSilence);
  EXPECT_FALSE(source->IsPlaying()) << "the engine's clock agrees";
}

TEST_F(Loopback, ListenerVolumeAndMuteSilence) {
  source->loop = true;
  source->Play();
  Listen(0.1);
  t.world.audio().listenerVolume = 0;
  Listen(0.05);
  EXPECT_LT(Listen(0.2).Total(), kSilence);
  t.world.audio().listenerVolume = 1;
  source->mute = true;
  Listen(0.05);
  EXPECT_LT(Listen(0.2).Total(), kSilence);
  source->mute = false;
  EXPECT_GT(Listen(0.2).Total(), 50);
}

TEST_F(Loopback, TheMasterVolumeScalesEverythingHeard) {
  source->loop = true;
  source->Play();
  Listen(0.1);
  const double full = Listen(0.3).Total();
  out->SetMasterVolume(0.25f);
  Listen(0.05);
  const double quarter = Listen(0.3).Total();
  EXPECT_LT(quarter, full * 0.4);
  EXPECT_GT(quarter, full * 0.1);
  out->SetMasterVolume(0);
  Listen(0.05);
  EXPECT_LT(Listen(0.2).Total(), kSilence);
}

TEST_F(Loopback, ASourceOnTheRightIsLouderOnTheRight) {
  // The listener stands at the origin looking along +Z; +X is to its right.
  out->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  source->loop = true;
  t.Get("Radio").transform().SetPosition({3, 0, 0});
  source->Play();
  Energy right = Listen(0.5);
  EXPECT_GT(right.right, right.left * 1.5);
  t.Get("Radio").transform().SetPosition({-3, 0, 0});
  Listen(0.1);
  Energy left = Listen(0.5);
  EXPECT_GT(left.left, left.right * 1.5);
}

TEST_F(Loopback, SuspendedSoundsHoldAndResume) {
  source->loop = true;
  source->Play();
  Listen(0.1);
  out->SetSuspended(true);
  Listen(0.05);
  EXPECT_LT(Listen(0.2).Total(), kSilence);
  out->SetSuspended(false);
  EXPECT_GT(Listen(0.2).Total(), 50);
}

// Every voice taken by silent loops: a new sound takes the place of the
// oldest of them and is heard; one quieter than all that play stays silent.
// Both are counted, the voices never exceed the limit, and the game goes on.
TEST_F(Loopback, PastTheVoiceLimitTheQuietestYieldsToTheNewSound) {
  source->loop = true;
  const std::string clip = t.world.audio().ClipPath("door_creak");
  std::vector<unsigned long long> silent;
  for (size_t i = 0; i < OpenAlOutput::kVoiceLimit; ++i) silent.push_back(out->Start(clip, *source, false, 0));
  ASSERT_EQ(std::count(silent.begin(), silent.end(), 0ull), 0);
  EXPECT_LT(Listen(0.2).Total(), kSilence);
  EXPECT_EQ(out->Overflows(), 0u);

  const unsigned long long loud = out->Start(clip, *source, false, 1);
  ASSERT_NE(loud, 0u) << "the newest sound is louder than every playing one";
  EXPECT_EQ(out->VoiceCount(), OpenAlOutput::kVoiceLimit);
  EXPECT_EQ(out->Overflows(), 1u);
  EXPECT_GT(Listen(0.3).Total(), 50);
  // The oldest silent loop gave its voice: stopping it changes nothing,
  // stopping the next one frees a voice.
  out->Stop(silent[0]);
  EXPECT_EQ(out->VoiceCount(), OpenAlOutput::kVoiceLimit);
  out->Stop(silent[1]);
  EXPECT_EQ(out->VoiceCount(), OpenAlOutput::kVoiceLimit - 1);

  // Full again, now with a loud loop among the silent ones: more silent
  // sounds than voices each take a silent one's voice, never the loud one.
  for (int i = 0; i < 10; ++i) out->Start(clip, *source, false, 0);
  EXPECT_EQ(out->VoiceCount(), OpenAlOutput::kVoiceLimit);
  EXPECT_EQ(out->Overflows(), 10u);
  EXPECT_GT(Listen(0.3).Total(), 50) << "the loud loop still plays";
  out->Stop(loud);
  EXPECT_EQ(out->VoiceCount(), OpenAlOutput::kVoiceLimit - 1);
  Listen(0.05);
  EXPECT_LT(Listen(0.2).Total(), kSilence);
}

// Finished one-shots give their voices back before anything has to yield.
TEST_F(Loopback, FinishedSoundsFreeTheirVoicesFirst) {
  const std::string clip = t.world.audio().ClipPath("door_creak");
  for (size_t i = 0; i < OpenAlOutput::kVoiceLimit; ++i) out->Start(clip, *source, true, 1);
  out->Render(kRate * 5 / 2);  // door_creak lasts 2.1 s; no frame has reaped them
  source->loop = true;
  EXPECT_NE(out->Start(clip, *source, false, 0), 0u);
  EXPECT_EQ(out->VoiceCount(), 1u);
  EXPECT_EQ(out->Overflows(), 0u);
}

TEST(OpenAlDevice, NoDeviceIsAReasonNotACrash) {
  std::string error;
  auto out = OpenAlOutput::Open(error);
  if (out) EXPECT_FALSE(out->DeviceName().empty());
  else EXPECT_FALSE(error.empty());
}

// Without ALSOFT_DRIVERS the sound libraries look for a card and, finding
// none, print their own error lines; opening the device must print nothing
// (the caller prints the one "no sound device" line). The libraries read their
// settings once per process, so the open runs in a child of its own.
TEST(OpenAlDevice, OpeningPrintsNothingOfTheLibrariesOwn) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    unsetenv("ALSOFT_DRIVERS");
    std::string error;
    auto out = OpenAlOutput::Open(error);
    out.reset();
    std::fflush(nullptr);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string printed;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace desktop

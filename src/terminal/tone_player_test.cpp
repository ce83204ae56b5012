#include "terminal/tone_player.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include "files/testing/temp_directory.h"

namespace {

// Points the sound library's default device wherever the test says, through the library's own
// configuration variable, and puts things back afterwards.
class TonePlayerTest : public ::testing::Test {
protected:
    void useConfiguration(const std::string& text) {
        dir.write("asound.conf", text);
        if (!saved) {
            if (const char* old = std::getenv("ALSA_CONFIG_PATH")) previous = old;
            saved = true;
        }
        setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
        // The library may not notice a file rewritten within the same second.
        snd_config_update_free_global();
    }
    ~TonePlayerTest() override {
        if (previous)
            setenv("ALSA_CONFIG_PATH", previous->c_str(), 1);
        else
            unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }

    // The default device as a file of raw samples; false when this library cannot do that.
    bool soundIntoFile() {
        useConfiguration("pcm.!default {\n    type file\n    slave.pcm { type null }\n    file \"" +
                         (dir / "sound.raw").string() + "\"\n    format \"raw\"\n}\n");
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return false;
        snd_pcm_close(pcm);
        std::filesystem::remove(dir / "sound.raw");
        return true;
    }

    // The default device as the library's file plugin writing into a FIFO made here.
    std::string soundIntoFifo(const std::string& name) {
        const std::string fifo = (dir / name).string();
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        useConfiguration("pcm.!default {\n    type file\n    slave.pcm { type null }\n    file \"" +
                         fifo + "\"\n    format \"raw\"\n}\n");
        return fifo;
    }

    // Reads the FIFO until at least that many bytes came and the device has closed it; how
    // many came, or none when it stayed open.
    static std::optional<std::size_t> readUntilClosed(int reader, std::size_t atLeast) {
        char sink[65536];
        std::size_t total = 0;
        for (int i = 0; i < 1000; ++i) {
            pollfd ready{reader, POLLIN, 0};
            poll(&ready, 1, 10);
            const ssize_t n = read(reader, sink, sizeof sink);
            if (n > 0) total += static_cast<std::size_t>(n);
            if (n == 0 && (ready.revents & POLLHUP)) {
                if (total >= atLeast) return total;
                // No writer yet: a hang-up shows at once, so poll would not wait.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return std::nullopt;
    }

    std::vector<std::int16_t> samplesWritten() const {
        const std::string bytes = dir.read("sound.raw");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    void waitForBytes(std::uintmax_t bytes) const {
        std::error_code absent;
        for (int i = 0; i < 1000; ++i) {
            if (std::filesystem::file_size(dir / "sound.raw", absent) >= bytes && !absent) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TempDirectory dir;
    bool saved = false;
    std::optional<std::string> previous;
};

int signChanges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
    return changes;
}

}  // namespace

TEST_F(TonePlayerTest, PlaysTonesInTheOrderAskedAtTheirPitchAndLength) {
    if (!soundIntoFile()) GTEST_SKIP() << "this sound library cannot write its device to a file";
    {
        TonePlayer player;
        EXPECT_TRUE(player.play(523, 0.2));
        EXPECT_TRUE(player.play(0, 0.05));  // a rest
        EXPECT_TRUE(player.play(440, 0));   // nothing to play, and not a failure
        EXPECT_TRUE(player.play(783, 0.1));
        waitForBytes(2 * (9600 + 2400 + 4800));
    }
    const auto samples = samplesWritten();
    ASSERT_EQ(samples.size(), 9600u + 2400u + 4800u);
    EXPECT_NEAR(signChanges(samples, 0, 9600), 2 * 523 * 0.2, 1);
    for (std::size_t i = 9600; i < 12000; ++i) ASSERT_EQ(samples[i], 0) << i;
    EXPECT_NEAR(signChanges(samples, 12000, samples.size()), 2 * 783 * 0.1, 1);
    EXPECT_GT(samples[0], 0);
    EXPECT_GT(samples[12000], 0);
}

TEST_F(TonePlayerTest, NoSoundDeviceSkipsTheTuneWithoutWaiting) {
    useConfiguration("pcm.!default {\n    type hw\n    card 31\n}\n");
    TonePlayer player;
    EXPECT_TRUE(player.play(523, 0.5));
    EXPECT_TRUE(player.play(783, 0.5));
}

TEST_F(TonePlayerTest, TheDeviceIsOpenOnlyWhileATuneSounds) {
    if (!soundIntoFile()) GTEST_SKIP() << "this sound library cannot write its device to a file";
    const auto deviceOpen = [&] {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code gone;
            if (std::filesystem::read_symlink(entry.path(), gone) == dir / "sound.raw") return true;
        }
        return false;
    };
    const auto eventuallyClosed = [&] {
        for (int i = 0; i < 500 && deviceOpen(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !deviceOpen();
    };
    TonePlayer player;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(dir / "sound.raw"));  // never opened before a tune
    for (double hertz : {523.0, 783.0}) {
        std::filesystem::remove(dir / "sound.raw");
        EXPECT_TRUE(player.play(hertz, 0.05));
        EXPECT_TRUE(player.play(hertz, 0.05));
        waitForBytes(2 * 4800);
        EXPECT_TRUE(eventuallyClosed()) << hertz;
        // Opened afresh for each tune, and once for all its tones.
        EXPECT_EQ(samplesWritten().size(), 4800u) << hertz;
    }
}

// The sound library's file plugin into a FIFO: nobody opening it stalls setting the device up,
// and a reader that never reads stalls the writes once the pipe is full. Tones are still taken
// at once, and the player goes away without waiting for the stuck worker; unstalled afterwards,
// that worker closes the device and ends.
TEST_F(TonePlayerTest, AStalledDeviceHoldsNothingUp) {
    for (const bool heldOpen : {false, true}) {
        const std::string fifo = soundIntoFifo(heldOpen ? "held.fifo" : "unopened.fifo");
        int reader = -1;
        if (heldOpen) reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        {
            TonePlayer player;
            EXPECT_TRUE(player.play(523, 2)) << heldOpen;
            EXPECT_TRUE(player.play(783, 2)) << heldOpen;
            if (heldOpen) {
                // Until the pipe takes no more and the worker is stuck in a write.
                int waiting = 0, before = -1;
                for (int i = 0; i < 500 && (waiting == 0 || waiting != before); ++i) {
                    before = waiting;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ioctl(reader, FIONREAD, &waiting);
                }
                EXPECT_GT(waiting, 0);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        if (!heldOpen) reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        // The worker is done with the library before the next configuration.
        EXPECT_TRUE(readUntilClosed(reader, 0)) << heldOpen;
        close(reader);
    }
}

// A program that keeps asking for tones while the device will not open (a tune in a loop, keys
// held down) must not pile them up without end: past a bound they are refused.
TEST_F(TonePlayerTest, TonesWaitingBehindAStalledDeviceAreBounded) {
    const std::string fifo = soundIntoFifo("bounded.fifo");
    {
        TonePlayer player;
        EXPECT_TRUE(player.play(440, 0.01));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker is stuck
        int taken = 0;
        for (int tone = 0; tone < 1000; ++tone) taken += player.play(440, 0.01) ? 1 : 0;
        EXPECT_GE(taken, 1);
        EXPECT_LT(taken, 1000);
        EXPECT_FALSE(player.play(440, 0.01));  // still full: nothing was taken meanwhile
    }
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // Unstalled, the worker plays none of what waited: the player had gone.
    EXPECT_EQ(readUntilClosed(reader, 0), 0u);
    close(reader);
}

TEST_F(TonePlayerTest, TunesMissedWhileTheDeviceWouldNotOpenAreNotPlayedLate) {
    const std::string fifo = soundIntoFifo("late.fifo");
    TonePlayer player;
    EXPECT_TRUE(player.play(523, 0.2));
    EXPECT_TRUE(player.play(783, 0.2));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the tune is long over
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(readUntilClosed(reader, 0), 0u);
    // The device answers now, and the next tune sounds in full.
    EXPECT_TRUE(player.play(440, 0.05));
    EXPECT_EQ(readUntilClosed(reader, 2 * 2400), 2u * 2400);
    close(reader);
}

TEST_F(TonePlayerTest, UnplayableRequestsFailAndLaterTonesStillPlay) {
    if (!soundIntoFile()) GTEST_SKIP() << "this sound library cannot write its device to a file";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    {
        TonePlayer player;
        EXPECT_FALSE(player.play(nan, 0.1));
        EXPECT_FALSE(player.play(440, nan));
        EXPECT_FALSE(player.play(440, -1));
        EXPECT_FALSE(player.play(440, infinity));
        EXPECT_TRUE(player.play(440, 0.01));
        waitForBytes(2 * 480);
    }
    EXPECT_EQ(samplesWritten().size(), 480u);
}

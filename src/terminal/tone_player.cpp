#include "terminal/tone_player.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "terminal/square_wave.h"
#include "terminal/worker_thread.h"

namespace {

constexpr int kSampleRate = 48000;
// A quarter of full scale: plainly audible without being harsh.
constexpr std::int16_t kAmplitude = 8192;
// Pieces of 20 ms: short enough that stopping is prompt, long enough to keep the device fed.
constexpr std::int64_t kPiece = kSampleRate / 50;
constexpr unsigned kLatencyMicroseconds = 100000;
// A tone asked for this soon after the last one has sounded belongs to the same tune.
constexpr auto kTuneGap = std::chrono::milliseconds(250);
// A device that took longer than this to open has missed the tunes asked for before.
constexpr auto kLateOpening = std::chrono::milliseconds(500);
// A device that takes no samples for this long has stalled; the tune is given up.
constexpr auto kStall = std::chrono::milliseconds(1000);
// How long the program's end waits for a worker that may be stuck inside the sound library.
constexpr auto kStopWait = std::chrono::milliseconds(200);
// Far more than a tune: a stalled device must not let tones pile up without end.
constexpr std::size_t kMostWaitingTones = 64;

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Non-blocking, so that a busy card answers at once instead of holding the worker.
snd_pcm_t* openDefaultDevice() {
    // The library reports to stderr on its own, which would scribble over the screen.
    snd_lib_error_set_handler(ignoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                           1, kLatencyMicroseconds) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

// How long the samples the device holds still take to sound.
std::chrono::milliseconds stillSounding(snd_pcm_t* pcm) {
    snd_pcm_sframes_t frames = 0;
    if (snd_pcm_delay(pcm, &frames) < 0 || frames <= 0) return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(frames * 1000 / kSampleRate);
}

}  // namespace

struct TonePlayer::Worker {
    struct Tone {
        double hertz;
        std::int64_t samples;
        std::chrono::steady_clock::time_point asked;
    };

    Worker() : wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Worker() {
        if (wake >= 0) close(wake);
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Tone> queue;
    std::atomic<bool> stopping{false};
    bool finished = false;
    // Readable once stopping, so that a wait on the device ends at once.
    const int wake;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) break;
            lock.unlock();
            playTune();
            lock.lock();
        }
        finished = true;
        changed.notify_all();
    }

    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
        }
        if (wake >= 0) {
            // Only a full counter could refuse this, and a full one wakes a poll just as well.
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
        }
        changed.notify_all();
    }

    // Opens the device for the tones waiting and those that follow them closely, then closes it.
    void playTune() {
        snd_pcm_t* pcm = openDefaultDevice();
        const auto opened = std::chrono::steady_clock::now();
        bool working = pcm != nullptr;
        while (working) {
            const std::optional<Tone> tone = nextTone(pcm, opened);
            if (!tone) break;
            working = sound(pcm, *tone);
        }
        if (pcm) {
            snd_pcm_drop(pcm);
            snd_pcm_close(pcm);
        }
        if (!working) {
            std::lock_guard lock(mutex);
            queue.clear();
        }
    }

    // The next tone of this tune; none once the tune has sounded and no tone followed it.
    // Tones asked for while the device took long to open belong to tunes already over.
    std::optional<Tone> nextTone(snd_pcm_t* pcm, std::chrono::steady_clock::time_point opened) {
        const auto tail = stillSounding(pcm);
        std::unique_lock lock(mutex);
        changed.wait_for(lock, tail + kTuneGap, [&] { return stopping || !queue.empty(); });
        while (!queue.empty() && queue.front().asked < opened - kLateOpening) queue.pop_front();
        if (stopping || queue.empty()) return std::nullopt;
        const Tone tone = queue.front();
        queue.pop_front();
        return tone;
    }

    // False when the device has failed or stalled.
    bool sound(snd_pcm_t* pcm, const Tone& tone) {
        for (std::int64_t first = 0; first < tone.samples && !stopping; first += kPiece) {
            const auto piece = squareWave(tone.hertz, kSampleRate, first,
                                          std::min(kPiece, tone.samples - first), kAmplitude);
            const std::int16_t* next = piece.data();
            auto left = static_cast<snd_pcm_uframes_t>(piece.size());
            while (left > 0 && !stopping) {
                const snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
                if (written == -EAGAIN) {
                    if (!waitForRoom(pcm)) return false;
                } else if (written < 0) {
                    // An underrun or a suspend is got over; anything else means no device.
                    if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return false;
                } else {
                    next += written;
                    left -= static_cast<snd_pcm_uframes_t>(written);
                }
            }
        }
        return true;
    }

    // Until the device takes samples again or the player stops; false when it has stalled.
    bool waitForRoom(snd_pcm_t* pcm) {
        const auto deadline = std::chrono::steady_clock::now() + kStall;
        const int count = std::max(snd_pcm_poll_descriptors_count(pcm), 0);
        std::vector<pollfd> ready(static_cast<std::size_t>(count) + 1);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            if (snd_pcm_poll_descriptors(pcm, ready.data(), static_cast<unsigned>(count)) != count)
                return false;
            ready[count] = {wake, POLLIN, 0};
            const int n = poll(ready.data(), ready.size(), static_cast<int>(left.count()));
            if (n < 0 && errno != EINTR) return false;
            if (n <= 0) continue;
            if (ready[count].revents != 0) return true;
            // The device's descriptors may stand for something else; the library says what.
            unsigned short events = 0;
            if (snd_pcm_poll_descriptors_revents(pcm, ready.data(), static_cast<unsigned>(count),
                                                 &events) < 0)
                return false;
            if (events & (POLLOUT | POLLERR)) return true;
        }
    }
};

TonePlayer::TonePlayer() : worker_(std::make_shared<Worker>()) {
    thread_ = startWorkerThread([worker = worker_] { worker->run(); });
}

TonePlayer::~TonePlayer() {
    worker_->stop();
    if (!thread_.joinable()) return;
    bool finished;
    {
        std::unique_lock lock(worker_->mutex);
        finished = worker_->changed.wait_for(lock, kStopWait, [&] { return worker_->finished; });
    }
    if (finished)
        thread_.join();
    else
        thread_.detach();  // stuck in the sound library; it ends with the process
}

bool TonePlayer::play(double hertz, double seconds) {
    if (!std::isfinite(hertz) || !std::isfinite(seconds) || seconds < 0) return false;
    if (!thread_.joinable()) return false;
    const std::int64_t samples = samplesFor(seconds, kSampleRate);
    if (samples == 0) return true;
    {
        std::lock_guard lock(worker_->mutex);
        if (worker_->queue.size() >= kMostWaitingTones) return false;
        worker_->queue.push_back({hertz, samples, std::chrono::steady_clock::now()});
    }
    worker_->changed.notify_all();
    return true;
}
